/*
 * Solves election years and reports each one. The dialogue and the walk through all years both
 * pass through solveAndReport, which loads the year, runs the search for the minimum and hands
 * data and result to reportElection. The report goes to standard output, while its two failing
 * verdicts, a wrong minimum and a missing majority, go to standard error.
 */
#include "drivers/electiondriver.h"

#include <iomanip>
#include <iostream>
#include <string>

#include "console/input.h"
#include "driverutils.h"
#include "election/electionvisualizer.h"
#include "election/minimumvotes.h"
#include "election/withcommas.h"
#include "util/stringutils.h"
#include "watch/electionwatch.h"

namespace {

const int kFirstYear = 1828;
const int kLastYear = 2016;
const int kYearStep = 4;
const int kStateColumnWidth = 35;

bool isElectionYear(int year) {
    // The remainder test works because kFirstYear is itself a multiple of kYearStep; with a first
    // year that is not, this would disagree with the years viewHistoricalElections steps through.
    return year >= kFirstYear && year <= kLastYear && year % kYearStep == 0;
}

void printCarriedStates(const Vector<State>& carried) {
    std::cout << "You'd carry these states: " << std::endl;
    int printed = 0;
    for (const State& state : carried) {
        const std::string entry = escapeControlCharacters(state.name) + " (" +
                                  pluralize(state.electoralVotes, "elector") + ")";
        std::cout << std::setw(kStateColumnWidth) << std::right << entry;
        // Two states fill a row. With three, the third stands alone and the line end after the
        // loop closes its row; with two or four, that same line end leaves a blank line.
        if (++printed % 2 == 0) {
            std::cout << std::endl;
        }
    }
    std::cout << std::endl;
}

void solveAndReport(int year, bool simplified) {
    const ElectionData data = loadElectionData(year, simplified);
    reportElection(data, minimumVotesWatched(data));
}

}  // namespace

void reportElection(const ElectionData& data, const MinInfo& result) {
    const long long popularVotes = totalPopularVotes(data.states);
    const long long electoralVotes = totalElectoralVotes(data.states);
    const long long earned = totalElectoralVotes(result.statesUsed);

    std::cout << "Total votes cast that year: " << withCommas(popularVotes) << std::endl;
    // The verdict that completes this line may go to standard error, so the flush puts the figure
    // out first.
    std::cout << "Minimum needed to win:      " << votesNeededText(result.popularVotesNeeded) << " "
              << std::flush;
    if (result.popularVotesNeeded == data.expectedMinimum) {
        std::cout << "(Correct)" << std::endl;
    } else {
        std::cerr << "(Incorrect; you should need " << votesNeededText(data.expectedMinimum) << ")"
                  << std::endl;
    }
    std::cout << "Electoral votes that year:  " << electoralVotes << std::endl;
    std::cout << "Electoral votes you'd earn: " << earned << " " << std::flush;
    // Doubling avoids the rounding of a half: of 538 votes, 270 give 540 and win, while 269 give
    // 538, a tie, and fail.
    if (electoralVotes < 2 * earned) {
        std::cout << "(A majority)" << std::endl;
    } else {
        std::cerr << "(That isn't a majority!)" << std::endl;
    }
    printCarriedStates(result.statesUsed);
    drawElectionMap(data, result.statesUsed, data.year, popularVotes, result.popularVotesNeeded);
}

void runElectionTest(bool simplified) {
    const std::string prompt = "Enter an election year (" + std::to_string(kFirstYear) + " - " +
                               std::to_string(kLastYear) + "): ";
    do {
        int year = getInteger(prompt, "");
        while (!isElectionYear(year)) {
            std::cerr << "Please enter a valid election year." << std::endl;
            year = getInteger(prompt, "");
        }
        solveAndReport(year, simplified);
    } while (getYesOrNo("Another year? ", "", ""));
}

void viewHistoricalElections() {
    for (int year = kFirstYear; year <= kLastYear; year += kYearStep) {
        std::cout << "Year: " << year << std::endl;
        // False keeps all the states of the year, not just the first ten.
        solveAndReport(year, false);
        getLine("Press ENTER to continue...");
    }
}
