// The three problems' pictures drawn from a student's own search, recorded by the one
// WATCH_CALL line: plain backtracking written here as a student would, on cases small
// enough to follow every call by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collections/sparsegrid.h"
#include "election/mininfo.h"
#include "watch/callrecorder.h"
#include "watch/recordedpictures.h"
#include "watch/watchcall.h"

using corvanecpplib::CallRecordingSession;

// The student's functions, named as the stubs name them.
namespace student {

using Network = Map<std::string, Set<std::string>>;

bool canCoverRemaining(const Network& network, int allowed, Set<std::string>& stockpiles,
                       Set<std::string> uncovered) {
    WATCH_CALL(allowed, stockpiles, uncovered);
    if (uncovered.isEmpty()) {
        return WATCH_RESULT(true);
    }
    if (allowed == 0) {
        return WATCH_RESULT(false);
    }
    const std::string target = uncovered.first();
    Set<std::string> candidates = network.get(target);
    candidates.add(target);
    for (const std::string& city : candidates) {
        stockpiles.add(city);
        Set<std::string> left = uncovered - network.get(city);
        left.remove(city);
        if (canCoverRemaining(network, allowed - 1, stockpiles, left)) {
            return WATCH_RESULT(true);
        }
        stockpiles.remove(city);
    }
    return WATCH_RESULT(false);
}

MinInfo minimumVotesFor(int electoralVotesNeeded, const ElectionData& election, int firstState,
                        SparseGrid<MinInfo>& memo) {
    WATCH_CALL(electoralVotesNeeded, firstState);
    if (electoralVotesNeeded <= 0) {
        return WATCH_RESULT(MinInfo{});
    }
    if (firstState == election.states.size()) {
        MinInfo impossible;
        impossible.popularVotesNeeded = MinInfo::kImpossible;
        return WATCH_RESULT(impossible);
    }
    if (memo.containsCell(firstState, electoralVotesNeeded)) {
        return WATCH_RESULT(memo[firstState][electoralVotesNeeded]);
    }
    const State& state = election.states[firstState];
    MinInfo skip = minimumVotesFor(electoralVotesNeeded, election, firstState + 1, memo);
    MinInfo carry = minimumVotesFor(electoralVotesNeeded - state.electoralVotes, election,
                                    firstState + 1, memo);
    if (carry.popularVotesNeeded != MinInfo::kImpossible) {
        carry.popularVotesNeeded += state.popularVotes / 2 + 1;
    }
    const MinInfo best = carry.popularVotesNeeded < skip.popularVotesNeeded ? carry : skip;
    memo[firstState][electoralVotesNeeded] = best;
    return WATCH_RESULT(best);
}

bool canScheduleEveryone(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                         Schedule& schedule) {
    WATCH_CALL(doctors, patients, schedule);
    if (patients.isEmpty()) {
        return WATCH_RESULT(true);
    }
    const Patient patient = patients[0];
    const Vector<Patient> rest = patients.subList(1, patients.size() - 1);
    for (int i = 0; i < doctors.size(); ++i) {
        if (doctors[i].hoursFree < patient.hoursNeeded) {
            continue;
        }
        Vector<Doctor> left = doctors;
        left[i].hoursFree -= patient.hoursNeeded;
        schedule[doctors[i].name].add(patient.name);
        if (student::canScheduleEveryone(left, rest, schedule)) {
            return WATCH_RESULT(true);
        }
        schedule[doctors[i].name].remove(patient.name);
    }
    return WATCH_RESULT(false);
}

// The same name, other arguments: what a student's changed WATCH_CALL line records.
void canCoverRemaining(int allowed, const Set<std::string>& stockpiles,
                       const std::string& uncovered) {
    WATCH_CALL(allowed, stockpiles, uncovered);
}

}  // namespace student

