// The one-line recording of a recursive function: the exact calls of small searches
// worked out by hand, and what happens when a student's code misuses it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "collections/map.h"
#include "collections/set.h"
#include "watch/callrecorder.h"
#include "watch/watchcall.h"

using corvanecpplib::CallRecording;
using corvanecpplib::CallRecordingSession;
using corvanecpplib::CallStep;

namespace {

using Network = Map<std::string, Set<std::string>>;

// Plain backtracking as a student writes it, with the one line at its top.
bool canCover(const Network& network, int allowed, Set<std::string>& stockpiles,
              Set<std::string> uncovered) {
    // Records the arguments as text on entry, so it has to come before the body changes anything.
    // stockpiles is one set shared by all depths, yet each step keeps the contents it had at that
    // moment.
    WATCH_CALL(allowed, stockpiles, uncovered);
    if (uncovered.isEmpty()) {
        return WATCH_RESULT(true);
    }
    if (allowed == 0) {
        return WATCH_RESULT(false);
    }
    const std::string target = uncovered.first();
    // Some stockpile must cover the target, and only the target itself or one of its neighbours
    // can, so no other city needs trying.
    Set<std::string> candidates = network.get(target);
    candidates.add(target);
    for (const std::string& city : candidates) {
        stockpiles.add(city);
        Set<std::string> left = uncovered - network.get(city);
        // A city is not listed among its own neighbours, so the subtraction above leaves it in and
        // it is removed here.
        left.remove(city);
        if (canCover(network, allowed - 1, stockpiles, left)) {
            return WATCH_RESULT(true);
        }
        // Undoes the choice before the next candidate. On success the function returns earlier, so
        // the chosen cities stay in stockpiles.
        stockpiles.remove(city);
    }
    return WATCH_RESULT(false);
}

// A result written as one expression with commas of its own.
struct Votes {
    long long needed;
    std::vector<int> states;
};

// The recorded text of a Votes result comes from this operator.
std::ostream& operator<<(std::ostream& out, const Votes& votes) {
    return out << votes.needed << " with " << votes.states.size() << " states";
}

Votes cheapest(int n) {
    WATCH_CALL(n);
    if (n == 0) {
        // The preprocessor splits macro arguments at commas that only braces enclose, so this
        // expression reaches WATCH_RESULT in pieces and must still be recorded as one value.
        return WATCH_RESULT(Votes{0, {}});
    }
    // The inner call runs while this argument is evaluated, so its Return is recorded before this
    // one. For n = 1 the result has 0 + 1 = 1 needed and the states {1, 0}, printed as "1 with 2
    // states".
    return WATCH_RESULT(Votes{cheapest(n - 1).needed + n, {n, n - 1}});
}

// A recursion that writes no WATCH_RESULT, and one that throws at the bottom.
int countDown(int n) {
    // countDown(n) makes n + 1 nested calls and so records 2 * (n + 1) steps; the counts in the
    // tests below rest on this.
    WATCH_CALL(n);
    if (n > 0) {
        countDown(n - 1);
    }
    return n;
}

void throwAtBottom(int n) {
    WATCH_CALL(n);
    if (n == 0) {
        throw std::runtime_error("bottom");
    }
    throwAtBottom(n - 1);
}

int watchedLeaf(int n) {
    WATCH_CALL(n);
    return WATCH_RESULT(n);
}

// The leaves are called from the innermost level, so depth + 1 calls stay open while they run.
void deepThenMany(int depth, int leaves) {
    WATCH_CALL(depth);
    if (depth > 0) {
        deepThenMany(depth - 1, leaves);
        return;
    }
    for (int i = 0; i < leaves; ++i) {
        watchedLeaf(i);
    }
}

// Watching on for one test, off again after it.
class CallRecordingTest : public ::testing::Test {
  protected:
    void SetUp() override { setWatchingEnabled(true); }
    void TearDown() override {
        setWatchingEnabled(false);
        // The handler outlives the test that set it, and one test's handler refers to a local
        // vector. Without this reset, a later call could reach that vector after its destruction.
        corvanecpplib::setFinishedCallsHandler(nullptr);
    }
};

struct ExpectedStep {
    CallStep::Kind kind;
    int depth;
    std::vector<std::string> values;
};

void expectSteps(const CallRecording& calls, const std::vector<ExpectedStep>& expected) {
    // Stops before the loop could index past the end of the shorter list. It returns only from
    // this helper; the calling test carries on.
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const CallStep& step = calls.step(k);
        EXPECT_EQ(step.kind, expected[k].kind) << "step " << k << ": " << calls.describe(k);
        EXPECT_EQ(step.depth, expected[k].depth) << "step " << k << ": " << calls.describe(k);
        EXPECT_EQ(step.values, expected[k].values) << "step " << k << ": " << calls.describe(k);
    }
}

