// Self-checks of minimumVotesToWin (and minimumVotesFor under it): every election
// year must cost the fewest popular votes its data file's header gives, for the
// whole year and for its first ten states, with states carried that add up to
// that cost and to a majority of the electors. Small hand-made years show one
// mistake each, and random small years, checked by the answer's own states, catch
// the rest, shrunk to the smallest year that fails. Each case runs in a child
// process with a time limit, so a solver that never returns or crashes is named for
// its case. They fail until the solver is right: run them first (ctest in the build
// folder).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "casefiles.h"
#include "caseproperty.h"
#include "election/electiondata.h"
#include "election/minimumvotes.h"
#include "solvercheck/answercheck.h"
#include "solverchild.h"
#include "yearcases.h"

namespace {

struct Question {
    std::string what;
    ElectionData data;
    long long expected;  // the fewest votes that win
};

// "" when the solver finds the expected minimum with states that add up to it.
std::string minimumProblem(const Question& question) {
    const MinInfo result = minimumVotesToWin(question.data);
    if (result.popularVotesNeeded != question.expected) {
        return "minimumVotesToWin should need " + votesText(question.expected) +
               " popular votes, got " + votesText(result.popularVotesNeeded);
    }
    const std::string problem = carriedProblem(question.data, result);
    return problem.empty() ? "" : "the minimum is right, but " + problem;
}

// Runs each question in a child and names every one that fails.
void expectMinimums(const std::vector<Question>& questions) {
    std::vector<testsupport::CaseCheck> checks;
    for (const Question& question : questions) {
        checks.push_back([&question] { return minimumProblem(question); });
    }
    const std::vector<testsupport::CaseOutcome> outcomes = testsupport::runCases(checks);
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        if (!outcomes[i].passed()) {
            ADD_FAILURE() << questions[i].what << ": " << testsupport::outcomeMessage(outcomes[i]);
        }
    }
}

TEST(MinimumVotesToWin, GivesEachYearsMinimum) {
    std::vector<Question> questions;
    for (int year = 1828; year <= 2016; year += 4) {
        for (const bool simplified : {false, true}) {
            const std::string path =
                std::string(CVL_RES_DIR) + "/Elections/Data/" + std::to_string(year) + ".csv";
            std::ifstream in(path);
            ASSERT_TRUE(in) << "cannot open " << path;
            const ElectionData data = parseElectionData(in, year, simplified, path);
            questions.push_back({std::to_string(year) + ".csv" +
                                     (simplified ? " (its first ten states)" : " (every state)"),
                                 data, data.expectedMinimum});
        }
    }
    expectMinimums(questions);
}

ElectionData yearOf(const std::vector<State>& states) {
    ElectionData data;
    data.year = 2000;
    for (const State& state : states) {
        data.states.add(state);
    }
    return data;
}

struct SmallYear {
    const char* what;  // the mistake the case catches
    std::vector<State> states;
    long long expected;  // worked out by hand
};

TEST(MinimumVotesToWin, SmallYears) {
    const std::vector<SmallYear> years = {
        // 3 electors: 2 make a majority; carrying A costs 5 + 1.
        {"one state carries the year: a strict majority of its votes, half plus one",
         {{"A", 3, 10}},
         6},
        // 4 electors: 3 needed, so both states; 2 + 3.
        {"an even number of electors needs more than half", {{"A", 2, 3}, {"B", 2, 5}}, 5},
        // 6 electors: 4 needed, and no majority without B; B and C (51 + 1) beat B and A
        // (51 + 3).
        {"the big state goes with its cheapest partner",
         {{"A", 1, 5}, {"B", 3, 100}, {"C", 2, 1}},
         52},
        // 7 electors: 4 needed; B alone (11) beats A and B (6 + 11); A alone falls short.
        {"the cheapest choice skips the first state",
         {{"A", 3, 10}, {"B", 4, 20}, {"C", 0, 4}},
         11},
        // 5 electors: 3 needed; a state of no electors costs votes and helps nothing.
        {"a state without electors is never worth carrying",
         {{"A", 0, 1}, {"B", 3, 8}, {"C", 2, 2}},
         5},
    };
    std::vector<Question> questions;
    for (const SmallYear& year : years) {
        questions.push_back({year.what, yearOf(year.states), year.expected});
    }
    expectMinimums(questions);
}

TEST(MinimumVotesToWin, WinsEachSmallYearWithItsOwnStatesAndNoCheaperChange) {
    CaseProperty property;
    const std::string failure = property.check(
        "MinimumVotesToWin.WinsEachSmallYearWithItsOwnStatesAndNoCheaperChange", [&] {
            const YearCase year = *smallYears();
            property.run([&] { return yearProblem(year.data, minimumVotesToWin(year.data)); });
        });
    if (!failure.empty()) {
        ADD_FAILURE() << failure;
    }
}

}  // namespace
