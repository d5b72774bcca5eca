#include "judge/randomcasegen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "disaster/disastersolver.h"
#include "doctors/scheduler.h"
#include "election/minimumvotes.h"
#include "solvercheck/testfiletext.h"

namespace {

const std::array<const char*, 4> kDoctorNames = {"Dr. Ash", "Dr. Birch", "Dr. Cho", "Dr. Diaz"};
const std::array<const char*, 7> kPatientNames = {"Ann", "Bo Li", "Cy", "Dee Dee",
                                                  "Ed",  "Flo",   "Gus"};
const std::array<const char*, 10> kCityNames = {"Ashford",   "Bay City",  "Cedar Falls", "Dover",
                                                "Elm Grove", "Fort-Hale", "Glen Park",   "Hale",
                                                "Iona Pt.",  "Jasper"};
const std::array<const char*, 10> kStateNames = {"Avalon",     "Borealis", "Cascadia", "Dakota Sur",
                                                 "Eldorado",   "Franklin", "Grande",   "Hesperia",
                                                 "Isla Verde", "Jefferson"};

const int kMaxPatientHours = 6;
const int kMinSlack = -1;  // a doctor's hours beside those of the patients meant for them
const int kMaxSlack = 1;
const int kMaxDensity = 4;  // tenths of the chance that two cities are joined
const int kMinStates = 3;   // the minimum's memo needs three electors at least
const int kMaxElectoralVotes = 9;
const int kMaxPopularVotes = 99;
const int kFirstTen = 10;  // the states of the header's second minimum

int drawBetween(rc::Random& random, int min, int max) {
    const auto span = static_cast<rc::Random::Number>(max - min + 1);
    return min + static_cast<int>(random.next() % span);
}

rc::Gen<int> upTo(int min, int max) {
    return rc::gen::inRange(min, max + 1);
}

// Between `minLength` and `maxLength` elements; shrinking may drop any of them
// while at least `minLength` stay.
template <typename T>
rc::Gen<std::vector<T>> listOf(std::size_t minLength, std::size_t maxLength, rc::Gen<T> element) {
    // The length comes from the size, the values at full range whatever the length.
    const rc::Gen<std::vector<T>> anyLength = rc::gen::resize(
        static_cast<int>(maxLength),
        rc::gen::container<std::vector<T>>(rc::gen::resize(rc::kNominalSize, element)));
    return rc::gen::suchThat(
        anyLength, [minLength](const std::vector<T>& list) { return list.size() >= minLength; });
}

// A case drawn whole by `draw` and shrunk by `shrinks`, one step at a time.
template <typename Plan>
rc::Gen<Plan> planned(Plan (*draw)(rc::Random&), std::vector<Plan> (*shrinks)(const Plan&)) {
    return [draw, shrinks](const rc::Random& random, int) {
        rc::Random own(random);
        return rc::shrinkable::shrinkRecur(draw(own), [shrinks](const Plan& plan) {
            return rc::seq::fromContainer(shrinks(plan));
        });
    };
}

// `list` with one element left out, for each element, while `minLength` stay.
std::vector<std::vector<int>> withOneLess(const std::vector<int>& list, std::size_t minLength) {
    std::vector<std::vector<int>> shorter;
    for (std::size_t i = 0; list.size() > minLength && i < list.size(); ++i) {
        shorter.push_back(list);
        shorter.back().erase(shorter.back().begin() + static_cast<std::ptrdiff_t>(i));
    }
    return shorter;
}

// `list` with one element nearer to 0, in each way rapidcheck shrinks an integer.
std::vector<std::vector<int>> withOneNearerZero(const std::vector<int>& list) {
    std::vector<std::vector<int>> nearer;
    for (std::size_t i = 0; i < list.size(); ++i) {
        rc::Seq<int> values = rc::shrink::towards(list[i], 0);
        while (const rc::Maybe<int> value = values.next()) {
            nearer.push_back(list);
            nearer.back()[i] = *value;
        }
    }
    return nearer;
}

// ---- doctors ----

struct DoctorsPlan {
    std::vector<int> hoursFree;
    std::vector<int> hoursNeeded;
};

// Each patient is drawn for one doctor, whose hours are those of its patients plus
// a slack, at least 0. With little slack the doctors are nearly full, so the
// search must back out of its first choices to find the one assignment that fits;
// a negative slack may leave none.
DoctorsPlan drawDoctors(rc::Random& random) {
    DoctorsPlan plan;
    plan.hoursFree.resize(static_cast<std::size_t>(drawBetween(random, 1, kDoctorNames.size())));
    for (int& hours : plan.hoursFree) {
        hours = drawBetween(random, kMinSlack, kMaxSlack);
    }
    plan.hoursNeeded.resize(static_cast<std::size_t>(drawBetween(random, 0, kPatientNames.size())));
    for (int& hours : plan.hoursNeeded) {
        hours = drawBetween(random, 1, kMaxPatientHours);
        plan.hoursFree[static_cast<std::size_t>(
            drawBetween(random, 0, static_cast<int>(plan.hoursFree.size()) - 1))] += hours;
    }
    for (int& hours : plan.hoursFree) {
        hours = std::max(0, hours);
    }
    return plan;
}

// Patients left out first, each also with its hours taken from one doctor (which
// keeps a full schedule full), then doctors, then a patient and a doctor an hour
// less together (full stays full again), then smaller hours one by one.
std::vector<DoctorsPlan> smallerDoctors(const DoctorsPlan& plan) {
    std::vector<DoctorsPlan> smaller;
    for (std::size_t patient = 0; patient < plan.hoursNeeded.size(); ++patient) {
        const int hours = plan.hoursNeeded[patient];
        for (std::size_t doctor = 0; hours > 0 && doctor < plan.hoursFree.size(); ++doctor) {
            if (plan.hoursFree[doctor] >= hours) {
                DoctorsPlan fewer = plan;
                fewer.hoursNeeded.erase(fewer.hoursNeeded.begin() +
                                        static_cast<std::ptrdiff_t>(patient));
                fewer.hoursFree[doctor] -= hours;
                smaller.push_back(fewer);
            }
        }
    }
    for (const std::vector<int>& patients : withOneLess(plan.hoursNeeded, 0)) {
        smaller.push_back(DoctorsPlan{plan.hoursFree, patients});
    }
    for (const std::vector<int>& doctors : withOneLess(plan.hoursFree, 1)) {
        smaller.push_back(DoctorsPlan{doctors, plan.hoursNeeded});
    }
    for (std::size_t patient = 0; patient < plan.hoursNeeded.size(); ++patient) {
        for (std::size_t doctor = 0;
             plan.hoursNeeded[patient] > 0 && doctor < plan.hoursFree.size(); ++doctor) {
            if (plan.hoursFree[doctor] > 0) {
                DoctorsPlan less = plan;
                --less.hoursNeeded[patient];
                --less.hoursFree[doctor];
                smaller.push_back(less);
            }
        }
    }
    for (const std::vector<int>& patients : withOneNearerZero(plan.hoursNeeded)) {
        smaller.push_back(DoctorsPlan{plan.hoursFree, patients});
    }
    for (const std::vector<int>& doctors : withOneNearerZero(plan.hoursFree)) {
        smaller.push_back(DoctorsPlan{doctors, plan.hoursNeeded});
    }
    return smaller;
}

RandomCase doctorsCase(const DoctorsPlan& plan) {
    DoctorTest test;
    for (std::size_t i = 0; i < plan.hoursFree.size(); ++i) {
        test.doctors.add(Doctor{kDoctorNames.at(i), plan.hoursFree[i]});
    }
    for (std::size_t i = 0; i < plan.hoursNeeded.size(); ++i) {
        test.patients.add(Patient{kPatientNames.at(i), plan.hoursNeeded[i]});
    }
    Schedule schedule;
    test.answer = canScheduleEveryone(test.doctors, test.patients, schedule);
    return RandomCase{"random-doctors.dwo", doctorTestText(test)};
}

// ---- maps ----

struct MapPlan {
    int cities = 1;
    std::vector<std::pair<int, int>> roads;  // (i, j) with i < j, each once
};

MapPlan drawMap(rc::Random& random) {
    MapPlan plan;
    plan.cities = drawBetween(random, 1, kCityNames.size());
    const int density = drawBetween(random, 1, kMaxDensity);
    for (int i = 0; i < plan.cities; ++i) {
        for (int j = i + 1; j < plan.cities; ++j) {
            if (drawBetween(random, 1, 10) <= density) {
                plan.roads.emplace_back(i, j);
            }
        }
    }
    return plan;
}

// Cities left out first (with their roads; the others keep their roads and their
// order), then roads.
std::vector<MapPlan> smallerMaps(const MapPlan& plan) {
    std::vector<MapPlan> smaller;
    for (int gone = 0; plan.cities > 1 && gone < plan.cities; ++gone) {
        MapPlan fewer;
        fewer.cities = plan.cities - 1;
        for (const auto& [i, j] : plan.roads) {
            if (i != gone && j != gone) {
                fewer.roads.emplace_back(i - (i > gone ? 1 : 0), j - (j > gone ? 1 : 0));
            }
        }
        smaller.push_back(fewer);
    }
    for (std::size_t gone = 0; gone < plan.roads.size(); ++gone) {
        smaller.push_back(plan);
        smaller.back().roads.erase(smaller.back().roads.begin() +
                                   static_cast<std::ptrdiff_t>(gone));
    }
    return smaller;
}

// Cities stand evenly on a circle, in name order.
RandomCase mapCase(const MapPlan& plan) {
    const double kPi = std::acos(-1.0);
    DisasterTest test;
    for (int i = 0; i < plan.cities; ++i) {
        const double angle = 2 * kPi * i / plan.cities;
        test.cityLocations[kCityNames.at(i)] = GPoint(100 + std::round(100 * std::cos(angle)),
                                                      100 + std::round(100 * std::sin(angle)));
        test.network[kCityNames.at(i)];
    }
    for (const auto& [i, j] : plan.roads) {
        test.network[kCityNames.at(i)].add(kCityNames.at(j));
        test.network[kCityNames.at(j)].add(kCityNames.at(i));
    }
    // The fewest stockpiles: every city holding one always suffices.
    for (int count = 0; count <= plan.cities; ++count) {
        Set<std::string> stockpiles;
        if (canBeMadeDisasterReady(test.network, count, stockpiles)) {
            test.solution = count;
            break;
        }
    }
    return RandomCase{"random-map.dst", disasterTestText(test)};
}

// ---- election years ----

long long minimumOf(const Vector<State>& states) {
    ElectionData data;
    data.year = kRandomYear;
    data.states = states;
    return minimumVotesToWin(data).popularVotesNeeded;
}

// (electoral votes, popular votes) of each state in file order. At least three
// states of at least one electoral vote each, as the minimum's memo needs.
RandomCase yearCase(const std::vector<std::pair<int, int>>& votes) {
    ElectionYearFile file;
    file.year = kRandomYear;
    for (std::size_t i = 0; i < votes.size(); ++i) {
        file.states.add(State{kStateNames.at(i), votes[i].first, votes[i].second});
    }
    file.minimum = minimumOf(file.states);
    file.firstTenMinimum =
        minimumOf(file.states.subList(0, std::min(file.states.size(), kFirstTen)));
    return RandomCase{std::to_string(kRandomYear) + ".csv", electionYearText(file)};
}

}  // namespace

rc::Gen<RandomCase> randomCases(AnswerProblem problem) {
    switch (problem) {
        case AnswerProblem::Doctors:
            return rc::gen::map(planned(drawDoctors, smallerDoctors), doctorsCase);
        case AnswerProblem::Disaster:
            return rc::gen::map(planned(drawMap, smallerMaps), mapCase);
        case AnswerProblem::Election:
            return rc::gen::map(
                listOf(kMinStates, kStateNames.size(),
                       rc::gen::pair(upTo(1, kMaxElectoralVotes), upTo(0, kMaxPopularVotes))),
                yearCase);
    }
    return rc::gen::just(RandomCase{});
}