const auto Call = CallStep::Kind::Call;
const auto Return = CallStep::Kind::Return;
const auto Throw = CallStep::Kind::Throw;

TEST_F(CallRecordingTest, RecordsEachCallWithItsArgumentsDepthAndResult) {
    // A - B joined by a road, C alone: one stockpile cannot cover C as well.
    Network network;
    network["A"] = {"B"};
    network["B"] = {"A"};
    network["C"] = {};
    Set<std::string> stockpiles;
    CallRecordingSession session;
    ASSERT_TRUE(session.active());
    // The first uncovered city is A, so only A and B are tried. Each leaves C uncovered with
    // nothing more allowed, and C itself is never tried as a first choice.
    EXPECT_FALSE(canCover(network, 1, stockpiles, {"A", "B", "C"}));
    const CallRecording calls = session.take();
    expectSteps(calls, {
                           {Call, 0, {"1", "{}", R"({"A", "B", "C"})"}},
                           {Call, 1, {"0", R"({"A"})", R"({"C"})"}},
                           {Return, 1, {"false"}},
                           {Call, 1, {"0", R"({"B"})", R"({"C"})"}},
                           {Return, 1, {"false"}},
                           {Return, 0, {"false"}},
                       });
    EXPECT_EQ(calls.functionName(calls.step(0)), "canCover");
    EXPECT_EQ(*calls.argument(calls.step(3), "stockpiles"), R"({"B"})");
    // A closing step points back to the step that opened its call: step 4 closes the call at step
    // 3, and step 5 the one at step 0.
    EXPECT_EQ(calls.step(4).callStep, 3u);
    EXPECT_EQ(calls.step(5).callStep, 0u);
    EXPECT_EQ(calls.describe(1),
              R"(canCover(allowed = 0, stockpiles = {"A"}, uncovered = {"C"}) at depth 1)");
    EXPECT_EQ(calls.describe(2), "canCover returned false");
    EXPECT_TRUE(calls.problems().empty());

    // Two stockpiles: A, then C, and the search stops there.
    CallRecordingSession again;
    // The failed search undid its choices, so stockpiles is empty again and the first step shows
    // {}. The new session counts from step 0, although the earlier one, already taken, is still in
    // scope.
    EXPECT_TRUE(canCover(network, 2, stockpiles, {"A", "B", "C"}));
    expectSteps(again.take(), {
                                  {Call, 0, {"2", "{}", R"({"A", "B", "C"})"}},
                                  {Call, 1, {"1", R"({"A"})", R"({"C"})"}},
                                  {Call, 2, {"0", R"({"A", "C"})", "{}"}},
                                  {Return, 2, {"true"}},
                                  {Return, 1, {"true"}},
                                  {Return, 0, {"true"}},
                              });
}

TEST_F(CallRecordingTest, AResultWithCommasOfItsOwnIsOneValue) {
    CallRecordingSession session;
    EXPECT_EQ(cheapest(1).needed, 1);
    expectSteps(session.take(), {
                                    {Call, 0, {"1"}},
                                    {Call, 1, {"0"}},
                                    {Return, 1, {"0 with 0 states"}},
                                    {Return, 0, {"1 with 2 states"}},
                                });
}

