// The call tree of a recorded search: the trees of small searches of each problem
// written out by hand (labels, kinds, results, steps, cut reasons, memo links), the
// call at a step, a student's own recording, a trace cut at its limit, and the
// layout and folding of small trees worked out on paper.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "disaster/disastersolver.h"
#include "disaster/disastertest.h"
#include "doctors/scheduler.h"
#include "election/electiondata.h"
#include "election/minimumvotes.h"
#include "testsupport.h"
#include "watch/callrecorder.h"
#include "watch/calltree.h"
#include "watch/calltreelayout.h"
#include "watch/coveragecalltree.h"
#include "watch/electioncalltree.h"
#include "watch/recordingcalltree.h"
#include "watch/schedulecalltree.h"
#include "watch/watchcall.h"
#include "watch/watchmode.h"

namespace {

using corvanecpplib::CallKind;
using corvanecpplib::CallTree;
using corvanecpplib::CallTreeBuilder;
using corvanecpplib::CallTreeLayout;
using corvanecpplib::kNoCall;
using Lines = std::vector<std::string>;

const char* kindName(CallKind kind) {
    switch (kind) {
        case CallKind::Success:
            return "success";
        case CallKind::Failure:
            return "failure";
        case CallKind::Cut:
            return "cut";
        case CallKind::MemoHit:
            return "memo";
        case CallKind::Unfinished:
            break;
    }
    return "unfinished";
}

// One line per node in id order, indented two blanks per depth:
// "A>C 3-5 success true", with " (reason)" for a cut and " -> 5" for a memo link.
Lines linesOf(const CallTree& tree) {
    Lines lines;
    for (std::uint32_t id = 0; id < tree.size(); ++id) {
        const corvanecpplib::CallNode& call = tree.node(id);
        std::string line = std::string(2 * call.depth, ' ') + tree.label(id) + " " +
                           std::to_string(call.firstStep) + "-" + std::to_string(call.lastStep) +
                           " " + kindName(call.kind) + " " + tree.result(id);
        if (!tree.reason(id).empty()) {
            line += " (" + tree.reason(id) + ")";
        }
        if (tree.memoSource(id) != kNoCall) {
            line += " -> " + std::to_string(tree.memoSource(id));
        }
        lines.push_back(line);
    }
    return lines;
}

// Every parent, first-child and next-sibling link agrees with the depths and the
// preorder numbering, and each subtree's size counts its nodes.
void expectLinksConsistent(const CallTree& tree) {
    for (std::uint32_t id = 0; id < tree.size(); ++id) {
        const corvanecpplib::CallNode& call = tree.node(id);
        std::uint32_t count = 1;
        for (std::uint32_t child = call.firstChild; child != kNoCall;
             child = tree.node(child).nextSibling) {
            EXPECT_EQ(tree.node(child).parent, id);
            EXPECT_EQ(tree.node(child).depth, call.depth + 1);
            EXPECT_EQ(child, id + count) << "children follow their parent's subtree in order";
            count += tree.node(child).size;
        }
        EXPECT_EQ(call.size, count) << id;
    }
}

DisasterTest shippedMap(const std::string& file) {
    std::ifstream in(testsupport::resPath("DisasterPlanning/" + file));
    EXPECT_TRUE(in.good()) << file;
    return loadDisasterTest(in);
}

Map<std::string, Set<std::string>> network(const std::string& mapLines) {
    std::istringstream in(mapLines + "\nSolution: 0\n");
    return loadDisasterTest(in).network;
}

TEST(CallTree, CoverageSearchesOfSmallMaps) {
    struct Case {
        const char* name;
        Map<std::string, Set<std::string>> net;
        int count;
        Lines tree;
    };
    const Case cases[] = {
        // A alone leaves C uncovered with nothing left: cut; B covers all three.
        {"line of three, 1",
         shippedMap("line-of-three.dst").network,
         1,
         {"A 1-6 success true", "  A>cut 3-3 cut false (needs at least 1 more stockpile, 0 left)",
          "  B>done 5-5 success true"}},
        {"line of three, 2",
         shippedMap("line-of-three.dst").network,
         2,
         {"A 1-6 success true", "  A>C 3-5 success true", "    B>done 4-4 success true"}},
        // One stockpile too few: the search gives up before it makes a call.
        {"line of three, 0", shippedMap("line-of-three.dst").network, 0, {}},
        {"line of five, 2",
         network("A (0, 0): B\nB (1, 0): A, C\nC (2, 0): B, D\nD (3, 0): C, E\nE (4, 0): D"),
         2,
         {"A 1-12 success true", "  A>C 3-11 success true",
          "    B>cut 5-5 cut false (needs at least 1 more stockpile, 0 left)",
          "    C>cut 8-8 cut false (needs at least 1 more stockpile, 0 left)",
          "    D>done 10-10 success true"}},
        // The bound stops the search at its very first call.
        {"ring, 2",
         shippedMap("ring.dst").network,
         2,
         {"cut 1-1 cut false (needs at least 3 more stockpiles, 2 left)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoverageTrace trace;
        Set<std::string> found;
        canBeMadeDisasterReady(c.net, c.count, found, &trace);
        const CallTree tree = coverageCallTree(trace);
        EXPECT_EQ(linesOf(tree), c.tree);
        EXPECT_EQ(tree.steps(), trace.size());
        expectLinksConsistent(tree);
    }
}

TEST(CallTree, SearchesReplayedOneAfterAnotherAreRootsSideBySide) {
    // The minimum search tries 1, then 2 stockpiles: the second's steps follow the
    // first's 6 in one replay.
    corvanecpplib::CallTreeBuilder builder;
    std::size_t before = 0;
    for (const int count : {1, 2}) {
        CoverageTrace trace;
        Set<std::string> found;
        canBeMadeDisasterReady(shippedMap("line-of-three.dst").network, count, found, &trace);
        addCoverageCalls(builder, trace, before);
        before += trace.size();
    }
    const CallTree tree = builder.finish(before, "");
    EXPECT_EQ(linesOf(tree),
              (Lines{"A 1-6 success true",
                     "  A>cut 3-3 cut false (needs at least 1 more stockpile, 0 left)",
                     "  B>done 5-5 success true", "A 7-12 success true", "  A>C 9-11 success true",
                     "    B>done 10-10 success true"}));
    EXPECT_EQ(tree.node(0).nextSibling, 3u);
    EXPECT_EQ(tree.callAtStep(9), 4u);
    expectLinksConsistent(tree);
}

ElectionData yearOf(const std::vector<State>& states) {
    ElectionData data;
    data.year = 2000;
    for (const State& state : states) {
        data.states.add(state);
    }
    return data;
}

TEST(CallTree, ElectionYearOfThreeStatesWithItsMemoLink) {
    // X and Y have the same electors, so both ways of reaching Z with 3 needed meet
    // in the memo: the second is answered by the first (node 5). Carrying costs X 6
    // popular votes, Y 11, Z 3: a call returns the fewest votes that win from it,
    // Z 3 the 3 of Z, leave>Y 6 those and Y's 11, the first call 3 + 6 with X.
    const ElectionData year = yearOf({{"X", 3, 10}, {"Y", 3, 20}, {"Z", 5, 4}});
    ElectionTrace trace;
    minimumVotesToWin(year, &trace);
    const CallTree tree = electionCallTree(trace, year);
    EXPECT_EQ(
        linesOf(tree),
        (Lines{
            "X 6 1-21 success 9 votes", "  leave>Y 6 3-14 success 14 votes",
            "    leave>Z 6 5-8 failure cannot win", "      leave>no states 6-6 failure cannot win",
            "      carry>no states 7-7 failure cannot win", "    carry>Z 3 10-13 success 3 votes",
            "      leave>no states 11-11 failure cannot win",
            "      carry>won 12-12 success 0 votes", "  carry>Y 3 16-20 success 3 votes",
            "    leave>Z 3 18-18 memo 3 votes -> 5", "    carry>won 19-19 success 0 votes"}));
    // A search that does not report its answers says only whether a call can win.
    ElectionTrace quiet;
    quiet.decisionOpened(2, "Z", 3);
    quiet.choiceTried(true, -2);
    quiet.decisionClosed();
    EXPECT_EQ(linesOf(electionCallTree(quiet, year)),
              (Lines{"Z 3 1-3 success can win", "  carry>won 2-2 success can win"}));
    expectLinksConsistent(tree);
}

TEST(CallTree, DoctorsSearchesWithCutsAndFailures) {
    struct Case {
        const char* name;
        Vector<Doctor> doctors;
        Vector<Patient> patients;
        Lines tree;
    };
    const Case cases[] = {
        // P3 with One leaves no one for P1's 4 hours; so does P2 with One.
        {"two doctors",
         {{"One", 4}, {"Two", 3}},
         {{"P1", 4}, {"P2", 2}, {"P3", 1}},
         {"P3 1-15 success true", "  One>cut 3-3 cut false (the hours left cannot fit the rest)",
          "  Two>P2 6-14 success true",
          "    One>cut 8-8 cut false (the hours left cannot fit the rest)",
          "    Two>P1 11-13 success true", "      One>done 12-12 success true"}},
        // Six hours for six, but no doctor can take two of the 2-hour patients: P3
        // with A leaves B alone for P2 and P1; P3 with B is A's case again, not tried.
        {"three patients who do not fit",
         {{"A", 3}, {"B", 3}},
         {{"P1", 2}, {"P2", 2}, {"P3", 2}},
         {"P3 1-9 failure false", "  A>P2 3-7 failure false",
          "    B>cut 5-5 cut false (the hours left cannot fit the rest)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScheduleTrace trace;
        Schedule schedule;
        canScheduleEveryone(c.doctors, c.patients, schedule, &trace);
        const CallTree tree = scheduleCallTree(trace, c.doctors, c.patients);
        EXPECT_EQ(linesOf(tree), c.tree);
        expectLinksConsistent(tree);
    }
}

// A student's recursion: can steps of 2 and 3 take n down to exactly 0?
bool reachesZero(int n) {
    WATCH_CALL(n);
    if (n == 0) {
        return WATCH_RESULT(true);
    }
    if (n < 0) {
        return WATCH_RESULT(false);
    }
    return WATCH_RESULT(reachesZero(n - 2) || reachesZero(n - 3));
}

void throwAtBottom(int n) {
    WATCH_CALL(n);
    if (n == 0) {
        throw std::runtime_error("bottom");
    }
    throwAtBottom(n - 1);
}

// Whether some of the items from `index` on sum to `target`: take the item, or leave it.
const int kItems[] = {1, 2};
bool sumsTo(int target, int index, const std::string& taken) {
    WATCH_CALL(target, index, taken);
    if (target == 0) {
        return WATCH_RESULT(true);
    }
    if (target < 0 || index == 2) {
        return WATCH_RESULT(false);
    }
    return WATCH_RESULT(sumsTo(target - kItems[index], index + 1, taken + "+") ||
                        sumsTo(target, index + 1, taken));
}

template <typename Run>
CallTree recordedTree(Run run) {
    setWatchingEnabled(true);
    corvanecpplib::CallRecordingSession session;
    run();
    const corvanecpplib::CallRecording calls = session.take();
    setWatchingEnabled(false);
    return corvanecpplib::callTreeOf(calls);
}

TEST(CallTree, StudentRecordingsReturnFalseOrThrowAsFailures) {
    EXPECT_EQ(
        linesOf(recordedTree([] { reachesZero(4); })),
        (Lines{"(4) 1-6 success true", "  (2) 2-5 success true", "    (0) 3-4 success true"}));
    EXPECT_EQ(
        linesOf(recordedTree([] { reachesZero(1); })),
        (Lines{"(1) 1-6 failure false", "  (-1) 2-3 failure false", "  (-2) 4-5 failure false"}));
    EXPECT_EQ(linesOf(recordedTree([] {
                  try {
                      throwAtBottom(1);
                  } catch (const std::runtime_error&) {
                  }
              })),
              (Lines{"(1) 1-4 failure threw", "  (0) 2-3 failure threw"}));
    // Two outermost calls are two roots, siblings in call order.
    const CallTree twice = recordedTree([] {
        reachesZero(0);
        reachesZero(-1);
    });
    EXPECT_EQ(linesOf(twice), (Lines{"(0) 1-2 success true", "(-1) 3-4 failure false"}));
    EXPECT_EQ(twice.node(0).nextSibling, 1u);
}

// A box shows what changed from the caller: sumsTo(2, 0, "") takes 1 (every
// argument changes), then leaves 2 (only the index moves on), and so on; the
// whole call stays the label, for hover and the status line.
TEST(CallTree, AStudentsCallIsShownByTheArgumentsThatDifferFromItsCallers) {
    setWatchingEnabled(true);
    corvanecpplib::CallRecordingSession session;
    sumsTo(2, 0, "");
    const corvanecpplib::CallRecording calls = session.take();
    setWatchingEnabled(false);
    const CallTree tree = corvanecpplib::callTreeOf(calls);
    const struct {
        const char* label;
        const char* brief;
    } expected[] = {
        {"(2, 0, )", "2"},  {"(1, 1, +)", "1, 1, +"}, {"(-1, 2, ++)", "-1, 2, ++"},
        {"(1, 2, +)", "2"}, {"(2, 1, )", "1"},        {"(0, 2, +)", "0, 2, +"},
    };
    ASSERT_EQ(tree.size(), std::size(expected));
    for (std::uint32_t id = 0; id < tree.size(); ++id) {
        EXPECT_EQ(tree.label(id), expected[id].label) << id;
        EXPECT_EQ(tree.brief(id), expected[id].brief) << id;
    }
    // Recorded calls added after 10 steps of a replay are made and return after them.
    corvanecpplib::CallTreeBuilder later;
    corvanecpplib::addRecordedCalls(later, calls, 10);
    const CallTree shifted = later.finish(10 + calls.size(), "");
    EXPECT_EQ(shifted.node(0).firstStep, 11u);
    EXPECT_EQ(shifted.node(0).lastStep, 10 + calls.size());
    EXPECT_EQ(shifted.node(5).firstStep, tree.node(5).firstStep + 10);
}

TEST(CallTree, TheCallAtAStepAndTheCurrentPath) {
    // The two-doctor day: P3 (1-15) > Two>P2 (6-14) > Two>P1 (11-13) > One>done (12).
    const Vector<Doctor> doctors{{"One", 4}, {"Two", 3}};
    const Vector<Patient> patients{{"P1", 4}, {"P2", 2}, {"P3", 1}};
    ScheduleTrace trace;
    Schedule schedule;
    canScheduleEveryone(doctors, patients, schedule, &trace);
    const CallTree tree = scheduleCallTree(trace, doctors, patients);
    struct Case {
        std::size_t step;
        std::uint32_t call;
        std::vector<std::uint32_t> path;  // the calls open at the step
    };
    const Case cases[] = {
        {0, kNoCall, {}}, {1, 0, {0}},    {2, 0, {0}},    {3, 1, {0}},
        {4, 0, {0}},      {6, 2, {0, 2}}, {8, 3, {0, 2}}, {12, 5, {0, 2, 4}},
        {13, 4, {0, 2}},  {14, 2, {0}},   {15, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(tree.callAtStep(c.step), c.call);
        std::vector<std::uint32_t> path;
        for (std::uint32_t id = 0; id < tree.size(); ++id) {
            if (tree.onPath(id, c.step)) {
                path.push_back(id);
            }
        }
        EXPECT_EQ(path, c.path);
    }
}

TEST(CallTree, ATraceCutAtItsLimitKeepsItsOpenCallsUnfinished) {
    // Line of five at 2, stopped after 7 of its 12 steps: A and A>C never return.
    CoverageTrace trace(7);
    Set<std::string> found;
    canBeMadeDisasterReady(
        network("A (0, 0): B\nB (1, 0): A, C\nC (2, 0): B, D\nD (3, 0): C, E\nE (4, 0): D"), 2,
        found, &trace);
    const CallTree tree = coverageCallTree(trace);
    EXPECT_EQ(linesOf(tree),
              (Lines{"A 1-7 unfinished ", "  A>C 3-7 unfinished ",
                     "    B>cut 5-5 cut false (needs at least 1 more stockpile, 0 left)"}));
    EXPECT_EQ(tree.cutNote(), "recording stopped at 7 steps");
    EXPECT_TRUE(tree.onPath(0, 7));
    EXPECT_TRUE(tree.onPath(1, 7));
}

// A hand-made tree: the root 0 calls 1, 4 and 5; 1 calls 2 and 3; 5 calls 6 and 7;
// 7 calls 8.
CallTree sampleTree() {
    CallTreeBuilder b;
    b.open("r", 1);
    b.open("a", 2);
    b.leaf(CallKind::Success, "a1", "", 3);
    b.leaf(CallKind::Failure, "a2", "", 4);
    b.close(CallKind::Success, "", 5);
    b.leaf(CallKind::Cut, "b", "", 6, "why");
    b.open("c", 7);
    b.leaf(CallKind::Failure, "c1", "", 8);
    b.open("c2", 9);
    b.memoHit("c21", "", 10, 1);
    b.close(CallKind::Success, "", 11);
    b.close(CallKind::Success, "", 12);
    b.close(CallKind::Success, "", 13);
    return b.finish(13, "");
}

std::vector<float> columnsOf(const CallTreeLayout& layout) {
    std::vector<float> xs;
    for (std::uint32_t id = 0; id < layout.tree().size(); ++id) {
        xs.push_back(layout.visible(id) ? layout.x(id) : -1.0f);
    }
    return xs;
}

TEST(CallTreeLayout, LeavesAColumnApartAndParentsOverTheirChildren) {
    const CallTree tree = sampleTree();
    expectLinksConsistent(tree);
    CallTreeLayout layout(tree);
    // Leaves 2, 3, 4, 6, 8 at columns 0..4; 1 over 0 and 1; 7 over 8; 5 over 6 and 7;
    // the root over 1 and 5.
    EXPECT_EQ(columnsOf(layout), (std::vector<float>{2.0f, 0.5f, 0, 1, 2, 3.5f, 3, 4, 4}));
    EXPECT_EQ(layout.columns(), 5u);
    EXPECT_EQ(layout.rows(), 4u);
    EXPECT_EQ(layout.left(5), 3.0f);
    EXPECT_EQ(layout.right(5), 4.0f);
    EXPECT_EQ(layout.left(0), 0.0f);
    EXPECT_EQ(layout.right(0), 4.0f);
}

TEST(CallTreeLayout, FoldingHidesASubtreeAndMakesItALeaf) {
    const CallTree tree = sampleTree();
    CallTreeLayout layout(tree);
    layout.setFolded(5, true);
    // 5 is now the leaf at column 3, 6, 7 and 8 hidden inside it; the root stands
    // over 1 (0.5) and 5 (3).
    EXPECT_EQ(columnsOf(layout), (std::vector<float>{1.75f, 0.5f, 0, 1, 2, 3, -1, -1, -1}));
    EXPECT_EQ(layout.shownCalls(), 6u);
    EXPECT_EQ(layout.rows(), 3u);
    EXPECT_EQ(layout.shownAncestor(8), 5u);
    EXPECT_EQ(layout.shownAncestor(3), 3u);
    // Folding a leaf does nothing; revealing 8 unfolds 5 and 7 on the way to it.
    layout.setFolded(4, true);
    EXPECT_FALSE(layout.folded(4));
    layout.reveal(8);
    EXPECT_FALSE(layout.folded(5));
    EXPECT_EQ(columnsOf(layout), (std::vector<float>{2.0f, 0.5f, 0, 1, 2, 3.5f, 3, 4, 4}));

    // Revealing 8 with the root folded opens the way 0, 5, 7 and folds 1, which
    // branches off it: 2 and 3 stay hidden.
    layout.foldBelow(0);
    layout.reveal(8);
    EXPECT_EQ(columnsOf(layout), (std::vector<float>{1.25f, 0, -1, -1, 1, 2.5f, 2, 3, 3}));
    EXPECT_TRUE(layout.folded(1));
    EXPECT_FALSE(layout.folded(5));

    struct Case {
        std::size_t readable;
        std::size_t shown;
        std::vector<std::uint32_t> folded;
    };
    // Depths hold 1, 3, 4 and 1 calls: whole depths that fit in `readable` are shown.
    const Case cases[] = {{1, 1, {0}}, {3, 1, {0}}, {4, 4, {1, 5}}, {8, 8, {7}}, {9, 9, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readable);
        layout.foldToReadable(c.readable);
        EXPECT_EQ(layout.shownCalls(), c.shown);
        std::vector<std::uint32_t> folded;
        for (std::uint32_t id = 0; id < tree.size(); ++id) {
            if (layout.folded(id)) {
                folded.push_back(id);
            }
        }
        EXPECT_EQ(folded, c.folded);
    }
    // To fit 3 columns, only the root's children can show (1, 4, 5: three columns).
    EXPECT_TRUE(layout.foldToFit(3, 10));
    EXPECT_EQ(layout.columns(), 3u);
    EXPECT_FALSE(layout.foldToFit(0, 10));
    EXPECT_EQ(layout.shownCalls(), 1u);
}

}  // namespace
