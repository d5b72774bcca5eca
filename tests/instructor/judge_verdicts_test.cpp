// Answers judged by their validity: every valid schedule, set and choice of states
// passes, and each kind of wrong answer is named in words a student reads.
#include <gtest/gtest.h>

#include "election/mininfo.h"
#include "judge/safetext.h"
#include "judge/verdicts.h"

namespace {

// The pairs stay in a vector, not a map, so a test can name one doctor twice, as the case where
// Dr. Ash appears twice needs.
SolverAnswer schedule(bool yes, std::vector<std::pair<std::string, std::vector<std::string>>> s) {
    SolverAnswer answer;
    answer.problem = AnswerProblem::Doctors;
    answer.yes = yes;
    answer.schedule = std::move(s);
    return answer;
}

// Ash has 3 free hours, Lee 8; Bo needs 2, Cy 3, Di 5.
DoctorTest clinic(bool answer) {
    // The stored answer is whatever the caller passes, not worked out from the hours. Di fits only
    // with Lee, and Lee cannot take all 10 hours, so a full schedule gives Ash either Bo or Cy.
    DoctorTest test;
    test.doctors = {{"Dr. Ash", 3}, {"Dr. Lee", 8}};
    test.patients = {{"Bo", 2}, {"Cy", 3}, {"Di", 5}};
    test.answer = answer;
    return test;
}

}  // namespace

TEST(DoctorsVerdict, EveryValidScheduleOfAYesPasses) {
    const DoctorTest test = clinic(true);
    // Two different valid schedules, one leaving a doctor with no patient.
    EXPECT_EQ(doctorsVerdict(test, schedule(true, {{"Dr. Ash", {"Cy"}}, {"Dr. Lee", {"Bo", "Di"}}})),
              "");
    EXPECT_EQ(doctorsVerdict(test, schedule(true, {{"Dr. Ash", {"Bo"}}, {"Dr. Lee", {"Cy", "Di"}}})),
              "");
}