TEST_F(CallRecordingTest, ReturnsWithoutAValueAndExceptionsAreRecordedAsSuch) {
    CallRecordingSession session;
    EXPECT_EQ(countDown(1), 1);
    EXPECT_THROW(throwAtBottom(1), std::runtime_error);
    const CallRecording calls = session.take();
    // Both outermost calls land in the one recording, with depth back at 0 for the second. As the
    // exception unwinds, each open call gets a Throw step, innermost first.
    expectSteps(calls, {
                           {Call, 0, {"1"}},
                           {Call, 1, {"0"}},
                           {Return, 1, {}},
                           {Return, 0, {}},
                           {Call, 0, {"1"}},
                           {Call, 1, {"0"}},
                           {Throw, 1, {}},
                           {Throw, 0, {}},
                       });
    // This flag tells a return with no recorded value from one that has a value.
    EXPECT_FALSE(calls.step(2).hasResult);
    EXPECT_EQ(calls.describe(6), "throwAtBottom threw an exception");
    EXPECT_TRUE(calls.problems().empty());
}

TEST_F(CallRecordingTest, NothingIsRecordedWithWatchingOff) {
    // Undoes SetUp before the session is built, which is why the session starts inactive.
    setWatchingEnabled(false);
    CallRecordingSession session;
    EXPECT_FALSE(session.active());
    countDown(3);
    EXPECT_TRUE(session.take().empty());
}

TEST_F(CallRecordingTest, CallsFromAnotherThreadAreCountedAndLeftOut) {
    CallRecordingSession session;
    countDown(0);
    std::thread other([] { countDown(2); });
    // The join makes sure that all three calls, for 2, 1 and 0, have been counted before the
    // recording is taken.
    other.join();
    const CallRecording calls = session.take();
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls.otherThreadCalls(), 3u);
    EXPECT_EQ(calls.problems(),
              std::vector<std::string>{"3 calls made on another thread were not recorded"});
}

TEST_F(CallRecordingTest, ARecordingStopsAtItsStepBoundAndNamesTheCallsLeftOpen) {
    CallRecordingSession session;
    // 2 calls down, then 500,000 leaves of 2 steps each: the bound falls inside.
    deepThenMany(1, 500000);
    const CallRecording calls = session.take();
    EXPECT_EQ(calls.size(), corvanecpplib::kMostRecordedSteps);
    EXPECT_TRUE(calls.truncated());
    // Two open calls take 2 steps, and the other 999,998 are 499,999 complete leaves. The bound
    // therefore falls just after a leaf returns, and only the two outer calls are still open.
    // These messages count steps from 1, unlike step(k).
    EXPECT_EQ(calls.problems(),
              (std::vector<std::string>{
                  "recording stopped at 1000000 steps",
                  "the call to deepThenMany at step 1 had not returned when recording stopped",
                  "the call to deepThenMany at step 2 had not returned when recording stopped",
              }));
}

TEST_F(CallRecordingTest, LongValuesAreCutAndUnprintableOnesShowAQuestionMark) {
    struct NoPrintedForm {};
    const std::string longText(500, 'x');
    CallRecordingSession session;
    // Called on the spot, so the watched scope ends here and its Return is recorded before the
    // take.
    [&] {
        const NoPrintedForm opaque;
        WATCH_CALL(longText, opaque);
    }();
    const CallRecording calls = session.take();
    ASSERT_EQ(calls.size(), 2u);
    // The first 200 of the 500 characters are kept, and the "..." is added on top of them.
    EXPECT_EQ(calls.step(0).values[0], std::string(200, 'x') + "...");
    EXPECT_EQ(calls.step(0).values[1], "?");
    EXPECT_EQ(calls.function(calls.step(0).function).argumentNames,
              (std::vector<std::string>{"longText", "opaque"}));
}

TEST_F(CallRecordingTest, CallsOutsideASessionGoToTheHandlerWhenTheOutermostReturns) {
    std::vector<CallRecording> handed;
    corvanecpplib::setFinishedCallsHandler(
        [&handed](CallRecording calls) { handed.push_back(std::move(calls)); });
    // With no session open, the three nested calls arrive as one recording, handed over only when
    // the outermost returns: 3 calls and 3 returns make 6 steps.
    countDown(2);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].size(), 6u);
    // The next outermost call starts a new recording instead of adding to the last.
    countDown(0);
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[1].size(), 2u);
}

}  // namespace
