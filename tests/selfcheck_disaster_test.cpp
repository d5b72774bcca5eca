// Self-checks of canBeMadeDisasterReady (and canCoverRemaining under it): on every
// shipped map the plain backtracking search settles in a moment, one stockpile fewer
// than the map's minimum must fail, and the minimum must succeed with a set that
// covers every city. Small hand-made maps show one mistake each, and random maps
// whose fewest stockpiles are known by how they are built catch the rest, shrunk to
// the smallest map that fails. Each case runs in a child process with a time limit,
// so a solver that never returns or crashes is named for its case. They fail until
// the solver is right: run them first (ctest in the build folder).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "caseproperty.h"
#include "disaster/disastersolver.h"
#include "disaster/disastertest.h"
#include "mapcases.h"
#include "solvercheck/answercheck.h"
#include "solverchild.h"

namespace {

using Network = Map<std::string, Set<std::string>>;

// The shipped maps checked here. Left out, because trying every choice of
// stockpiles takes far longer than a test should on them (the plain search needs
// over five seconds for washington-counties.dst and more than ten for each of the
// others): california, colorado, florida, georgia, illinois, iowa, kentucky,
// missouri and pennsylvania counties, contiguous-states and washington-counties.
// They are the maps for timing a search that cuts off hopeless branches.
const char* const kShippedMaps[] = {
    "arizona-counties.dst",
    "connecticut-counties.dst",
    "empty.dst",
    "grid.dst",
    "isolated-cities.dst",
    "line-of-three.dst",
    "maryland-counties.dst",
    "massachusetts-counties.dst",
    "new-jersey-counties.dst",
    "rhode-island-counties.dst",
    "ring.dst",
    "single-city.dst",
    "star.dst",
    "utah-counties.dst",
};

// One question to the solver: `allowed` stockpiles on a map, answer worked out by hand.
struct Question {
    std::string what;
    Network network;
    int allowed;
    bool expected;
};

// "" when the solver answers the question rightly, with a set that covers the map
// when it says yes; else what is wrong.
std::string answerProblem(const Question& question) {
    Set<std::string> locations;
    const bool got = canBeMadeDisasterReady(question.network, question.allowed, locations);
    const std::string asked =
        "canBeMadeDisasterReady with " + std::to_string(question.allowed) + " stockpiles";
    if (got != question.expected) {
        return asked + " should answer " + (question.expected ? "true" : "false") + ", got " +
               (got ? "true" : "false");
    }
    if (got) {
        const std::string problem = coverProblem(question.network, question.allowed, locations);
        if (!problem.empty()) {
            return asked + " answered true, but its set is wrong: " + problem;
        }
    }
    return "";
}

// Runs each question in a child and names every one that fails.
void expectAnswers(const std::vector<Question>& questions) {
    std::vector<testsupport::CaseCheck> checks;
    for (const Question& question : questions) {
        checks.push_back([&question] { return answerProblem(question); });
    }
    const std::vector<testsupport::CaseOutcome> outcomes = testsupport::runCases(checks);
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        if (!outcomes[i].passed()) {
            ADD_FAILURE() << questions[i].what << ": " << testsupport::outcomeMessage(outcomes[i]);
        }
    }
}

TEST(CanBeMadeDisasterReady, FindsEachShippedMapsMinimum) {
    std::vector<Question> questions;
    for (const char* name : kShippedMaps) {
        const std::string path = std::string(CVL_RES_DIR) + "/DisasterPlanning/" + name;
        std::ifstream in(path);
        ASSERT_TRUE(in) << "cannot open " << path;
        const DisasterTest test = loadDisasterTest(in, path);
        const std::string what =
            std::string(name) + " (its Solution line: " + std::to_string(test.solution) + ")";
        if (test.solution > 0) {
            questions.push_back({what, test.network, test.solution - 1, false});
        }
        questions.push_back({what, test.network, test.solution, true});
    }
    expectAnswers(questions);
}

// A two-way map from its roads; `cities` lists those without roads too.
Network mapOf(const std::vector<std::string>& cities,
              const std::vector<std::pair<std::string, std::string>>& roads) {
    Network network;
    for (const std::string& city : cities) {
        network[city];
    }
    for (const auto& [from, to] : roads) {
        network[from].add(to);
        network[to].add(from);
    }
    return network;
}

struct SmallMap {
    const char* what;  // the mistake the case catches
    Network network;
    int allowed;
    bool expected;  // worked out by hand
};

TEST(CanBeMadeDisasterReady, SmallMaps) {
    const std::vector<SmallMap> maps = {
        {"an empty map needs no stockpile", mapOf({}, {}), 0, true},
        {"one city and no stockpile", mapOf({"A"}, {}), 0, false},
        {"a city can hold its own stockpile", mapOf({"A"}, {}), 1, true},
        {"a stockpile covers the cities next to it", mapOf({}, {{"A", "B"}, {"B", "C"}}), 1, true},
        {"a stockpile covers only the next cities, not two roads away",
         mapOf({}, {{"A", "B"}, {"B", "C"}, {"C", "D"}}), 1, false},
        {"cities without roads each need their own", mapOf({"A", "B", "C"}, {}), 2, false},
        {"the stockpile for the first city goes in its neighbour",
         mapOf({}, {{"A", "B"}, {"B", "C"}, {"B", "D"}, {"B", "E"}}), 1, true},
        {"more stockpiles allowed than needed still succeeds", mapOf({}, {{"A", "B"}}), 5, true},
        {"a line of six needs two: backtrack past the first choice",
         mapOf({}, {{"A", "B"}, {"B", "C"}, {"C", "D"}, {"D", "E"}, {"E", "F"}}), 2, true},
    };
    std::vector<Question> questions;
    for (const SmallMap& map : maps) {
        questions.push_back({map.what, map.network, map.allowed, map.expected});
    }
    expectAnswers(questions);
}

TEST(CanBeMadeDisasterReady, CoversMapsWithKnownHubsWithThatManyAndNoFewer) {
    CaseProperty property;
    const std::string failure =
        property.check("CanBeMadeDisasterReady.CoversMapsWithKnownHubsWithThatManyAndNoFewer", [&] {
            const MapCase map = *mapsWithKnownHubs();
            property.run([&] { return mapProblem(map, map.fewest); });
            property.run([&] { return mapProblem(map, map.fewest - 1); });
        });
    if (!failure.empty()) {
        ADD_FAILURE() << failure;
    }
}

}  // namespace