namespace {

using student::canCoverRemaining;
using student::minimumVotesFor;

class RecordedPicturesTest : public ::testing::Test {
  protected:
    void SetUp() override { setWatchingEnabled(true); }
    void TearDown() override { setWatchingEnabled(false); }
};

std::vector<std::string> stackCities(const CoveragePicture& picture) {
    std::vector<std::string> cities;
    for (const CoverageFrame& frame : picture.stack) {
        cities.push_back(frame.city + ":" + std::to_string(frame.stockpilesLeft) +
                         (frame.trying.empty() ? "" : " trying " + frame.trying));
    }
    return cities;
}

TEST_F(RecordedPicturesTest, CoverageShowsEachOpenCallsCityAndTheDeepestStockpiles) {
    // A - B joined, C alone; one stockpile: A fails, then B fails.
    DisasterTest map;
    map.network["A"] = {"B"};
    map.network["B"] = {"A"};
    map.network["C"] = {};
    Set<std::string> stockpiles;
    CallRecordingSession session;
    ASSERT_FALSE(canCoverRemaining(map.network, 1, stockpiles, {"A", "B", "C"}));
    const CallRecording calls = session.take();
    ASSERT_EQ(calls.size(), 6u);

    const struct {
        std::size_t steps;
        std::vector<std::string> stack;
        std::vector<std::string> stockpiles;
    } cases[] = {
        {0, {}, {}},
        {1, {"A:1"}, {}},
        {2, {"A:1 trying A", "C:0"}, {"A"}},  // trying A, C still uncovered
        {3, {"A:1"}, {"A"}},                  // that call returned false
        {4, {"A:1 trying B", "C:0"}, {"B"}},  // trying B instead
        {5, {"A:1"}, {"B"}},
    };
    for (const auto& c : cases) {
        const RecordedPosition at = recordedPositionAfter(calls, kRecordedCoverFunction, c.steps);
        const CoveragePicture picture = coverageFromCalls(calls, at, map, nullptr);
        EXPECT_EQ(stackCities(picture), c.stack) << "after " << c.steps << " steps";
        EXPECT_EQ(picture.stockpiles, c.stockpiles) << "after " << c.steps << " steps";
    }
    // At the end the search found nothing, so the map shows no stockpile.
    const Set<std::string> none;
    const RecordedPosition end = recordedPositionAfter(calls, kRecordedCoverFunction, 6);
    EXPECT_TRUE(end.open.empty());
    EXPECT_TRUE(coverageFromCalls(calls, end, map, &none).stockpiles.empty());
    EXPECT_EQ(recordedStatus(calls, end, 6),
              "Step 6 of 6, depth 0: canCoverRemaining returned false");
    EXPECT_EQ(recordedCallLines(calls, recordedPositionAfter(calls, kRecordedCoverFunction, 4)),
              (std::vector<std::string>{
                  R"(canCoverRemaining(allowed = 0, stockpiles = {"B"}, uncovered = {"C"}))",
                  R"(canCoverRemaining(allowed = 1, stockpiles = {}, uncovered = {"A", "B", "C"}))",
              }));
}

TEST_F(RecordedPicturesTest, ElectionCarriesAStateWhenTheCallInsideItNeedsFewerVotes) {
    // A (3 electors), B (2), C (1): 4 of 6 needed; skipping is tried first.
    ElectionData election;
    election.states.add({"A", 3, 10});
    election.states.add({"B", 2, 4});
    election.states.add({"C", 1, 2});
    SparseGrid<MinInfo> memo;
    memo.resize(3, 6);
    CallRecordingSession session;
    EXPECT_EQ(minimumVotesFor(4, election, 0, memo).popularVotesNeeded, 8);
    const CallRecording calls = session.take();
    ASSERT_EQ(calls.size(), 26u);

    // Step 20 is the call (0 needed, past C) made after carrying A, skipping B and
    // carrying C: the chain open is A carried, B skipped, C carried.
    const RecordedPosition at = recordedPositionAfter(calls, kRecordedElectionFunction, 20);
    const ElectionPicture picture = electionFromCalls(calls, at, election);
    EXPECT_EQ(carriedStates(picture), (std::vector<int>{0, 2}));
    ASSERT_EQ(picture.stack.size(), 3u);
    EXPECT_EQ(picture.stack.back().state, 2);
    EXPECT_EQ(picture.votesNeeded, 1);

    // Step 3: A, B and C all skipped so far, nothing carried; C being decided.
    const ElectionPicture early = electionFromCalls(
        calls, recordedPositionAfter(calls, kRecordedElectionFunction, 3), election);
    EXPECT_TRUE(carriedStates(early).empty());
    ASSERT_EQ(early.stack.size(), 3u);
    EXPECT_FALSE(early.stack.back().decided);
}

TEST_F(RecordedPicturesTest, ScheduleShowsTheScheduleTheDeepestCallReceived) {
    // Dr. A has 2 hours, Dr. B 1; P needs 1, Q needs 2. P with A leaves no room for
    // Q, so P moves to B and Q goes to A.
    DoctorTest test;
    test.doctors = {{"A", 2}, {"B", 1}};
    test.patients = {{"P", 1}, {"Q", 2}};
    Schedule schedule;
    CallRecordingSession session;
    ASSERT_TRUE(student::canScheduleEveryone(test.doctors, test.patients, schedule));
    const CallRecording calls = session.take();
    ASSERT_EQ(calls.size(), 8u);

    const struct {
        std::size_t steps;
        std::vector<std::vector<int>> columns;
    } cases[] = {
        {1, {{}, {}}},   {2, {{0}, {}}},  // P with A
        {3, {{0}, {}}},                   // Q fits nowhere: that call returns false
        {4, {{}, {0}}},                   // P with B
        {5, {{1}, {0}}},                  // Q with A: everyone seen
    };
    for (const auto& c : cases) {
        const RecordedPosition at =
            recordedPositionAfter(calls, kRecordedScheduleFunction, c.steps);
        EXPECT_EQ(scheduleFromCalls(calls, at, test, nullptr).columns, c.columns)
            << "after " << c.steps << " steps";
    }
}

TEST_F(RecordedPicturesTest, ArgumentsThatNameNothingOfTheFileAreLeftOut) {
    // A student's WATCH_CALL of other values: no city of the map in them.
    DisasterTest map;
    map.network["A"] = {};
    CallRecordingSession session;
    canCoverRemaining(1, {"Nowhere"}, "not a set");
    const CallRecording calls = session.take();
    ASSERT_EQ(calls.size(), 2u);
    const RecordedPosition at = recordedPositionAfter(calls, kRecordedCoverFunction, 1);
    ASSERT_EQ(at.open.size(), 1u);
    const CoveragePicture picture = coverageFromCalls(calls, at, map, nullptr);
    EXPECT_TRUE(picture.stack.empty());
    EXPECT_TRUE(picture.stockpiles.empty());
}

}  // namespace
