/*
 * Tests the random-case generator, the check that runs a judge over its cases, and the report a
 * student gets. Generated text is read back by the program's own loaders and its stated answer
 * compared with an independent calculation. A judge wraps a solver and returns an empty string for
 * a pass or the problem in words, so right and deliberately wrong solvers go through the same
 * check. A wrong solver must be caught and its case shrunk; the smallest case must then fail again
 * for that solver and, in the solver tests, pass for the right one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "disaster/disastersolver.h"
#include "disaster/disastertest.h"
#include "doctors/doctortestloader.h"
#include "doctors/scheduler.h"
#include "election/electiondata.h"
#include "election/minimumvotes.h"
#include "judge/randomcasegen.h"
#include "judge/randomcheck.h"
#include "judge/randomcheckreport.h"
#include "schedulingreference.h"
#include "solvercheck/answercheck.h"

namespace {

using Network = Map<std::string, Set<std::string>>;

// Parses the case's text from memory with the loader used for test files, so a case that is not
// valid in the file format shows up here without a file being written.
DoctorTest loadDoctors(const RandomCase& randomCase) {
    std::istringstream in(randomCase.text);
    return loadDoctorTest(in, randomCase.fileName);
}

DisasterTest loadMap(const RandomCase& randomCase) {
    std::istringstream in(randomCase.text);
    return loadDisasterTest(in, randomCase.fileName);
}

int yearOf(const RandomCase& randomCase) {
    // stoi reads the leading digits and stops at the dot, so "2001.csv" gives 2001. A name that
    // does not start with a number would throw.
    return std::stoi(randomCase.fileName);
}

ElectionData loadYear(const RandomCase& randomCase, bool simplified = false) {
    std::istringstream in(randomCase.text);
    return parseElectionData(in, yearOf(randomCase), simplified, randomCase.fileName);
}

// ---- judges over solvers in this process, as the real judge does over a program ----

using DoctorsSolver = std::function<bool(const Vector<Doctor>&, const Vector<Patient>&, Schedule&)>;
using CoverSolver = std::function<bool(const Network&, int, Set<std::string>&)>;
using VotesSolver = std::function<MinInfo(const ElectionData&)>;

// Compares the yes or no with the file's answer first, and looks at the schedule only after a
// correct yes. After a correct no, whatever the solver left in the schedule is ignored.
JudgeCase judgeDoctors(const DoctorsSolver& solve) {
    // The solver is captured by value because the judge is called after this function has returned
    // and its argument may be gone.
    return [solve](const RandomCase& randomCase) -> std::string {
        const DoctorTest test = loadDoctors(randomCase);
        Schedule schedule;
        const bool yes = solve(test.doctors, test.patients, schedule);
        if (yes != test.answer) {
            return yes ? "says everyone can be seen; they cannot"
                       : "says not everyone can be seen; they can";
        }
        return yes ? scheduleProblem(test, schedule) : "";
    };
}

// The file's minimum must suffice with a cover, and one fewer must not.
JudgeCase judgeMap(const CoverSolver& solve) {
    // The order gives the clearest message: first whether the minimum is accepted, then whether
    // the stockpiles returned are a real cover, then whether one fewer is refused.
    return [solve](const RandomCase& randomCase) -> std::string {
        const DisasterTest test = loadMap(randomCase);
        const int minimum = test.solution;
        Set<std::string> stockpiles;
        if (!solve(test.network, minimum, stockpiles)) {
            return "says " + std::to_string(minimum) + " stockpiles cannot cover the map";
        }
        const std::string problem = coverProblem(test.network, minimum, stockpiles);
        if (!problem.empty()) {
            return problem;
        }
        // A new set, so that stockpiles from the first call cannot help the second.
        Set<std::string> fewer;
        // A map whose minimum is 0 has no smaller count to try, and the test on `minimum` keeps -1
        // from being asked for.
        if (minimum > 0 && solve(test.network, minimum - 1, fewer)) {
            return "says " + std::to_string(minimum - 1) + " stockpiles cover the map";
        }
        return "";
    };
}

// Checks the number of votes before the states listed, so a wrong total is reported as such and
// carriedProblem sees only results with the right total.
JudgeCase judgeYear(const VotesSolver& solve) {
    return [solve](const RandomCase& randomCase) -> std::string {
        const ElectionData data = loadYear(randomCase);
        const MinInfo result = solve(data);
        if (result.popularVotesNeeded != data.expectedMinimum) {
            return "answers " + std::to_string(result.popularVotesNeeded) +
                   " votes; the fewest that win are " + std::to_string(data.expectedMinimum);
        }
        return carriedProblem(data, result);
    };
}

// The lambda picks the form without an observer; the name alone stands for more than one function
// and could not be stored in a std::function.
const DoctorsSolver kScheduler = [](const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                                    Schedule& schedule) {
    return canScheduleEveryone(doctors, patients, schedule);
};
const CoverSolver kCoverer = [](const Network& network, int count, Set<std::string>& stockpiles) {
    return canBeMadeDisasterReady(network, count, stockpiles);
};
const VotesSolver kMinimum = [](const ElectionData& data) { return minimumVotesToWin(data); };

// ---- students' mistakes ------------------------------------------------------------

// After a failed branch the patient stays on the doctor's list.
bool scheduleKeepingPatients(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                             Schedule& schedule) {
    // Patients are taken from the end of the list. With none left the schedule is complete, which
    // also makes an empty case a yes.
    if (patients.isEmpty()) {
        return true;
    }
    const Patient patient = patients[patients.size() - 1];
    // Each call has its own copy of the hours, so changes made further down do not reach this
    // level.
    Vector<Doctor> left = doctors;
    for (int i = 0; i < left.size(); ++i) {
        if (left[i].hoursFree >= patient.hoursNeeded) {
            left[i].hoursFree -= patient.hoursNeeded;
            schedule[left[i].name].add(patient.name);
            if (scheduleKeepingPatients(left, patients.subList(0, patients.size() - 1), schedule)) {
                return true;
            }
            // The hours do come back, so the yes or no stays right and only the schedule is wrong.
            // With Ash 2, Birch 1, Ann 2 and Bo 1, Bo fails with Ash and moves to Birch, yet ends
            // up on both lists.
            left[i].hoursFree += patient.hoursNeeded;
        }
    }
    return false;
}

// After a failed branch the doctor's hours stay reduced.
bool scheduleKeepingHours(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                          Schedule& schedule) {
    if (patients.isEmpty()) {
        return true;
    }
    const Patient patient = patients[patients.size() - 1];
    // The copy limits the mistake to this level: a doctor's lost hours are missing for the later
    // doctors tried in this loop, not for the caller.
    Vector<Doctor> left = doctors;
    for (int i = 0; i < left.size(); ++i) {
        if (left[i].hoursFree >= patient.hoursNeeded) {
            left[i].hoursFree -= patient.hoursNeeded;
            schedule[left[i].name].add(patient.name);
            if (scheduleKeepingHours(left, patients.subList(0, patients.size() - 1), schedule)) {
                return true;
            }
            // Only the name is taken back. With Ash 2, Birch 1, Ann 2 and Bo 1, Ash stays at 1
            // after Bo's failed try. Once Bo is with Birch, Ann finds no one with 2 hours, and the
            // answer is a wrong no.
            schedule[left[i].name].remove(patient.name);
        }
    }
    return false;
}

// Covers the first uncovered city only by a stockpile in the city itself.
bool coverEachCityItself(const Network& network, int allowed, Set<std::string>& stockpiles,
                         const Set<std::string>& uncovered) {
    if (uncovered.isEmpty()) {
        return true;
    }
    if (allowed <= 0) {
        return false;
    }
    // There is a single choice at each level and so no real search: the function says no as soon
    // as this one sequence of cities needs more than `allowed`.
    const std::string target = uncovered.first();
    stockpiles.add(target);
    // A stockpile covers its own city and the neighbours, so both are taken out of what is left to
    // cover.
    const Set<std::string> left = uncovered - target - network.get(target);
    if (coverEachCityItself(network, allowed - 1, stockpiles, left)) {
        return true;
    }
    stockpiles.remove(target);
    return false;
}

bool coverCitiesThemselves(const Network& network, int count, Set<std::string>& stockpiles) {
    Set<std::string> all;
    for (const std::string& city : network) {
        all.add(city);
    }
    return coverEachCityItself(network, count, stockpiles, all);
}

// Pays a state's every popular vote to carry it, not half of them plus one.
MinInfo carryPayingAllVotes(const ElectionData& data, int needed, int first) {
    // Tested before the end of the states, because reaching the goal with the very last state is a
    // win and not an impossible case.
    if (needed <= 0) {
        return MinInfo{};
    }
    if (first == data.states.size()) {
        return MinInfo{MinInfo::kImpossible, {}};
    }
    // Nothing is remembered between calls, so the work can double with each state. For ten states
    // that is at most about two thousand calls, which is fine for cases this small.
    const MinInfo skip = carryPayingAllVotes(data, needed, first + 1);
    const State& state = data.states[first];
    MinInfo carry = carryPayingAllVotes(data, needed - state.electoralVotes, first + 1);
    // Has to come before the addition below, or votes would be added to the marker for
    // "impossible" and the result would pass for a real total.
    if (carry.popularVotesNeeded == MinInfo::kImpossible) {
        return skip;
    }
    // The mistake shows only for some states. With 1 or 2 votes, half plus one equals the full
    // count; with 0 votes it is 1 against 0, and with 3 votes it is 2 against 3.
    carry.popularVotesNeeded += state.popularVotes;
    carry.statesUsed.add(state);
    return carry.popularVotesNeeded < skip.popularVotesNeeded ? carry : skip;
}

MinInfo winPayingAllVotes(const ElectionData& data) {
    // Half the electors, rounded down, plus one: 3 electors need 2, and 4 need 3.
    return carryPayingAllVotes(data, static_cast<int>(totalElectoralVotes(data.states) / 2 + 1), 0);
}

// Each mistake is checked under this many seeds (0, 1, ...): the smallest case must
// come out small whatever the seed, not for one lucky seed.
const std::uint64_t kSeeds = 100;

// ---- the cases themselves ------------------------------------------------------------

// A judge that passes every case and keeps them.
JudgeCase recording(std::vector<RandomCase>& seen) {
    // Holds a reference to `seen`, so the vector must outlive the judge. The empty string means a
    // pass, so nothing is shrunk and the vector gets just the generated cases, in order.
    return [&seen](const RandomCase& randomCase) {
        seen.push_back(randomCase);
        return std::string();
    };
}

// Gets the generator's output by way of the check itself, so the tests below look at the very
// cases a solver would be judged on.
std::vector<RandomCase> casesOf(AnswerProblem problem, std::uint64_t seed, int count = 100) {
    std::vector<RandomCase> seen;
    const RandomCheck check = checkRandomCases(problem, seed, count, recording(seen));
    EXPECT_TRUE(check.passed);
    return seen;
}

// Fewest stockpiles by trying every set of cities, smallest first.
int fewestStockpilesByEnumeration(const Network& network) {
    std::vector<std::string> cities(network.begin(), network.end());
    const int n = static_cast<int>(cities.size());
    // Stockpiles in all n cities cover the map, so n is a valid upper bound to start from.
    int best = n;
    // Bit i of the mask stands for a stockpile in city i; ten cities make 1024 masks. They go up
    // by number and not by size (3 is two cities, 4 is one), so the minimum is kept over the full
    // range.
    for (unsigned mask = 0; mask < (1u << n); ++mask) {
        std::set<std::string> covered;
        for (int i = 0; i < n; ++i) {
            if (mask & (1u << i)) {
                covered.insert(cities[i]);
                for (const std::string& neighbour : network.get(cities[i])) {
                    covered.insert(neighbour);
                }
            }
        }
        // `covered` is a set, so a city reached from two stockpiles counts once and the size can
        // be compared with n.
        if (static_cast<int>(covered.size()) == n) {
            best = std::min(best, __builtin_popcount(mask));
        }
    }
    return best;
}

// Fewest votes by trying every set of states.
long long fewestVotesByEnumeration(const Vector<State>& states) {
    const int n = states.size();
    long long electors = 0;
    for (const State& state : states) {
        electors += state.electoralVotes;
    }
    // Replaced as soon as one set of states wins. With at least one elector, the set of all states
    // does.
    long long best = LLONG_MAX;
    for (unsigned mask = 0; mask < (1u << n); ++mask) {
        long long won = 0;
        long long cost = 0;
        for (int i = 0; i < n; ++i) {
            if (mask & (1u << i)) {
                won += states[i].electoralVotes;
                // Winning a state takes more than half its votes: 0 votes cost 1, 3 cost 2 and 4
                // cost 3.
                cost += states[i].popularVotes / 2 + 1;
            }
        }
        // A strict majority without division: with 4 electors, 2 won gives 4 > 4, which is not
        // enough, and 3 won gives 6 > 4.
        if (2 * won > electors) {
            best = std::min(best, cost);
        }
    }
    return best;
}

// The seed is fixed, so the test sees the same 100 cases on each run and the checks on variety at
// the end do not depend on luck.
TEST(RandomCases, DoctorsFilesAreSmallValidAndCarryTheRightAnswer) {
    const std::vector<RandomCase> cases = casesOf(AnswerProblem::Doctors, 7);
    ASSERT_EQ(cases.size(), 100u);
    std::set<bool> answers;
    std::set<int> patientCounts;
    for (const RandomCase& randomCase : cases) {
        SCOPED_TRACE(randomCase.text);
        EXPECT_EQ(randomCase.fileName, "random-doctors.dwo");
        const DoctorTest test = loadDoctors(randomCase);
        EXPECT_GE(test.doctors.size(), 1);
        EXPECT_LE(test.doctors.size(), 4);
        EXPECT_LE(test.patients.size(), 7);
        std::set<std::string> names;
        std::vector<int> freeHours;
        std::vector<int> needs;
        int allNeeded = 0;
        // Patients have to be read before doctors, because the bound on a doctor's free hours uses
        // the finished sum of the hours needed.
        for (const Patient& patient : test.patients) {
            names.insert(patient.name);
            needs.push_back(patient.hoursNeeded);
            allNeeded += patient.hoursNeeded;
            EXPECT_GE(patient.hoursNeeded, 1);
            EXPECT_LE(patient.hoursNeeded, 6);
        }
        for (const Doctor& doctor : test.doctors) {
            names.insert(doctor.name);
            freeHours.push_back(doctor.hoursFree);
            EXPECT_GE(doctor.hoursFree, 0);
            EXPECT_LE(doctor.hoursFree, allNeeded + 1);
        }
        // The set drops repeats, so equal sizes mean that no name is used twice, not even by a
        // doctor and a patient.
        EXPECT_EQ(static_cast<int>(names.size()), test.doctors.size() + test.patients.size());
        // The stated answer is compared with a separate reference and not with the solver under
        // test, so an error the two share cannot hide.
        EXPECT_EQ(test.answer, schedulingreference::everyoneFits(freeHours, needs));
        answers.insert(test.answer);
        patientCounts.insert(test.patients.size());
    }
    EXPECT_EQ(answers.size(), 2u) << "both answers should come up";
    EXPECT_GE(patientCounts.size(), 5u) << "the patients' number should vary";
}

TEST(RandomCases, MapsAreSmallTwoWayAndCarryTheirMinimum) {
    const std::vector<RandomCase> cases = casesOf(AnswerProblem::Disaster, 7);
    ASSERT_EQ(cases.size(), 100u);
    std::set<int> minima;
    std::set<int> cityCounts;
    for (const RandomCase& randomCase : cases) {
        SCOPED_TRACE(randomCase.text);
        EXPECT_EQ(randomCase.fileName, "random-map.dst");
        const DisasterTest test = loadMap(randomCase);
        // The upper bound of ten also matters to this test: the enumeration below tries two to the
        // power of the number of cities.
        EXPECT_GE(test.network.size(), 1);
        EXPECT_LE(test.network.size(), 10);
        for (const std::string& city : test.network) {
            EXPECT_FALSE(test.network.get(city).contains(city)) << city << " joined to itself";
        }
        EXPECT_EQ(test.solution, fewestStockpilesByEnumeration(test.network));
        // Collected over the cases and checked after the loop: a generator that kept to one kind
        // of map would satisfy each check above but fail those.
        minima.insert(test.solution);
        cityCounts.insert(test.network.size());
    }
    EXPECT_GE(minima.size(), 3u) << "the minimum should vary";
    EXPECT_GE(cityCounts.size(), 6u) << "the cities' number should vary";
}

TEST(RandomCases, YearsAreSmallAndTheirHeaderHoldsBothMinima) {
    const std::vector<RandomCase> cases = casesOf(AnswerProblem::Election, 7);
    ASSERT_EQ(cases.size(), 100u);
    std::set<int> stateCounts;
    for (const RandomCase& randomCase : cases) {
        SCOPED_TRACE(randomCase.text);
        EXPECT_EQ(randomCase.fileName, "2001.csv");
        // Loaded with the default, simplified off; the last check in the loop loads the same text
        // again with it on.
        const ElectionData data = loadYear(randomCase);
        EXPECT_GE(data.states.size(), 3);
        EXPECT_LE(data.states.size(), 10);
        std::set<std::string> names;
        for (const State& state : data.states) {
            names.insert(state.name);
            EXPECT_GE(state.electoralVotes, 1);
            EXPECT_LE(state.electoralVotes, 9);
            EXPECT_GE(state.popularVotes, 0);
            EXPECT_LE(state.popularVotes, 99);
        }
        // Equal sizes mean that no two states share a name.
        EXPECT_EQ(static_cast<int>(names.size()), data.states.size());
        EXPECT_EQ(data.expectedMinimum, fewestVotesByEnumeration(data.states));
        // At most ten states: the first ten are all of them, so both minima agree.
        EXPECT_EQ(loadYear(randomCase, true).expectedMinimum, data.expectedMinimum);
        stateCounts.insert(data.states.size());
    }
    EXPECT_GE(stateCounts.size(), 5u) << "the states' number should vary";
}

// A student is given the seed, so it must be enough to bring the same cases back.
TEST(RandomCases, TheSameSeedGivesTheSameCasesAndAnotherSeedOthers) {
    for (const AnswerProblem problem :
         {AnswerProblem::Doctors, AnswerProblem::Disaster, AnswerProblem::Election}) {
        std::vector<std::string> first;
        std::vector<std::string> again;
        std::vector<std::string> other;
        for (const RandomCase& c : casesOf(problem, 99, 40)) {
            first.push_back(c.text);
        }
        for (const RandomCase& c : casesOf(problem, 99, 40)) {
            again.push_back(c.text);
        }
        for (const RandomCase& c : casesOf(problem, 100, 40)) {
            other.push_back(c.text);
        }
        EXPECT_EQ(first, again);
        // Compares the whole lists: two seeds may share some cases, as small ones easily repeat,
        // but not the full sequence of 40.
        EXPECT_NE(first, other);
    }
}

// ---- checks of solvers ---------------------------------------------------------------

TEST(RandomCheck, TheProgramsSolversPassEveryCaseAsked) {
    struct Case {
        AnswerProblem problem;
        JudgeCase judge;
    };
    const std::vector<Case> cases = {{AnswerProblem::Doctors, judgeDoctors(kScheduler)},
                                     {AnswerProblem::Disaster, judgeMap(kCoverer)},
                                     {AnswerProblem::Election, judgeYear(kMinimum)}};
    for (const Case& c : cases) {
        // From a single case up to 100, to show that casesRun follows the number asked for when
        // nothing fails.
        for (const int asked : {1, 37, 100}) {
            const RandomCheck check = checkRandomCases(c.problem, 5, asked, c.judge);
            EXPECT_TRUE(check.passed) << check.failure << "\n" << check.smallest.text;
            EXPECT_EQ(check.casesRun, asked);
            EXPECT_EQ(check.seed, 5u);
        }
    }
}

// Asking for 500 gives 100 by default and 12 when maxCases says so, and a negative number runs no
// case instead of failing. The recording judge passes everything, so no failure can end a run
// early.
TEST(RandomCheck, RunsNoMoreCasesThanItsLimit) {
    std::vector<RandomCase> seen;
    EXPECT_EQ(checkRandomCases(AnswerProblem::Doctors, 5, 500, recording(seen)).casesRun, 100);
    RandomLimits limits;
    limits.maxCases = 12;
    EXPECT_EQ(checkRandomCases(AnswerProblem::Doctors, 5, 500, recording(seen), limits).casesRun,
              12);
    EXPECT_EQ(checkRandomCases(AnswerProblem::Doctors, 5, -3, recording(seen)).casesRun, 0);
}

TEST(RandomCheck, ASchedulerThatForgetsToUndoShrinksToTwoDoctorsAndFourPatients) {
    struct Mistake {
        const char* what;
        DoctorsSolver solve;
    };
    const std::vector<Mistake> mistakes = {{"keeps the patient", scheduleKeepingPatients},
                                           {"keeps the hours", scheduleKeepingHours}};
    for (const Mistake& mistake : mistakes) {
        for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
            SCOPED_TRACE(std::string(mistake.what) + ", seed " + std::to_string(seed));
            const RandomCheck check =
                checkRandomCases(AnswerProblem::Doctors, seed, 100, judgeDoctors(mistake.solve));
            // Must stop the test here on a pass, since `smallest` would then hold no failing case
            // to load.
            ASSERT_FALSE(check.passed);
            EXPECT_EQ(check.seed, seed);
            const DoctorTest smallest = loadDoctors(check.smallest);
            // Upper bounds, because across a hundred seeds the shrinking need not end in the same
            // case; the next test pins the exact text for a few seeds.
            EXPECT_LE(smallest.doctors.size(), 2) << check.smallest.text;
            EXPECT_LE(smallest.patients.size(), 4) << check.smallest.text;
            // Judging the smallest case afresh must give the very message reported, so message and
            // case belong together.
            EXPECT_EQ(judgeDoctors(mistake.solve)(check.smallest), check.failure);
            EXPECT_NE(check.failure, "");
            // The right solver passes the same case, which shows that the fault is the solver's
            // and not the case's.
            EXPECT_EQ(judgeDoctors(kScheduler)(check.smallest), "");
        }
    }
}

TEST(RandomCheck, ASchedulerThatForgetsToUndoShrinksToTheLeastCaseThatShowsIt) {
    // Bo goes to Dr. Ash first, which leaves Ann nowhere; backing out, Bo must
    // leave Dr. Ash's list and give the hour back, for Bo to go to Dr. Birch and Ann
    // to Dr. Ash. No case with fewer doctors, patients or hours shows either mistake.
    const std::string least =
        "Doctor Dr. Ash: 2\n"
        "Doctor Dr. Birch: 1\n"
        "Patient Ann: 2\n"
        "Patient Bo Li: 1\n"
        "Answer: true\n";
    // Different seeds begin with different failing cases, so the same text from each shows that
    // names and hours are shrunk too, not only the number of people. Bo comes last in the file and
    // is therefore the first the solvers place.
    for (const std::uint64_t seed : {1, 2, 3, 42}) {
        for (const DoctorsSolver& solve :
             {DoctorsSolver(scheduleKeepingPatients), DoctorsSolver(scheduleKeepingHours)}) {
            const RandomCheck check =
                checkRandomCases(AnswerProblem::Doctors, seed, 100, judgeDoctors(solve));
            EXPECT_EQ(check.smallest.text, least) << "seed " << seed;
        }
    }
}

TEST(RandomCheck, ACovererThatNeverTriesNeighboursShrinksToThreeCities) {
    for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const RandomCheck check =
            checkRandomCases(AnswerProblem::Disaster, seed, 100, judgeMap(coverCitiesThemselves));
        ASSERT_FALSE(check.passed);
        // Two cities are always covered by the first; three in a row with the
        // middle city last in name order are not.
        const DisasterTest smallest = loadMap(check.smallest);
        EXPECT_EQ(smallest.network.size(), 3) << check.smallest.text;
        // One stockpile in the middle city covers the three. The wrong solver begins at an end,
        // which leaves the other end uncovered, and so needs two.
        EXPECT_EQ(smallest.solution, 1) << check.smallest.text;
        EXPECT_EQ(judgeMap(coverCitiesThemselves)(check.smallest), check.failure);
        EXPECT_NE(check.failure, "");
        EXPECT_EQ(judgeMap(kCoverer)(check.smallest), "");
    }
}

TEST(RandomCheck, AMinimumPayingEveryVoteShrinksToTheSmallestYear) {
    // Three states of one elector and no votes: carrying two costs 1 + 1 at half
    // plus one, and 0 + 0 paying every vote.
    const std::string smallestYear =
        "2001,2,2\n"
        "Avalon,,1,0\n"
        "Borealis,,1,0\n"
        "Cascadia,,1,0\n";
    for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The shrunk year has 3 electors, so 2 are needed; the first two fields after the year in
        // its header are the minimum, 2, for the full and the simplified reading.
        const RandomCheck check =
            checkRandomCases(AnswerProblem::Election, seed, 100, judgeYear(winPayingAllVotes));
        ASSERT_FALSE(check.passed);
        EXPECT_EQ(check.smallest.fileName, "2001.csv");
        EXPECT_EQ(check.smallest.text, smallestYear);
        EXPECT_EQ(check.failure, "answers 0 votes; the fewest that win are 2");
        EXPECT_EQ(judgeYear(kMinimum)(check.smallest), "");
    }
}

// When everything fails, each simpler case is accepted, so shrinking goes on until nothing simpler
// is left. That shows the floor for each problem: one doctor without patients, one city, three
// states.
TEST(RandomCheck, AJudgeFailingEverythingShrinksToEachProblemsSmallestCase) {
    struct Case {
        AnswerProblem problem;
        std::string smallest;
    };
    const std::vector<Case> cases = {
        {AnswerProblem::Doctors, "Doctor Dr. Ash: 0\nAnswer: true\n"},
        {AnswerProblem::Disaster, "Ashford (200, 100):\nSolution: 1\n"},
        {AnswerProblem::Election, "2001,2,2\nAvalon,,1,0\nBorealis,,1,0\nCascadia,,1,0\n"},
    };
    RandomLimits limits;
    // Raised so that the shrinking ends because it has reached the floor and not because its judge
    // calls ran out.
    limits.maxShrinkCalls = 10000;
    for (const Case& c : cases) {
        const RandomCheck check = checkRandomCases(
            c.problem, 11, 100, [](const RandomCase&) { return std::string("wrong"); }, limits);
        EXPECT_FALSE(check.passed);
        // The first case already fails. Judge calls made while shrinking are not counted as cases.
        EXPECT_EQ(check.casesRun, 1);
        EXPECT_EQ(check.smallest.text, c.smallest);
        EXPECT_EQ(check.failure, "wrong");
    }
}

TEST(RandomCheck, ShrinkingStopsAtItsBudgetOfJudgeCalls) {
    for (const int budget : {0, 1, 5, 30}) {
        std::set<std::string> judged;
        int calls = 0;
        RandomLimits limits;
        limits.maxShrinkCalls = budget;
        const RandomCheck check = checkRandomCases(
            AnswerProblem::Disaster, 3, 100,
            [&](const RandomCase& randomCase) {
                ++calls;
                judged.insert(randomCase.text);
                return std::string("wrong");
            },
            limits);
        EXPECT_FALSE(check.passed);
        // The extra call is the one that found the failure; the budget covers only the calls made
        // while shrinking.
        EXPECT_LE(calls, 1 + budget) << "budget " << budget;
        // The set drops repeated texts, so it is as large as the number of calls only when no text
        // came up twice.
        EXPECT_EQ(static_cast<int>(judged.size()), calls) << "a case judged twice";
        // The reported case must have been judged itself. With a budget of 0 it can only be the
        // case that failed first.
        EXPECT_EQ(judged.count(check.smallest.text), 1u);
    }
}

TEST(RandomCheck, ACaseSeenBeforeIsNotJudgedAgain) {
    // A multiset keeps repeats, which a set would hide. It gathers the random cases up to the
    // failure as well as those tried while shrinking.
    std::multiset<std::string> judged;
    const RandomCheck check =
        checkRandomCases(AnswerProblem::Doctors, 8, 100, [&](const RandomCase& randomCase) {
            judged.insert(randomCase.text);
            return judgeDoctors(scheduleKeepingHours)(randomCase);
        });
    EXPECT_FALSE(check.passed);
    for (const std::string& text : judged) {
        EXPECT_EQ(judged.count(text), 1u) << text;
    }
}

TEST(RandomCheck, PrintsNothingEvenWhenRapidcheckIsAskedToBeVerbose) {
    // rapidcheck's own runner reads RC_PARAMS and reports on std::cerr; the check must
    // not go through it.
    ::setenv("RC_PARAMS", "verbose_progress=1 verbose_shrinking=1", 1);
    std::ostringstream out;
    std::ostringstream err;
    // The old buffers are kept because they must be put back before `out` and `err` go out of
    // scope; otherwise the global streams would point at destroyed buffers.
    std::streambuf* const oldOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* const oldErr = std::cerr.rdbuf(err.rdbuf());
    const RandomCheck check =
        checkRandomCases(AnswerProblem::Doctors, 1, 100, judgeDoctors(scheduleKeepingHours));
    // Put back before the checks, so that a failing one prints to the real output.
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    ::unsetenv("RC_PARAMS");
    // The case has to fail, or no shrinking would take place and the silence would say nothing
    // about verbose_shrinking.
    EXPECT_FALSE(check.passed);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "");
}

// ---- what the student is told ------------------------------------------------------------

TEST(RandomCheckReport, AFailureGivesTheSeedTheProblemAndTheFileToSave) {
    // Filled in by hand, so the wording is tested apart from what the generator and the shrinking
    // happen to produce.
    RandomCheck check;
    check.passed = false;
    check.casesRun = 17;
    check.seed = 12345;
    check.problem = AnswerProblem::Disaster;
    check.smallest = RandomCase{"random-map.dst", "Ashford (200, 100):\nSolution: 1\n"};
    check.failure = "says 1 stockpiles cannot cover the map";
    EXPECT_EQ(describeFailure(check),
              "A random case failed (seed 12345, case 17); the smallest failing case found: "
              "says 1 stockpiles cannot cover the map\n"
              "Save the lines between the rules as DisasterPlanning/random-map.dst to try the "
              "case in the program.\n"
              "--------\n"
              "Ashford (200, 100):\n"
              "Solution: 1\n"
              "--------\n");

    check.problem = AnswerProblem::Election;
    check.smallest = RandomCase{"2001.csv", "2001,2,2\nA,,1,0"};  // no final line end
    const std::string year = describeFailure(check);
    // The folder follows from the problem and the name from the case, so the student is told a
    // path that suits the kind of file.
    EXPECT_NE(year.find(" as Elections/Data/2001.csv "), std::string::npos) << year;
    // The text ended without a line end, so the report has to add one; otherwise the closing rule
    // would run on from the last state's line.
    EXPECT_NE(year.find("\n2001,2,2\nA,,1,0\n--------\n"), std::string::npos) << year;

    check.problem = AnswerProblem::Doctors;
    check.smallest.fileName = "random-doctors.dwo";
    EXPECT_NE(describeFailure(check).find(" as DoctorsWithoutOrders/random-doctors.dwo "),
              std::string::npos);
}

TEST(RandomCheckReport, APassSaysSoInOneLine) {
    // `passed` is not set here, so the test also relies on a new RandomCheck counting as passed.
    RandomCheck check;
    check.casesRun = 100;
    check.seed = 9;
    EXPECT_EQ(describeFailure(check), "All 100 random cases passed (seed 9).\n");
}

TEST(RandomCheckReport, AFailureFoundByTheCheckLoadsBackFromTheReport) {
    const RandomCheck check =
        checkRandomCases(AnswerProblem::Doctors, 4, 100, judgeDoctors(scheduleKeepingPatients));
    ASSERT_FALSE(check.passed);
    const std::string report = describeFailure(check);
    const std::string rule = "--------\n";
    // The case lies between the first rule and the last. The line end before the closing rule
    // stays in the cut-out text, as it would in a saved file.
    const std::size_t start = report.find(rule) + rule.size();
    const std::size_t end = report.rfind(rule);
    // If the report held only one rule, `start` would lie just past it and `end` at its beginning,
    // and the test would stop here.
    ASSERT_LT(start, end);
    const RandomCase saved{check.smallest.fileName, report.substr(start, end - start)};
    // Judges the text cut out of the report and not the case kept in memory, so any change made in
    // printing that alters the failure is noticed.
    EXPECT_EQ(judgeDoctors(scheduleKeepingPatients)(saved), check.failure);
    EXPECT_NE(report.find("seed 4"), std::string::npos);
    EXPECT_NE(report.find(check.failure), std::string::npos);
}

}  // namespace
