#include "drivers/disasterdriver.h"

#include <fstream>
#include <iostream>
#include <string>

#include "console/input.h"
#include "disaster/disastersolver.h"
#include "disaster/disastervisualizer.h"
#include "disaster/settledcoverage.h"
#include "driverutils.h"
#include "util/fileutils.h"
#include "util/stringutils.h"
#include "watch/coveragewatch.h"
#include "watch/watchedsearch.h"

namespace {

const std::string kFolder = "DisasterPlanning";
const std::string kSuffix = ".dst";
const std::string kFilePrompt = "Enter test file name: ";
const std::string kAnotherPrompt = "Another test case?";
const std::string kCountPrompt = "Enter a number of cities, or press ENTER to end: ";
const std::string kLegend = "Stockpiles are displayed in yellow, covered cities in white.";

// Pictures of a map are named after its file, without the folder and the suffix.
std::string pictureName(const std::string& path) {
    const std::string file = getTail(path);
    return endsWith(file, kSuffix) && file.size() > kSuffix.size()
               ? file.substr(0, file.size() - kSuffix.size())
               : file;
}

Set<std::string> allCities(const DisasterTest& map) {
    Set<std::string> cities;
    for (const std::string& city : map.network) {
        cities.add(city);
    }
    return cities;
}

// The stockpiles and every city next to one.
Set<std::string> coveredBy(const DisasterTest& map, const Set<std::string>& stockpiles) {
    Set<std::string> covered = stockpiles;
    for (const std::string& city : stockpiles) {
        if (map.network.containsKey(city)) {
            covered += map.network.get(city);
        }
    }
    return covered;
}

DisasterTest loadAndDraw() {
    std::string path;
    DisasterTest map = chooseDisasterTest(path);
    nameDisasterMap(pictureName(path), getTail(path));
    drawDisasterMap(map);
    std::cout << kLegend << std::endl;
    return map;
}

// Says on standard error what is wrong with `stockpiles` as an answer for `count`:
// too many cities, or a city left uncovered. True when nothing is.
bool reportSetProblems(const DisasterTest& map, int count, const Set<std::string>& stockpiles) {
    bool right = true;
    if (count < stockpiles.size()) {
        std::cerr << "You've used more than " << pluralize(count, "city", "cities")
                  << " in your solution!" << std::endl;
        right = false;
    }
    if (!(coveredBy(map, stockpiles) == allCities(map))) {
        std::cerr << "Your answer does not provide disaster coverage to all cities." << std::endl;
        right = false;
    }
    return right;
}

void reportSuccess(const DisasterTest& map, int count, const Set<std::string>& stockpiles) {
    std::cout << "Yes! Your function reports that you can prepare for a disaster." << std::endl;
    std::cout << "Specifically, stockpile in these cities: " << std::endl;
    for (const std::string& city : stockpiles) {
        std::cout << "  " << city << std::endl;
    }
    markStockpiles(stockpiles, true);
    if (count < map.solution) {
        std::cerr << "Your answer uses fewer cities than the test case says should be possible."
                  << std::endl;
    }
    reportSetProblems(map, count, stockpiles);
}

void tryCount(const DisasterTest& map, int count) {
    markStockpiles(allCities(map), false);
    Set<std::string> stockpiles;
    if (searchCoverageWatched(map, count, stockpiles)) {
        reportSuccess(map, count, stockpiles);
        return;
    }
    std::cout << "Unfortunately, that's not enough cities to stockpile." << std::endl;
    if (count < map.solution) {
        std::cout << "This matches our test case." << std::endl;
    } else {
        std::cerr << "The test case says that this should be possible." << std::endl;
    }
}

void tryCountsOn(const DisasterTest& map) {
    while (true) {
        const std::string line = getLine(kCountPrompt);
        if (trim(line).empty()) {
            return;
        }
        int count = 0;
        try {
            count = stringToInteger(line, 10);
        } catch (...) {
            std::cout << "Please enter an integer." << std::endl;
            continue;
        }
        tryCount(map, count);
    }
}

void printSearchIntroduction() {
    std::cout << "In this setting, we're going to use binary search, plus your" << std::endl;
    std::cout << "canBeMadeDisasterReady function, to determine the minimal number" << std::endl;
    std::cout << "of cities in which you could stockpile supplies for an emergency." << std::endl;
    std::cout << std::endl;
    std::cout << "These tests may take some time to complete depending on how you" << std::endl;
    std::cout << "implemented your function and which test case you choose." << std::endl;
}

// The fewest stockpiles by binary search over [0, number of cities). A count equal
// to the number of cities is never tried: when every smaller count fails it is the
// answer and `best` stays empty. The lines printed and the set found are those of
// a search of every count tried; see SettledCoverage for how most of them are
// answered without one.
int searchMinimum(const DisasterTest& map, Set<std::string>& best) {
    WatchedCoverage watched(map);  // one replay of every count tried, once it is done
    // A watched run replays the search that finds the set; an unwatched one may take
    // the same set from the program.
    const auto setFrom = searchIsWatched() ? SettledCoverage::SetAtMinimum::BySearch
                                           : SettledCoverage::SetAtMinimum::ByProgram;
    SettledCoverage settled(
        map.network,
        [&watched](int count, Set<std::string>& found, CoverageObserver* interrupt) {
            return watched.search(count, found, interrupt);
        },
        setFrom);
    if (settled.minimum()) {
        watched.settledByProgram(*settled.minimum());
    }
    int low = 0;
    int high = map.network.size();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        std::cout << "  Checking whether it's feasible to stockpile in "
                  << pluralize(mid, "city", "cities") << "..." << std::endl;
        Set<std::string> stockpiles;
        if (settled.search(mid, stockpiles)) {
            high = mid;
            best = stockpiles;
        } else {
            low = mid + 1;
        }
    }
    watched.replay(best);
    return low;
}

}  // namespace

DisasterTest chooseDisasterTest() {
    std::string path;
    return chooseDisasterTest(path);
}

DisasterTest chooseDisasterTest(std::string& path) {
    while (true) {
        std::ifstream in;
        path = promptForTestFile(in, kFilePrompt, kFolder, kSuffix);
        if (!path.empty() && in.good() && confirmSuffix(path, kSuffix)) {
            return loadDisasterTest(in, path);
        }
    }
}

void testDisasterPreparation() {
    do {
        const DisasterTest map = loadAndDraw();
        tryCountsOn(map);
    } while (getYesOrNo(kAnotherPrompt, "", ""));
}

void findMinimumCoverage() {
    printSearchIntroduction();
    do {
        const DisasterTest map = loadAndDraw();
        Set<std::string> best;
        const int answer = searchMinimum(map, best);
        markStockpiles(best, true);
        std::cout << "Your code reports that " << pluralize(answer, "city", "cities")
                  << " are required." << std::endl;
        // The count equal to the number of cities is never tried, so it has no set
        // to check; any count below it has the set the search found.
        const bool tried = answer < map.network.size();
        const bool setRight = !tried || reportSetProblems(map, answer, best);
        if (answer == map.solution) {
            // A count that matches, with a set that does not, is not confirmed.
            if (setRight) {
                std::cout << "This matches our test case." << std::endl;
            }
        } else {
            std::cerr << "Our test case reports that the correct answer is " << map.solution
                      << std::endl;
        }
    } while (getYesOrNo(kAnotherPrompt, "", ""));
}
