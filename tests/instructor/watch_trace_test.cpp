// The steps each search reports while it is watched, written out by hand for small
// maps, a three-state year and a two-doctor day; the picture, call stack and status
// line at a step; and the same answers with and without watching on the shipped data.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "disaster/disastersolver.h"
#include "disaster/disastertest.h"
#include "doctors/doctortestloader.h"
#include "doctors/scheduler.h"
#include "election/electiondata.h"
#include "election/minimumvotes.h"
#include "testsupport.h"
#include "util/fileutils.h"
#include "watch/coveragetrace.h"
#include "watch/coveragewatch.h"
#include "watch/electiontrace.h"
#include "watch/scheduletrace.h"

namespace {

using Network = Map<std::string, Set<std::string>>;
using Lines = std::vector<std::string>;

// The check on the stream is an EXPECT because this function returns a value, and gtest's ASSERT
// macros only work in functions returning void. A file that can't be opened is therefore reported
// by name, and loading still goes ahead.
DisasterTest shippedMap(const std::string& file) {
    std::ifstream in(testsupport::resPath("DisasterPlanning/" + file));
    EXPECT_TRUE(in.good()) << file;
    return loadDisasterTest(in);
}

// Builds a map from text so a test needs no file. The Solution line gives the loader the ending of
// a map file; its 0 goes no further, as only the network is returned.
Network network(const std::string& mapLines) {
    std::istringstream in(mapLines + "\nSolution: 0\n");
    return loadDisasterTest(in).network;
}

// The trace, one short line per step.
Lines stepsOf(const CoverageTrace& trace) {
    // The two numbers of a step change meaning with its kind: for a push they are the depth and
    // the stockpiles left, for a cut the stockpiles still needed and those left. The other kinds
    // print the city alone.
    Lines lines;
    for (std::size_t k = 0; k < trace.size(); ++k) {
        const CoverageStep& s = trace.step(k);
        switch (s.kind) {
            case CoverageStep::Kind::Push:
                lines.push_back("push " + trace.name(s.city) + " depth " + std::to_string(s.first) +
                                " left " + std::to_string(s.second));
                break;
            case CoverageStep::Kind::Place:
                lines.push_back("place " + trace.name(s.city));
                break;
            case CoverageStep::Kind::TakeBack:
                lines.push_back("take back " + trace.name(s.city));
                break;
            case CoverageStep::Kind::Pop:
                lines.push_back("pop " + trace.name(s.city));
                break;
            case CoverageStep::Kind::Cut:
                lines.push_back("cut needs " + std::to_string(s.first) + " left " +
                                std::to_string(s.second));
                break;
        }
    }
    return lines;
}

// Joins the names with commas inside braces. The library's Set iterates in sorted order, so the
// text does not depend on the order in which the cities were added. An empty set gives "{}".
std::string listed(const Set<std::string>& cities) {
    std::string text;
    for (const std::string& city : cities) {
        text += text.empty() ? city : "," + city;
    }
    return "{" + text + "}";
}

// Five towns in a row, each road listed from both ends. One stockpile covers its own town and the
// neighbours, so A and D are enough: A covers A and B, D covers C, D and E. B and D would do as
// well, but the search tries A first.
const char* const kLineOfFive =
    "A (0, 0): B\nB (1, 0): A, C\nC (2, 0): B, D\nD (3, 0): C, E\n"
    "E (4, 0): D";

// Pins the exact order of the steps, not just the answer. In the line of five, A is placed for A,
// then C is pushed as still uncovered. B leaves D and E without cover and C leaves E, so both are
// cut and taken back; D covers the rest. A successful search pops its calls without taking
// anything back, which is why "pop C" directly follows "place D".
TEST(CoverageTrace, StepsOfSmallMapsInSearchOrder) {
    struct Case {
        const char* name;
        Network net;
        int count;
        // The expected set as listed() writes it, or "no" when the search must fail.
        const char* found;
        Lines steps;
    };
    const Case cases[] = {
        {"line of three, 1",
         shippedMap("line-of-three.dst").network,
         1,
         "{B}",
         {"push A depth 0 left 1", "place A", "cut needs 1 left 0", "take back A", "place B",
          "pop A"}},
        {"line of three, 2",
         shippedMap("line-of-three.dst").network,
         2,
         "{A,B}",
         {"push A depth 0 left 2", "place A", "push C depth 1 left 1", "place B", "pop C",
          "pop A"}},
        // Too few stockpiles: the search gives up before it tries anything.
        {"line of three, 0", shippedMap("line-of-three.dst").network, 0, "no", {}},
        {"star, 1",
         shippedMap("star.dst").network,
         1,
         "{Hub}",
         {"push Hub depth 0 left 1", "place Hub", "pop Hub"}},
        {"star, 0", shippedMap("star.dst").network, 0, "no", {}},
        // Two stockpiles reach at most six of the ring's eight towns.
        {"ring, 2", shippedMap("ring.dst").network, 2, "no", {"cut needs 3 left 2"}},
        {"line of five, 2",
         network(kLineOfFive),
         2,
         "{A,D}",
         {"push A depth 0 left 2", "place A", "push C depth 1 left 1", "place B",
          "cut needs 1 left 0", "take back B", "place C", "cut needs 1 left 0", "take back C",
          "place D", "pop C", "pop A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoverageTrace trace;
        Set<std::string> found;
        // Both containers are new in each pass, so no steps or cities carry over from the case
        // before.
        const bool ready = canBeMadeDisasterReady(c.net, c.count, found, &trace);
        // After a failed search the contents of found are not compared; "no" stands in for them.
        EXPECT_EQ(ready ? listed(found) : "no", c.found);
        EXPECT_EQ(stepsOf(trace), c.steps);
        EXPECT_FALSE(trace.truncated());
    }
}

// A full trace must not stop the search. D is placed only at step 10 of the full run, yet the
// answer with room for four steps is still {A,D}.
TEST(CoverageTrace, RecordingStopsAtTheLimitAndSaysSo) {
    CoverageTrace trace(4);
    Set<std::string> found;
    EXPECT_TRUE(canBeMadeDisasterReady(network(kLineOfFive), 2, found, &trace));
    EXPECT_EQ(listed(found), "{A,D}");
    // The first four of the twelve steps the same search gives without this limit; later ones are
    // dropped, and earlier ones are not overwritten.
    EXPECT_EQ(stepsOf(trace),
              (Lines{"push A depth 0 left 2", "place A", "push C depth 1 left 1", "place B"}));
    EXPECT_TRUE(trace.truncated());
    // With A and B placed out of two, the picture at the last recorded step has 0 left. The status
    // counts the recorded steps as the total and says that recording stopped.
    const CoveragePicture last = coverageAfter(trace, 4);
    EXPECT_EQ(coverageStatus(trace, last, 4),
              "Step 4 of 4 (recording stopped at 4 steps), depth 2, covering C, "
              "0 stockpiles left");
}

// Rebuilds the picture from the first steps of a trace, at points where it changes in a different
// way: before any step, on a push, on a cut, after taking back, after the last placing and after
// the last pop.
TEST(CoverageTrace, PictureCallStackAndStatusAtAStep) {
    CoverageTrace trace;
    Set<std::string> found;
    // The answer is not checked here; the tests above do that for the same map. Only the twelve
    // recorded steps matter.
    canBeMadeDisasterReady(network(kLineOfFive), 2, found, &trace);
    struct Case {
        // How many steps have been applied, so 0 is the empty picture and 12 the finished search.
        // At both ends no call is open and the number left reads 0, even though the search starts
        // with two.
        std::size_t step;
        // In the order they were placed. They outlive their calls: after step 12 the stack is
        // empty but A and D still stand.
        Lines stockpiles;
        // Innermost call first. Taking a stockpile back removes the "trying" part and raises the
        // number again: C's call goes from "trying B, 0 stockpiles left" at step 5 to "1 stockpile
        // left" at step 6.
        Lines calls;
        std::string status;
    };
    const Case cases[] = {
        {0, {}, {}, "Step 0 of 12, depth 0, 0 stockpiles left"},
        {1,
         {},
         {"cover A: 2 stockpiles left"},
         "Step 1 of 12, depth 1, covering A, 2 stockpiles left"},
        // Each call's line counts the stockpile it is trying: the innermost line
        // and the status line give the same number left.
        {5,
         {"A", "B"},
         {"cover C: trying B, 0 stockpiles left", "cover A: trying A, 1 stockpile left"},
         "Step 5 of 12, depth 2, covering C, 0 stockpiles left, cut: needs at least 1 more "
         "stockpile, 0 left"},
        {6,
         {"A"},
         {"cover C: 1 stockpile left", "cover A: trying A, 1 stockpile left"},
         "Step 6 of 12, depth 2, covering C, 1 stockpile left"},
        {10,
         {"A", "D"},
         {"cover C: trying D, 0 stockpiles left", "cover A: trying A, 1 stockpile left"},
         "Step 10 of 12, depth 2, covering C, 0 stockpiles left"},
        {12, {"A", "D"}, {}, "Step 12 of 12, depth 0, 0 stockpiles left"},
        // Past the end: the last picture.
        {40, {"A", "D"}, {}, "Step 12 of 12, depth 0, 0 stockpiles left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const CoveragePicture picture = coverageAfter(trace, c.step);
        EXPECT_EQ(picture.stockpiles, c.stockpiles);
        EXPECT_EQ(coverageCallLines(picture), c.calls);
        // The step is passed as it was asked for, so the status has to limit it to the trace's
        // length by itself: 40 must read "Step 12 of 12".
        EXPECT_EQ(coverageStatus(trace, picture, c.step), c.status);
    }
}

// Steps reported out of order, as a faulty search could report them: the picture
// stops before the first step that cannot be applied and the status line names it.
TEST(CoverageTrace, StepsOutOfOrderAreNamedNotApplied) {
    struct Case {
        const char* name;
        // Feeds the steps straight into a trace without running a search. Lambdas that capture
        // nothing convert to this plain function pointer.
        void (*report)(CoverageTrace&);
        std::size_t step;
        Lines stockpiles;
        Lines calls;
        std::string status;
    };
    const Case cases[] = {
        {"taken back, never placed",
         [](CoverageTrace& t) {
             // Opens A at depth 0 with 2 left. B was never placed, so taking it back has to leave
             // the picture as the push made it, still with 2 left.
             t.cityPushed("A", 0, 2);
             t.stockpileTakenBack("B");
         },
         2,
         {},
         {"cover A: 2 stockpiles left"},
         "Step 2 of 2, depth 1, covering A, 2 stockpiles left, step 2: a stockpile taken back "
         "from B that was never placed"},
        {"popped from an empty stack",
         [](CoverageTrace& t) { t.cityPopped("A"); },
         1,
         {},
         {},
         "Step 1 of 1, depth 0, 0 stockpiles left, step 1: A popped with no city being covered"},
        {"placed with nothing on the stack",
         [](CoverageTrace& t) { t.stockpilePlaced("A"); },
         1,
         {},
         {},
         "Step 1 of 1, depth 0, 0 stockpiles left, step 1: a stockpile placed with no city being "
         "covered, in A"},
        {"popped below the top",
         [](CoverageTrace& t) {
             // Two calls are open with B innermost, and nothing is placed, so both still have 2
             // left. Calls must close from the inside out; popping A first would leave B open
             // without its caller, so both stay on the stack.
             t.cityPushed("A", 0, 2);
             t.cityPushed("B", 1, 2);
             t.cityPopped("A");
         },
         3,
         {},
         {"cover B: 2 stockpiles left", "cover A: 2 stockpiles left"},
         "Step 3 of 3, depth 2, covering B, 2 stockpiles left, step 3: A popped while B is being "
         "covered"},
        {"two stockpiles at once for one call",
         [](CoverageTrace& t) {
             // One call holds at most one stockpile at a time and must take it back before trying
             // another. The second placing is refused, so A alone stays and the number left goes
             // from 2 to 1, not to 0.
             t.cityPushed("A", 0, 2);
             t.stockpilePlaced("A");
             t.stockpilePlaced("B");
         },
         3,
         {"A"},
         {"cover A: trying A, 1 stockpile left"},
         "Step 3 of 3, depth 1, covering A, 1 stockpile left, step 3: a second stockpile placed "
         "at once for A"},
        {"the steps after a fault are left out too",
         [](CoverageTrace& t) {
             // Steps 3 and 4 would fit the open call of A on their own, but nothing after the
             // fault at step 2 is applied. Asked for step 4, the status still names step 2 as the
             // cause.
             t.cityPushed("A", 0, 1);
             t.cityPopped("B");
             t.stockpilePlaced("A");
             t.cityPopped("A");
         },
         4,
         {},
         {"cover A: 1 stockpile left"},
         "Step 4 of 4, depth 1, covering A, 1 stockpile left, step 2: B popped while A is being "
         "covered"},
        {"a step before the fault shows no fault",
         [](CoverageTrace& t) {
             // The fault is step 3, but the picture is asked for at step 2. The total already
             // counts the bad step, while the message appears only once the picture reaches it.
             t.cityPushed("A", 0, 1);
             t.stockpilePlaced("A");
             t.stockpileTakenBack("C");
         },
         2,
         {"A"},
         {"cover A: trying A, 0 stockpiles left"},
         "Step 2 of 3, depth 1, covering A, 0 stockpiles left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoverageTrace trace;
        // Recording takes the steps as they come, faulty ones included, which is why they count in
        // "of 2" and "of 3". The fault shows when the picture is built from them.
        c.report(trace);
        const CoveragePicture picture = coverageAfter(trace, c.step);
        EXPECT_EQ(picture.stockpiles, c.stockpiles);
        EXPECT_EQ(coverageCallLines(picture), c.calls);
        EXPECT_EQ(coverageStatus(trace, picture, c.step), c.status);
    }
}

// Keeps the order of the list, because the steps and the carried states refer to a state by its
// position in it.
ElectionData yearOf(const std::vector<State>& states) {
    ElectionData data;
    data.year = 2000;
    for (const State& state : states) {
        data.states.add(state);
    }
    return data;
}

// Steps hold a state's index, so the year that was searched is needed to look up the name. Every
// index must lie within its list; the traces with invented indices are checked through the call
// lines and status instead.
Lines stepsOf(const ElectionTrace& trace, const ElectionData& year) {
    Lines lines;
    for (std::size_t k = 0; k < trace.size(); ++k) {
        const ElectionStep& s = trace.step(k);
        // For a skip or a carry this is the number still needed after the choice, so it may fall
        // below zero: carrying Z with 5 electors when 3 are needed gives "carry -2".
        const std::string needed = std::to_string(s.needed);
        switch (s.kind) {
            case ElectionStep::Kind::Open:
                lines.push_back("open " + year.states[s.state].name + " " + needed);
                break;
            case ElectionStep::Kind::Skip:
                lines.push_back("skip " + needed);
                break;
            case ElectionStep::Kind::Carry:
                lines.push_back("carry " + needed);
                break;
            case ElectionStep::Kind::MemoHit:
                lines.push_back("memo " + year.states[s.state].name + " " + needed);
                break;
            // A close names no state, since it always belongs to the innermost open decision.
            case ElectionStep::Kind::Close:
                lines.push_back("close");
                break;
        }
    }
    return lines;
}

// X and Y have the same electors, so both ways of reaching Z with 3 needed meet
// in the memo. 6 of 11 electoral votes win; X and Z cost 6 + 3 popular votes.
const std::vector<State> kThreeStates = {{"X", 3, 10}, {"Y", 3, 20}, {"Z", 5, 4}};

// Skipping is tried before carrying at each state. No decision is opened once the votes are
// reached or the list has run out, so "carry -2" and "carry 1" are both followed by a close. Z
// with 3 needed is worked out after skipping X and carrying Y, then found in the memo after
// carrying X and skipping Y.
TEST(ElectionTrace, StepsOfAThreeStateYear) {
    const ElectionData year = yearOf(kThreeStates);
    ElectionTrace trace;
    const MinInfo result = minimumVotesToWin(year, &trace);
    // X needs 6 of its 10 popular votes and Z 3 of its 4, which wins 3 + 5 = 8 electoral votes for
    // 9 popular ones.
    EXPECT_EQ(result.popularVotesNeeded, 9);
    EXPECT_EQ(
        stepsOf(trace, year),
        (Lines{"open X 6", "skip 6",   "open Y 6", "skip 6",   "open Z 6", "skip 6", "carry 1",
               "close",    "carry 3",  "open Z 3", "skip 3",   "carry -2", "close",  "close",
               "carry 3",  "open Y 3", "skip 3",   "memo Z 3", "carry 0",  "close",  "close"}));
}

// Checks the picture at both routes to Z: step 10 opens it with Y carried, and step 18 is the memo
// hit with X carried. The hit opens no decision, so Y stays the innermost one and only the count
// of hits rises.
TEST(ElectionTrace, PictureCallStackAndStatusAtAStep) {
    const ElectionData year = yearOf(kThreeStates);
    ElectionTrace trace;
    minimumVotesToWin(year, &trace);
    struct Case {
        std::size_t step;
        // Positions in the year's list. They last only as long as their decisions are open, so at
        // step 21 none are left, unlike the stockpiles of a finished coverage search.
        std::vector<int> carried;
        Lines calls;
        std::string status;
    };
    const Case cases[] = {
        {1,
         {},
         {"decide X: 6 electoral votes needed"},
         "Step 1 of 21, 0 memo hits, 6 electoral votes needed, deciding X"},
        {10,
         {1},
         {"decide Z: 3 electoral votes needed",
          "decide Y: 6 electoral votes needed; trying: carry it",
          "decide X: 6 electoral votes needed; trying: leave it"},
         "Step 10 of 21, 0 memo hits, 3 electoral votes needed, deciding Z"},
        {18,
         {0},
         {"decide Y: 3 electoral votes needed; trying: leave it",
          "decide X: 6 electoral votes needed; trying: carry it"},
         "Step 18 of 21, 1 memo hit, 3 electoral votes needed, deciding Y"},
        {19,
         {0, 1},
         {"decide Y: 3 electoral votes needed; trying: carry it",
          "decide X: 6 electoral votes needed; trying: carry it"},
         "Step 19 of 21, 1 memo hit, 0 electoral votes needed, deciding Y"},
        {21, {}, {}, "Step 21 of 21, 1 memo hit, 0 electoral votes needed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const ElectionPicture picture = electionAfter(trace, c.step);
        EXPECT_EQ(carriedStates(picture), c.carried);
        EXPECT_EQ(electionCallLines(picture, year), c.calls);
        EXPECT_EQ(electionStatus(trace, picture, year, c.step), c.status);
    }
}

// The index of a step points into a different list by kind: patients for a push, doctors for
// placing and taking out. A pop or a cut prints no name, as it concerns the innermost call.
Lines stepsOf(const ScheduleTrace& trace, const Vector<Doctor>& doctors,
              const Vector<Patient>& patients) {
    Lines lines;
    for (std::size_t k = 0; k < trace.size(); ++k) {
        const ScheduleStep& s = trace.step(k);
        switch (s.kind) {
            case ScheduleStep::Kind::Push:
                lines.push_back("push " + patients[s.index].name);
                break;
            case ScheduleStep::Kind::Place:
                lines.push_back("place with " + doctors[s.index].name);
                break;
            case ScheduleStep::Kind::TakeOut:
                lines.push_back("take out of " + doctors[s.index].name);
                break;
            case ScheduleStep::Kind::Pop:
                lines.push_back("pop");
                break;
            case ScheduleStep::Kind::Cut:
                lines.push_back("cut");
                break;
        }
    }
    return lines;
}

// Placed from the last patient on: P3 with Dr. One leaves no doctor with the 4
// hours P1 needs, and so does P2 with Dr. One after P3 went to Dr. Two.
struct TwoDoctorDay {
    // Doctors and patients both add up to 7 hours, so a full schedule leaves no hour free. Only
    // One can take P1, which uses up all 4 of One's hours and forces P2 and P3 onto Two.
    Vector<Doctor> doctors{{"One", 4}, {"Two", 3}};
    Vector<Patient> patients{{"P1", 4}, {"P2", 2}, {"P3", 1}};
};

TEST(ScheduleTrace, StepsOfATwoDoctorDay) {
    const TwoDoctorDay day;
    ScheduleTrace trace;
    Schedule schedule;
    // An ASSERT, since the lists and steps below mean nothing without a schedule.
    ASSERT_TRUE(canScheduleEveryone(day.doctors, day.patients, schedule, &trace));
    EXPECT_EQ(listed(schedule.get("One")), "{P1}");
    EXPECT_EQ(listed(schedule.get("Two")), "{P2,P3}");
    // The first cut comes with 3 hours left for each doctor, the second with 2 each, both short of
    // the 4 that P1 needs. The three pops at the end have no taking out between them, because the
    // answer was found.
    EXPECT_EQ(stepsOf(trace, day.doctors, day.patients),
              (Lines{"push P3", "place with One", "cut", "take out of One", "place with Two",
                     "push P2", "place with One", "cut", "take out of One", "place with Two",
                     "push P1", "place with One", "pop", "pop", "pop"}));
}

TEST(ScheduleTrace, PictureCallStackAndStatusAtAStep) {
    const TwoDoctorDay day;
    ScheduleTrace trace;
    Schedule schedule;
    canScheduleEveryone(day.doctors, day.patients, schedule, &trace);
    struct Case {
        std::size_t step;
        // One column per doctor, in the order of the doctors, holding patient indices in the order
        // they were placed: {2, 1} is P3, then P2.
        std::vector<std::vector<int>> columns;
        // Innermost call first. A call goes on naming the last doctor it tried after the patient
        // is taken out: at step 9 P2 still reads "with One" although One's column is empty and the
        // count of placed patients has dropped to 1.
        Lines calls;
        std::string status;
    };
    const Case cases[] = {
        {1,
         {{}, {}},
         {"place P3 (1 hour): no doctor yet"},
         "Step 1 of 15, depth 1, placing P3, 0 patients placed"},
        {3,
         {{2}, {}},
         {"place P3 (1 hour): with One"},
         "Step 3 of 15, depth 1, placing P3, 1 patient placed, cut: the hours left cannot fit "
         "the rest"},
        {8,
         {{1}, {2}},
         {"place P2 (2 hours): with One", "place P3 (1 hour): with Two"},
         "Step 8 of 15, depth 2, placing P2, 2 patients placed, cut: the hours left cannot fit "
         "the rest"},
        {9,
         {{}, {2}},
         {"place P2 (2 hours): with One", "place P3 (1 hour): with Two"},
         "Step 9 of 15, depth 2, placing P2, 1 patient placed"},
        {15, {{0}, {2, 1}}, {}, "Step 15 of 15, depth 0, 3 patients placed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // The number of doctors is passed in so that a doctor without patients still gets an empty
        // column.
        const SchedulePicture picture = scheduleAfter(trace, day.doctors.size(), c.step);
        EXPECT_EQ(picture.columns, c.columns);
        EXPECT_EQ(scheduleCallLines(picture, day.doctors, day.patients), c.calls);
        EXPECT_EQ(scheduleStatus(trace, picture, day.patients, c.step), c.status);
    }
}

// Watching never changes an answer.
TEST(ElectionTrace, StepsOutOfOrderAreNamedNotApplied) {
    const ElectionData year = yearOf(kThreeStates);
    struct Case {
        const char* name;
        // Writes the steps by hand, with no search behind them. For choiceTried, true means
        // carrying the state and false leaving it.
        void (*report)(ElectionTrace&);
        Lines calls;
        std::string status;  // after every step
    };
    const Case cases[] = {
        {"a choice with no decision open",
         [](ElectionTrace& t) { t.choiceTried(true, 3); },
         {},
         "Step 1 of 1, 0 memo hits, 0 electoral votes needed, step 1: a choice tried with no "
         "state being decided"},
        {"a decision closed twice",
         [](ElectionTrace& t) {
             // The first close matches the open decision and the second finds none, so step 3 is
             // the fault. Y is opened after it and must not show up as being decided.
             t.decisionOpened(0, "X", 6);
             t.decisionClosed();
             t.decisionClosed();
             t.decisionOpened(1, "Y", 6);
         },
         {},
         "Step 4 of 4, 0 memo hits, 0 electoral votes needed, step 3: a decision closed with no "
         "state being decided"},
        {"a state with no place in the list",
         [](ElectionTrace& t) { t.decisionOpened(-1, "?", 6); },
         {},
         "Step 1 of 1, 0 memo hits, 0 electoral votes needed, step 1: a state opened that no "
         "year has, #-1"},
        // Past the year's list: not a fault of the order, but never read past it.
        {"a state past the end of the year's list",
         [](ElectionTrace& t) {
             // The year has three states, so index 7 has no name and is shown as "#7". Unlike -1,
             // it is accepted as a step, because the picture is built without the year's list.
             t.decisionOpened(7, "?", 6);
             t.choiceTried(false, 6);
         },
         {"decide state #7: 6 electoral votes needed; trying: leave it"},
         "Step 2 of 2, 0 memo hits, 6 electoral votes needed, deciding state #7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElectionTrace trace;
        c.report(trace);
        // Asking for trace.size() applies as many steps as the order allows, so a fault at any
        // position comes to light.
        const ElectionPicture picture = electionAfter(trace, trace.size());
        EXPECT_EQ(electionCallLines(picture, year), c.calls);
        EXPECT_EQ(electionStatus(trace, picture, year, trace.size()), c.status);
    }
}

TEST(ScheduleTrace, StepsOutOfOrderAreNamedNotApplied) {
    const TwoDoctorDay day;
    struct Case {
        const char* name;
        void (*report)(ScheduleTrace&);
        // Two columns are expected in every case, since the day has two doctors, even where the
        // steps name a doctor outside the list.
        std::vector<std::vector<int>> columns;
        Lines calls;
        std::string status;  // after every step
    };
    const Case cases[] = {
        {"taken out of an empty column",
         [](ScheduleTrace& t) { t.patientTakenOut(1); },
         {{}, {}},
         {},
         "Step 1 of 1, depth 0, 0 patients placed, step 1: a patient taken out of doctor #1's "
         "column, which is empty"},
        {"taken out of a doctor the day does not have",
         [](ScheduleTrace& t) { t.patientTakenOut(5); },
         {{}, {}},
         {},
         "Step 1 of 1, depth 0, 0 patients placed, step 1: a patient taken out of doctor #5's "
         "column, which is empty"},
        {"a doctor chosen with nobody on the stack",
         [](ScheduleTrace& t) { t.patientPlaced(0); },
         {{}, {}},
         {},
         "Step 1 of 1, depth 0, 0 patients placed, step 1: a doctor chosen with no patient being "
         "placed"},
        {"popped from an empty stack",
         [](ScheduleTrace& t) { t.patientPopped(); },
         {{}, {}},
         {},
         "Step 1 of 1, depth 0, 0 patients placed, step 1: a patient popped with no patient "
         "being placed"},
        {"a doctor past the end of the list",
         [](ScheduleTrace& t) {
             // Doctors are numbered from 0, so #2 is one past the end. P3's placing with One
             // stands, and P2 keeps its open call with "no doctor yet", because the refused step
             // changes nothing.
             t.patientPushed(2, 0);
             t.patientPlaced(0);
             t.patientPushed(1, 1);
             t.patientPlaced(2);
         },
         {{2}, {}},
         {"place P2 (2 hours): no doctor yet", "place P3 (1 hour): with One"},
         "Step 4 of 4, depth 2, placing P2, 1 patient placed, step 4: a patient placed with a "
         "doctor the test does not have, #2"},
        {"a patient past the end of the list",
         [](ScheduleTrace& t) {
             // The picture is given the number of doctors but not of patients, so 9 is kept in
             // Two's column. The call lines and the status do have the list, and print the number
             // where there is no name.
             t.patientPushed(9, 0);
             t.patientPlaced(1);
         },
         {{}, {9}},
         {"place patient #9: with Two"},
         "Step 2 of 2, depth 1, placing patient #9, 1 patient placed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScheduleTrace trace;
        c.report(trace);
        const SchedulePicture picture = scheduleAfter(trace, day.doctors.size(), trace.size());
        EXPECT_EQ(picture.columns, c.columns);
        EXPECT_EQ(scheduleCallLines(picture, day.doctors, day.patients), c.calls);
        EXPECT_EQ(scheduleStatus(trace, picture, day.patients, trace.size()), c.status);
    }
}

TEST(WatchedSearches, ShippedMapsAnswerAsUnwatched) {
    for (const auto& entry :
         std::filesystem::directory_iterator(testsupport::resPath("DisasterPlanning"))) {
        // Other kinds of files in the folder are left out.
        if (entry.path().extension() != ".dst") {
            continue;
        }
        const DisasterTest test = shippedMap(entry.path().filename().string());
        // Runs each map with the count its file gives and with one fewer. The result is not
        // compared with the file, only the plain run with the watched one.
        for (const int count : {test.solution, test.solution - 1}) {
            SCOPED_TRACE(entry.path().filename().string() + " with " + std::to_string(count));
            Set<std::string> plain;
            Set<std::string> watched;
            CoverageTrace trace;
            const bool plainReady = canBeMadeDisasterReady(test.network, count, plain);
            EXPECT_EQ(canBeMadeDisasterReady(test.network, count, watched, &trace), plainReady);
            EXPECT_EQ(listed(watched), listed(plain));
            // Ties the trace to the answer: what still stands after the last step must be as many
            // stockpiles as were returned. A placing or a taking back that went unreported would
            // show up here.
            EXPECT_EQ(coverageAfter(trace, trace.size()).stockpiles.size(),
                      static_cast<std::size_t>(watched.size()));
        }
    }
}

// The searches the drivers run tell the console when they run long: with the
// notice due at once, a search of grid.dst prints it once on standard output,
// before its answer comes back unchanged; with the usual delay it prints nothing.
TEST(WatchedSearches, ASearchPastItsTimeSaysOnceThatItIsStillRunning) {
    const DisasterTest grid = shippedMap("grid.dst");
    for (const bool late : {true, false}) {
        SCOPED_TRACE(late ? "due at once" : "the usual delay");
        // A delay of 0 seconds makes the notice due from the start. The other pass relies on the
        // search of the grid finishing before the usual delay is over.
        WatchedCoverage watched(grid, late ? std::chrono::seconds(0) : SlowSearchNotice::kAfter);
        std::ostringstream out;
        // Sends what the search prints on std::cout into a string and keeps the old buffer for
        // putting back.
        std::streambuf* const console = std::cout.rdbuf(out.rdbuf());
        Set<std::string> found;
        const bool ready = watched.search(4, found);
        // Has to come before out is destroyed at the end of this pass; std::cout would otherwise
        // go on using a buffer that no longer exists.
        std::cout.rdbuf(console);
        EXPECT_TRUE(ready);
        EXPECT_EQ(found.size(), 4);
        // Compares the whole output, so a second notice or any other text fails the test too.
        EXPECT_EQ(out.str(),
                  late ? "  The search is still running; some counts take minutes...\n" : "");
    }
}

TEST(WatchedSearches, ElectionYearsAnswerAsUnwatched) {
    const std::string oldDir = getCurrentDirectory();
    // The loader is given only the year and a flag, no folder, so the resource folder is made the
    // current one for the whole loop.
    setCurrentDirectory(CVL_RES_DIR);
    for (int year = 1828; year <= 2016; year += 4) {
        for (const bool simplified : {false, true}) {
            SCOPED_TRACE(std::to_string(year) + (simplified ? " simplified" : " all states"));
            const ElectionData data = loadElectionData(year, simplified);
            ElectionTrace trace;
            const MinInfo plain = minimumVotesToWin(data);
            const MinInfo watched = minimumVotesToWin(data, &trace);
            EXPECT_EQ(watched.popularVotesNeeded, plain.popularVotesNeeded);
            EXPECT_EQ(watched.statesUsed.size(), plain.statesUsed.size());
            // The size check above does not end the test, so the loop stops at the shorter list
            // and never reads past either one.
            for (int i = 0; i < plain.statesUsed.size() && i < watched.statesUsed.size(); ++i) {
                EXPECT_EQ(watched.statesUsed[i].name, plain.statesUsed[i].name);
            }
            // Equal answers would prove little if the watched run had recorded nothing.
            EXPECT_GT(trace.size(), 0u);
        }
    }
    // The current directory belongs to the whole process, so it is put back for the tests that run
    // after this one. The checks in the loop are all EXPECTs, so a failed one does not skip this
    // line.
    setCurrentDirectory(oldDir);
}

TEST(WatchedSearches, DoctorFilesAnswerAsUnwatched) {
    for (const auto& entry :
         std::filesystem::directory_iterator(testsupport::resPath("DoctorsWithoutOrders"))) {
        // Names the file in any failure message, as the order in which the folder is read is not
        // fixed.
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path());
        const DoctorTest test = loadDoctorTest(in);
        Schedule plain;
        Schedule watched;
        ScheduleTrace trace;
        const bool plainAnswer = canScheduleEveryone(test.doctors, test.patients, plain);
        EXPECT_EQ(canScheduleEveryone(test.doctors, test.patients, watched, &trace), plainAnswer);
        // Compared whether or not everyone could be scheduled, so a failed watched search must
        // leave the same schedule behind as a plain one.
        EXPECT_TRUE(watched == plain);
    }
}

}  // namespace
