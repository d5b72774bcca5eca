// The integer program running beside the searches of the minimum search: whichever
// of the two answers first, every verdict, the minimum and the set at it are the
// plain search's; a program still running is stopped when no longer wanted, and a
// program that answers wrong is never believed. The program is held back by a gate
// in these tests, so each of them takes the way it is written for on every run.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "disaster/backgroundsolve.h"
#include "disaster/instructor/coverageprogram.h"
#include "disaster/disastersolver.h"
#include "disaster/settledcoverage.h"
#include "watch/coveragewatch.h"

namespace {

using Network = Map<std::string, Set<std::string>>;

void addRoad(Network& net, const std::string& a, const std::string& b) {
    net[a].add(b);
    net[b].add(a);
}

// A line of cities, named in the order they stand.
Network line(const std::vector<std::string>& cities) {
    Network net;
    net[cities.front()];
    for (std::size_t i = 0; i + 1 < cities.size(); ++i) {
        addRoad(net, cities[i], cities[i + 1]);
    }
    return net;
}

Network ring(const std::vector<std::string>& cities) {
    Network net = line(cities);
    addRoad(net, cities.back(), cities.front());
    return net;
}

// The 4 x 4 street grid, rows A-D and columns a-d ("Ab" is row A, column b).
Network grid4() {
    Network net;
    const std::string rows = "ABCD";
    const std::string columns = "abcd";
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const std::string city{rows[r], columns[c]};
            net[city];
            if (c + 1 < 4) {
                addRoad(net, city, std::string{rows[r], columns[c + 1]});
            }
            if (r + 1 < 4) {
                addRoad(net, city, std::string{rows[r + 1], columns[c]});
            }
        }
    }
    return net;
}

// A map, the fewest stockpiles it needs and the plain search's set at that count,
// worked out by hand: the search covers the first uncovered city by name next,
// trying its candidates by name.
struct HandCase {
    const char* name;
    Network net;
    int minimum;
    Set<std::string> plainSet;
};

std::vector<HandCase> handCases() {
    return {
        // A, then C by B (E left over), by C (E left), by D: {A, D}.
        {"line A-E", line({"A", "B", "C", "D", "E"}), 2, {"A", "D"}},
        // A (covers B, E), then C by B (D left over), by C: {A, C}.
        {"ring of five", ring({"A", "B", "C", "D", "E"}), 2, {"A", "C"}},
        // Four are needed: three cover at most 15 of the 16 blocks. Aa first fails:
        // the corners Ad, Da and Dd then need one stockpile each, and none of those
        // reaches Bb. Ab, then Ad by Ac or Ad leaves two stockpiles short; by Bd, then
        // Ba by Aa, Ba or Bb leaves more than one can cover; by Ca leaves Cc, Db, Dc
        // and Dd, which Dc alone covers (Bc, Cb, Cc and Cd, tried first, do not).
        {"4 x 4 grid", grid4(), 4, {"Ab", "Bd", "Ca", "Dc"}},
    };
}

struct BinarySearch {
    int answer = 0;
    Set<std::string> best;
    std::vector<int> countsTried;
};

// The driver's binary search over counts.
BinarySearch binarySearch(int cities, const std::function<bool(int, Set<std::string>&)>& search) {
    BinarySearch result;
    int low = 0;
    int high = cities;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        result.countsTried.push_back(mid);
        Set<std::string> stockpiles;
        if (search(mid, stockpiles)) {
            high = mid;
            result.best = stockpiles;
        } else {
            low = mid + 1;
        }
    }
    result.answer = low;
    return result;
}

BinarySearch binarySearch(SettledCoverage& settled, int cities) {
    return binarySearch(cities, [&settled](int count, Set<std::string>& found) {
        return settled.search(count, found);
    });
}

// The counts the binary search tries when `minimum` is the answer.
std::vector<int> countsTriedFor(int cities, int minimum) {
    return binarySearch(cities,
                        [minimum](int count, Set<std::string>&) { return count >= minimum; })
        .countsTried;
}