TEST(DoctorsVerdict, EachWayAScheduleIsWrongIsNamed) {
    const DoctorTest test = clinic(true);
    // One message is expected per answer even where several apply, so these rows also fix which
    // comes first. Bo placed twice also puts Lee at 2 + 3 + 5 = 10 hours of 8, and the Dr. Who row
    // leaves Cy and Di out, yet the repeated and the unknown name are what gets reported.
    const struct {
        SolverAnswer answer;
        std::string expected;
    } cases[] = {
        {schedule(true, {{"Dr. Ash", {"Bo"}}, {"Dr. Lee", {"Bo", "Cy", "Di"}}}),
         "Bo is scheduled twice"},
        {schedule(true, {{"Dr. Ash", {"Bo", "Cy"}}, {"Dr. Lee", {"Di"}}}),
         "Dr. Ash sees 5 hours of patients but has 3 free"},
        {schedule(true, {{"Dr. Ash", {"Cy"}}, {"Dr. Lee", {"Bo"}}}), "Di is not scheduled"},
        {schedule(true, {{"Dr. Who", {"Bo"}}}), "Dr. Who is not a doctor in the file"},
        {schedule(true, {{"Dr. Ash", {"Ed"}}}), "Ed is not a patient in the file"},
        {schedule(true, {{"Dr. Ash", {"Cy"}}, {"Dr. Ash", {"Bo"}}}),
         "Dr. Ash appears twice in the schedule"},
        {schedule(false, {}), "your answer is no, but every patient can be seen"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(doctorsVerdict(test, c.answer), c.expected);
    }
}

// The test's stored answer is taken as it stands, so even a schedule that fits gets the plain
// message. An empty schedule adds its own flaw, naming Bo, the first patient in the list.
TEST(DoctorsVerdict, AYesWhereNoScheduleExistsIsWrongWithWhatIsWrongInIt) {
    const DoctorTest test = clinic(false);
    EXPECT_EQ(doctorsVerdict(test, schedule(false, {})), "");
    EXPECT_EQ(doctorsVerdict(test, schedule(true, {{"Dr. Ash", {"Cy"}}, {"Dr. Lee", {"Bo", "Di"}}})),
              "your answer is yes, but no schedule sees every patient");
    EXPECT_EQ(doctorsVerdict(test, schedule(true, {})),
              "your answer is yes, but no schedule sees every patient (in yours, Bo is not "
              "scheduled)");
}

TEST(DoctorsVerdict, APatientNamedTwiceInTheFileIsPlacedTwiceWithEachOnesHours) {
    DoctorTest test;
    test.doctors = {{"A", 2}, {"B", 5}};
    test.patients = {{"Bo", 2}, {"Bo", 5}};
    test.answer = true;
    // An answer holds just names, so the verdict has to match each Bo to a doctor with room: the
    // 2-hour one to A, the 5-hour one to B. Counting 5 hours for both would overbook A.
    EXPECT_EQ(doctorsVerdict(test, schedule(true, {{"A", {"Bo"}}, {"B", {"Bo"}}})), "");
    EXPECT_EQ(doctorsVerdict(test, schedule(true, {{"A", {"Bo"}}})), "Bo is not scheduled");
}

namespace {

// A - B - C in a line, D alone: the fewest is 2 ({B, D}).
Map<std::string, Set<std::string>> lineAndIsland() {
    Map<std::string, Set<std::string>> network;
    network["A"] = {"B"};
    network["B"] = {"A", "C"};
    network["C"] = {"B"};
    // D needs its own empty entry: no other city lists it as a neighbour, so it would otherwise
    // not be on the map.
    network["D"] = {};
    return network;
}

SolverAnswer cover(int count, bool yes, std::vector<std::string> cities) {
    SolverAnswer answer;
    answer.problem = AnswerProblem::Disaster;
    answer.count = count;
    answer.yes = yes;
    answer.cities = std::move(cities);
    return answer;
}

}  // namespace

TEST(CoverVerdict, AtTheMinimumAnyCoveringSetPassesAndBelowItOnlyNo) {
    const auto network = lineAndIsland();
    EXPECT_EQ(coverVerdict(network, 2, cover(2, true, {"B", "D"})), "");
    EXPECT_EQ(coverVerdict(network, 2, cover(3, true, {"A", "C", "D"})), "");
    EXPECT_EQ(coverVerdict(network, 2, cover(1, false, {})), "");
    // The set is held against the count in the answer, and that count against the minimum of 2.
    // {A, C, D} covers everything and fails by size alone; {B, B} also misses D, but the repeat is
    // what gets named.
    const struct {
        SolverAnswer answer;
        std::string expected;
    } cases[] = {
        {cover(2, true, {"A", "D"}), "C is not covered by {A, D}"},
        {cover(2, true, {"A", "C", "D"}), "your set has 3 cities, more than the 2 allowed"},
        {cover(2, true, {"B", "Z"}), "Z is not a city of the map"},
        {cover(2, true, {"B", "B"}), "B is named twice"},
        {cover(2, false, {}), "your answer is no, but 2 cities can cover the map"},
        {cover(1, true, {"B"}),
         "your answer is yes with 1 city, but the fewest that cover the map is 2 (D is not "
         "covered by {B})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(coverVerdict(network, 2, c.answer), c.expected);
    }
}

TEST(CoverVerdict, ALongSetIsShownInPart) {
    EXPECT_EQ(namesInBraces({"c", "a", "b"}), "{a, b, c}");
    // Names are sorted before the cut, so a limit of 2 shows a and b whatever order came in, and
    // the other 5 - 2 = 3 are counted.
    EXPECT_EQ(namesInBraces({"e", "d", "c", "b", "a"}, 2), "{a, b, ... 3 more}");
}

namespace {

// Electors 3 + 4 + 5 = 12, so a majority is 7 or more. Carrying A and B (3 + 4)
// costs 2/2+1 + 10/2+1 = 2 + 6 = 8, the fewest; A and C cost 2 + 11 = 13, B and C
// 6 + 11 = 17.
ElectionData year() {
    ElectionData data;
    data.states = {{"A", 3, 2}, {"B", 4, 10}, {"C", 5, 20}};
    data.year = 2001;
    return data;
}

SolverAnswer votes(long long needed, std::vector<std::string> states) {
    SolverAnswer answer;
    answer.problem = AnswerProblem::Election;
    answer.votes = needed;
    answer.states = std::move(states);
    return answer;
}

}  // namespace

TEST(ElectionVerdict, TheFewestVotesWithStatesThatCarryThemPass) {
    EXPECT_EQ(electionVerdict(year(), 8, votes(8, {"B", "A"})), "");
    // {A, C} at 13 has a majority, 8 of 12, and its cost is right, but 13 is not the fewest. {A}
    // costs 2 rather than 8, yet the missing majority is reported before the cost.
    const struct {
        SolverAnswer answer;
        std::string expected;
    } cases[] = {
        {votes(13, {"A", "C"}), "your answer 13 votes, the fewest is 8 votes"},
        {votes(8, {"A", "C"}), "the states you carry cost 13 votes, not the 8 votes you answer"},
        {votes(8, {"A"}), "the states you carry have 3 of 12 electoral votes, not a majority"},
        {votes(8, {"B"}), "the states you carry have 4 of 12 electoral votes, not a majority"},
        {votes(8, {"A", "B", "Z"}), "Z is not a state of the year"},
        {votes(8, {"A", "A", "B"}), "A is carried twice"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(electionVerdict(year(), 8, c.answer), c.expected);
    }
}

TEST(ElectionVerdict, ExactlyHalfTheElectorsIsNotAMajority) {
    ElectionData tied;
    tied.states = {{"East", 6, 10}, {"West", 6, 30}};
    // East alone: 6 of 12 at 6 votes; both: 12 of 12 at 6 + 16 = 22.
    EXPECT_EQ(electionVerdict(tied, 22, votes(6, {"East"})),
              "your answer 6 votes, the fewest is 22 votes");
    // Passing 6 as the fewest makes the totals agree, so the verdict gets as far as the states and
    // has to reject 6 of 12; accepting half or more would let it through.
    EXPECT_EQ(electionVerdict(tied, 6, votes(6, {"East"})),
              "the states you carry have 6 of 12 electoral votes, not a majority");
}

TEST(ElectionVerdict, ImpossibleIsAWordAndLargeVotesHaveCommas) {
    SolverAnswer never;
    never.problem = AnswerProblem::Election;
    never.impossible = true;
    EXPECT_EQ(electionVerdict(year(), 8, never), "your answer impossible, the fewest is 8 votes");
    EXPECT_EQ(electionVerdict(year(), MinInfo::kImpossible, never), "");
    // kImpossible takes the place of a vote count, so the message must turn it into a word instead
    // of printing it as a number.
    EXPECT_EQ(electionVerdict(year(), MinInfo::kImpossible, votes(8, {"A", "B"})),
              "your answer 8 votes, the fewest is impossible");
    EXPECT_EQ(electionVerdict(year(), 1234567, votes(8, {"A", "B"})),
              "your answer 8 votes, the fewest is 1,234,567 votes");
}

// Each rejected byte becomes its own U+FFFD (EF BF BD): one for E9, which no continuation byte
// follows, two for C0 AF and three for ED A0 80.
TEST(SafeText, AnyBytesBecomeValidUtf8AndACapCutsAtACharacter) {
    // Latin-1 "é", a lone continuation byte, an overlong slash, a surrogate, a NUL.
    EXPECT_EQ(validUtf8("caf\xE9 \x80 \xC0\xAF \xED\xA0\x80 a"),
              "caf\xEF\xBF\xBD \xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD "
              "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD a");
    // The length 12 is given because a string built from the literal alone would end at the NUL.
    // The NUL and the escape byte are dropped, while tab and newline stay.
    EXPECT_EQ(validUtf8(std::string("a\0b\x1b[31mc\td\n", 12)), "ab[31mc\td\n");
    EXPECT_EQ(validUtf8("Bogot\xC3\xA1 \xF0\x9F\x98\x80"), "Bogot\xC3\xA1 \xF0\x9F\x98\x80");
    // "é" is two bytes: a cap of 4 on "abcé" keeps "abc".
    EXPECT_EQ(cappedText("abc\xC3\xA9xyz", 4), "abc ... (5 bytes cut)");
    EXPECT_EQ(oneLineText("a\tb\r\nc", 100), "a b  c");
    EXPECT_EQ(jsonString("say \"hi\"\\\n\x01"), "\"say \\\"hi\\\"\\\\\\n\\u0001\"");
}