// Opened once by the test; a stand-in program waits for it (or for its stop).
class Gate {
  public:
    void open() { open_ = true; }
    // False when stopped before the gate opened.
    bool waitThrough(const std::atomic<bool>* stop) const {
        while (!open_) {
            if (stop != nullptr && stop->load()) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

  private:
    std::atomic<bool> open_{false};
};

// A search that never ends by itself: it reports steps until its interrupt ends it.
[[noreturn]] void searchUntilInterrupted(CoverageObserver& interrupt) {
    while (true) {
        interrupt.cityPushed("A", 0, 0);
    }
}

SettledCoverage::Race noHeadStart() {
    SettledCoverage::Race race;
    race.programFirst = std::chrono::milliseconds(0);
    race.searchFirst = std::chrono::milliseconds(0);
    return race;
}

// What the binary search gives when the program answers `answer` (the true minimum,
// or a stand-in's) during the second count's search: it is held back until the first
// count's search is done, and the second count's search lasts until it has answered
// (unless its answer is already taken, and this is the search for the set at the
// minimum it gave).
struct LateAnswer {
    BinarySearch result;
    std::optional<int> minimum;  // the program's, if believed
    int searches = 0;
};

LateAnswer answeredDuringTheSecondSearch(
    const HandCase& c,
    const std::function<std::optional<int>(const Network&, const SolveLimit&)>& answer) {
    Gate gate;
    SettledCoverage::Race race = noHeadStart();
    race.program = [&gate, &answer](const Network& net, const SolveLimit& limit) {
        return gate.waitThrough(limit.stop) ? answer(net, limit) : std::nullopt;
    };
    LateAnswer late;
    const SettledCoverage* self = nullptr;
    SettledCoverage settled(
        c.net,
        [&](int count, Set<std::string>& found, CoverageObserver* interrupt) {
            if (++late.searches == 2 && interrupt != nullptr && !self->minimum()) {
                searchUntilInterrupted(*interrupt);
            }
            const bool enough = canBeMadeDisasterReady(c.net, count, found, interrupt);
            gate.open();
            return enough;
        },
        SettledCoverage::SetAtMinimum::ByProgram, race);
    self = &settled;
    late.result = binarySearch(settled, c.net.size());
    late.minimum = settled.minimum();
    return late;
}

}  // namespace

TEST(BackgroundSolve, GivesTheResultAndIsStoppedWhenNoLongerWanted) {
    BackgroundSolve<int> quick([](const std::atomic<bool>&) { return 7; });
    ASSERT_TRUE(quick.waitFor(std::chrono::minutes(1)));
    EXPECT_TRUE(quick.done());
    EXPECT_EQ(quick.result(), 7);

    std::atomic<bool> sawStop{false};
    {
        // Runs until stopped: going out of scope must stop it and wait for it.
        BackgroundSolve<int> endless([&sawStop](const std::atomic<bool>& stop) {
            while (!stop.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            sawStop = true;
            return 1;
        });
        EXPECT_FALSE(endless.waitFor(std::chrono::milliseconds(20)));
        EXPECT_FALSE(endless.done());
    }
    EXPECT_TRUE(sawStop.load());

    BackgroundSolve<std::optional<int>> failing(
        [](const std::atomic<bool>&) -> std::optional<int> { throw std::runtime_error("no"); });
    ASSERT_TRUE(failing.waitFor(std::chrono::minutes(1)));
    EXPECT_FALSE(failing.result().has_value());
}

// The program is held back until the first count's search has started; that search,
// and the one at the minimum, never end by themselves, so every count is answered
// from the program and the set at the minimum comes from its walk.
TEST(SettledCoverageRace, SearchesStillRunningAreAnsweredFromTheProgram) {
    for (HandCase& c : handCases()) {
        SCOPED_TRACE(c.name);
        Gate gate;
        SettledCoverage::Race race = noHeadStart();
        race.program = [&gate](const Network& net, const SolveLimit& limit) {
            return gate.waitThrough(limit.stop) ? fewestStockpilesByProgram(net, limit)
                                                : std::nullopt;
        };
        int interrupted = 0;
        int plain = 0;
        SettledCoverage settled(
            c.net,
            [&](int count, Set<std::string>& found, CoverageObserver* interrupt) {
                if (interrupt == nullptr) {
                    ++plain;
                    return canBeMadeDisasterReady(c.net, count, found);
                }
                ++interrupted;
                gate.open();
                searchUntilInterrupted(*interrupt);
            },
            SettledCoverage::SetAtMinimum::ByProgram, race);
        const BinarySearch result = binarySearch(settled, c.net.size());
        EXPECT_EQ(result.answer, c.minimum);
        EXPECT_EQ(result.best, c.plainSet);
        EXPECT_EQ(result.countsTried, countsTriedFor(c.net.size(), c.minimum));
        EXPECT_EQ(settled.minimum(), c.minimum);
        // The first count's search, and the search at the minimum raced by the walk.
        EXPECT_EQ(interrupted, 2);
        EXPECT_EQ(plain, 0);
    }
}

// A program that never answers: every count is the search's own, and the program is
// stopped once the minimum search is over.
TEST(SettledCoverageRace, SearchesThatFinishFirstDecideAndTheProgramIsStopped) {
    for (HandCase& c : handCases()) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> programStarted{false};
        std::atomic<bool> programStopped{false};
        SettledCoverage::Race race = noHeadStart();
        race.program = [&](const Network&, const SolveLimit& limit) {
            programStarted = true;
            while (!limit.stop->load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            programStopped = true;
            return std::optional<int>();
        };
        {
            SettledCoverage settled(
                c.net,
                [&](int count, Set<std::string>& found, CoverageObserver* interrupt) {
                    // The program is surely running by the time the searches end.
                    while (!programStarted.load()) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }
                    return canBeMadeDisasterReady(c.net, count, found, interrupt);
                },
                SettledCoverage::SetAtMinimum::ByProgram, race);
            const BinarySearch result = binarySearch(settled, c.net.size());
            EXPECT_EQ(result.answer, c.minimum);
            EXPECT_EQ(result.best, c.plainSet);
            EXPECT_FALSE(settled.minimum().has_value());
        }
        EXPECT_TRUE(programStopped.load());
    }
}

// A program answering during the second count's search, with a minimum that is wrong:
// one above the first count, which its search found enough (contradicted at once), or
// one below the true minimum (no set of that size exists). Neither is believed.
TEST(SettledCoverageRace, AProgramThatAnswersWrongIsNeverBelieved) {
    for (HandCase& c : handCases()) {
        const int firstCount = c.net.size() / 2;  // the binary search's first, enough here
        for (const int wrong : {firstCount + 1, c.minimum - 1}) {
            SCOPED_TRACE(std::string(c.name) + ", the program says " + std::to_string(wrong));
            const LateAnswer late = answeredDuringTheSecondSearch(
                c,
                [wrong](const Network&, const SolveLimit&) { return std::optional<int>(wrong); });
            EXPECT_EQ(late.result.answer, c.minimum);
            EXPECT_EQ(late.result.best, c.plainSet);
            EXPECT_FALSE(late.minimum.has_value());
        }
    }
}

// The drivers' search hands its steps on to the interrupt, or the program could never
// end a count's search there.
TEST(SettledCoverageRace, TheDriversSearchReportsItsStepsToTheInterrupt) {
    struct CountSteps : CoverageObserver {
        int pushed = 0;
        void cityPushed(const std::string&, int, int) override { ++pushed; }
    };
    DisasterTest map;
    map.network = grid4();
    WatchedCoverage watched(map);
    CountSteps steps;
    Set<std::string> found;
    ASSERT_TRUE(watched.search(4, found, &steps));
    EXPECT_EQ(found, Set<std::string>({"Ab", "Bd", "Ca", "Dc"}));
    EXPECT_GE(steps.pushed, 4);  // at least one level per stockpile of the set
}

// A program answering the true minimum during the second count's search: the counts
// already searched keep their verdicts, and where the first count was the minimum
// its search's set is the answer, with no search at the minimum run again.
TEST(SettledCoverageRace, AProgramAnsweringLateKeepsWhatTheSearchesFound) {
    for (HandCase& c : handCases()) {
        SCOPED_TRACE(c.name);
        const int firstCount = c.net.size() / 2;
        const LateAnswer late = answeredDuringTheSecondSearch(c, fewestStockpilesByProgram);
        EXPECT_EQ(late.result.answer, c.minimum);
        EXPECT_EQ(late.result.best, c.plainSet);
        EXPECT_EQ(late.minimum, c.minimum);
        // The first count's search and the interrupted second; a third, for the set,
        // only where the first count was not the minimum.
        EXPECT_EQ(late.searches, firstCount == c.minimum ? 2 : 3);
    }
}
