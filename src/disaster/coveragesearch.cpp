#include "disaster/coveragesearch.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <utility>

#include "disaster/coveragerelaxation.h"

namespace {

// Charges are sums of fractions; rounding errs by far less than this, so a bound
// that exceeds the count allowed by more is a true excess.
constexpr double kRoundingMargin = 1e-9;

int ceilingOf(double charge) {
    return static_cast<int>(std::ceil(charge - kRoundingMargin));
}

}  // namespace

CoverageSearch::CoverageSearch(const Map<std::string, Set<std::string>>& network,
                               const Set<std::string>& uncovered) {
    // A neighbour that is not a key, or an uncovered city that is not one, is still
    // a city: plain search treats it as a city with no roads of its own. Keys come
    // in ascending order; the few other names are merged in.
    std::vector<std::pair<const std::string*, const Set<std::string>*>> listed;
    network.forEachEntry([&](const std::string& city, const Set<std::string>& neighbours) {
        listed.emplace_back(&city, &neighbours);
        names_.push_back(city);
    });
    const auto isKey = [this](const std::string& name) {
        return std::binary_search(names_.begin(), names_.end(), name);
    };
    std::vector<std::string> others;
    for (const auto& entry : listed) {
        for (const std::string& neighbour : *entry.second) {
            if (!isKey(neighbour)) {
                others.push_back(neighbour);
            }
        }
    }
    for (const std::string& city : uncovered) {
        if (!isKey(city)) {
            others.push_back(city);
        }
    }
    if (!others.empty()) {
        std::sort(others.begin(), others.end());
        const std::size_t keys = names_.size();
        names_.insert(names_.end(), others.begin(), others.end());
        std::inplace_merge(names_.begin(), names_.begin() + keys, names_.end());
        names_.erase(std::unique(names_.begin(), names_.end()), names_.end());
    }

    const int cities = static_cast<int>(names_.size());
    const auto indexOf = [this](const std::string& name) {
        return static_cast<int>(std::lower_bound(names_.begin(), names_.end(), name) -
                                names_.begin());
    };
    std::vector<std::vector<int>> lists(cities);
    for (int city = 0; city < cities; ++city) {
        lists[city].push_back(city);  // a stockpile covers its own city
    }
    for (const auto& [city, neighbours] : listed) {
        std::vector<int>& list = lists[indexOf(*city)];
        for (const std::string& neighbour : *neighbours) {
            list.push_back(indexOf(neighbour));
        }
    }
    offsets_.reserve(cities + 1);
    offsets_.push_back(0);
    for (std::vector<int>& list : lists) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        candidates_.insert(candidates_.end(), list.begin(), list.end());
        offsets_.push_back(static_cast<int>(candidates_.size()));
        largestCover_ = std::max(largestCover_, static_cast<int>(list.size()));
        std::vector<int>().swap(list);
    }
    for (int city = 0; city < cities && twoWay_; ++city) {
        for (const int* c = candidatesBegin(city); c != candidatesEnd(city); ++c) {
            twoWay_ = twoWay_ && isCandidateOf(city, *c);
        }
    }
    start_.assign(cities, 0);
    for (const std::string& city : uncovered) {
        start_[indexOf(city)] = 1;
    }
    raiseOrder_.resize(cities);
    for (int city = 0; city < cities; ++city) {
        raiseOrder_[city] = city;
    }
    std::stable_sort(raiseOrder_.begin(), raiseOrder_.end(), [this](int a, int b) {
        return offsets_[a + 1] - offsets_[a] < offsets_[b + 1] - offsets_[b];
    });
}

CoverageSearch::~CoverageSearch() = default;

bool CoverageSearch::isCandidateOf(int candidate, int city) const {
    return std::binary_search(candidatesBegin(city), candidatesEnd(city), candidate);
}

bool CoverageSearch::run(int allowed, Set<std::string>& stockpiles) {
    resetCoverage();
    if (uncoveredCount_ == 0) {
        return true;
    }
    int knownCover = INT_MAX;
    solvedCount_ = 0;
    latest_.clear();
    latestOnPath_ = false;
    const int rootNeeds = lowerBound(allowed, knownCover, 0);
    if (rootNeeds > allowed) {
        if (observer_ != nullptr) {
            observer_->branchCut(rootNeeds, allowed);
        }
        return false;
    }
    path_.clear();
    failed_.clear();
    Level root;
    root.target = firstUncoveredFrom(0);
    root.allowed = allowed;
    root.knownCover = knownCover;
    path_.push_back(root);
    if (observer_ != nullptr) {
        observer_->cityPushed(names_[root.target], 0, allowed);
    }

    while (!path_.empty()) {
        Level& level = path_.back();
        if (level.chosen >= 0) {
            // The branch below failed.
            if (observer_ != nullptr) {
                observer_->stockpileTakenBack(names_[level.chosen]);
            }
            takeBackStockpile(level.coveredMark);
            failed_.push_back(level.chosen);
            level.chosen = -1;
        }
        // The target's candidates are itself and its neighbours, in ascending order,
        // which is ascending name order.
        int candidate = -1;
        const int options = offsets_[level.target + 1] - offsets_[level.target];
        while (candidate < 0 && level.next < options) {
            const int option = candidatesBegin(level.target)[level.next++];
            if (!dominated(option, level.failedMark)) {
                candidate = option;
            }
        }
        if (candidate < 0) {
            if (observer_ != nullptr) {
                observer_->cityPopped(names_[level.target]);
            }
            failed_.resize(level.failedMark);
            path_.pop_back();
            continue;
        }
        level.chosen = candidate;
        level.coveredMark = static_cast<int>(coveredStack_.size());
        placeStockpile(candidate);
        if (observer_ != nullptr) {
            observer_->stockpilePlaced(names_[candidate]);
        }
        if (uncoveredCount_ == 0) {
            for (const Level& done : path_) {
                stockpiles.add(names_[done.chosen]);
            }
            if (observer_ != nullptr) {
                for (auto done = path_.rbegin(); done != path_.rend(); ++done) {
                    observer_->cityPopped(names_[done->target]);
                }
            }
            return true;
        }
        Level below;
        below.allowed = level.allowed - 1;
        below.knownCover = level.knownCover;  // a cover of these cities covers fewer too
        const int needs =
            lowerBound(below.allowed, below.knownCover, static_cast<int>(path_.size()));
        if (needs > below.allowed) {
            if (observer_ != nullptr) {
                observer_->branchCut(needs, below.allowed);
            }
            continue;
        }
        below.target = firstUncoveredFrom(level.target);
        below.coveredMark = static_cast<int>(coveredStack_.size());
        below.failedMark = static_cast<int>(failed_.size());
        path_.push_back(below);  // `level` is not used after this
        if (observer_ != nullptr) {
            observer_->cityPushed(names_[below.target], static_cast<int>(path_.size()) - 1,
                                  below.allowed);
        }
    }
    return false;
}

void CoverageSearch::resetCoverage() {
    uncovered_ = start_;
    uncoveredCount_ = static_cast<int>(std::count(start_.begin(), start_.end(), 1));
    const int cities = static_cast<int>(names_.size());
    coverCount_.assign(cities, 0);
    for (int city = 0; city < cities; ++city) {
        for (const int* c = candidatesBegin(city); c != candidatesEnd(city); ++c) {
            coverCount_[city] += uncovered_[*c];
        }
    }
    coveredStack_.clear();
}

// Places a stockpile: every uncovered city it reaches goes on the covered stack.
void CoverageSearch::placeStockpile(int city) {
    for (const int* c = candidatesBegin(city); c != candidatesEnd(city); ++c) {
        const int reached = *c;
        if (uncovered_[reached] == 0) {
            continue;
        }
        uncovered_[reached] = 0;
        --uncoveredCount_;
        coveredStack_.push_back(reached);  // city pushed on the covered stack
        // Roads are two-way: the stockpiles that reach `reached` are its candidates.
        for (const int* d = candidatesBegin(reached); d != candidatesEnd(reached); ++d) {
            --coverCount_[*d];
        }
    }
}

// Takes the last stockpile back: the cities it covered leave the stack.
void CoverageSearch::takeBackStockpile(int coveredMark) {
    while (static_cast<int>(coveredStack_.size()) > coveredMark) {
        const int city = coveredStack_.back();
        coveredStack_.pop_back();  // city popped
        uncovered_[city] = 1;
        ++uncoveredCount_;
        for (const int* d = candidatesBegin(city); d != candidatesEnd(city); ++d) {
            ++coverCount_[*d];
        }
    }
}

int CoverageSearch::firstUncoveredFrom(int city) const {
    while (uncovered_[city] == 0) {
        ++city;
    }
    return city;
}

// A candidate that would cover only cities that a failed earlier candidate covers
// leaves a superset of what that one left, with the same count: it fails too.
bool CoverageSearch::dominated(int candidate, int failedMark) const {
    for (int f = failedMark; f < static_cast<int>(failed_.size()); ++f) {
        const int other = failed_[f];
        if (coverCount_[candidate] > coverCount_[other]) {
            continue;
        }
        bool within = true;
        for (const int* c = candidatesBegin(candidate); c != candidatesEnd(candidate) && within;
             ++c) {
            within = uncovered_[*c] == 0 || isCandidateOf(*c, other);
        }
        if (within) {
            return true;
        }
    }
    return false;
}

// A number of stockpiles that covering the uncovered cities needs at least; the
// first bound found above `allowed` when there is one. Sound only: a result above
// `allowed` means no choice of `allowed` stockpiles covers them, so the plain search
// would fail here too. `knownCover` is the size of a cover of these cities when one
// is known (INT_MAX otherwise); while it is within `allowed` the cities can be
// covered and no bound is worth computing. It may come back smaller. `depth` is the
// level of the search these cities belong to (0 at the root).
int CoverageSearch::lowerBound(int allowed, int& knownCover, int depth) {
    knownCover = std::min(knownCover, uncoveredCount_);  // one stockpile per city
    if (knownCover <= allowed) {
        return 0;
    }
    if (allowed <= 0) {
        return 1;
    }
    int needs = mostCoveredBound();
    if (needs > allowed) {
        return needs;
    }
    // Optima solved for this level's siblings or their subtrees are of no use here.
    while (solvedCount_ > 0 && solved_[solvedCount_ - 1].depth >= depth) {
        --solvedCount_;
        latestOnPath_ = false;
    }
    // Charges: every uncovered city u gets a charge y(u) >= 0 such that the cities
    // that any one stockpile would cover are charged at most 1 in total. Each
    // stockpile of a cover then pays for at most 1, so the sum of the charges is a
    // lower bound on the number of stockpiles. The nearest level above that solved
    // the relaxation left such charges; those of the cities still uncovered remain
    // valid here, and with room to raise them they are nearly as strong as a new
    // optimum, for no solver call.
    if (solvedCount_ > 0) {
        needs = std::max(needs, ceilingOf(inheritCharges(solved_[solvedCount_ - 1].charges)));
    } else {
        needs = std::max(needs, ceilingOf(raiseCharges()));
    }
    if (needs > allowed) {
        return needs;
    }
    needs = std::max(needs, groupedBound(allowed));
    if (needs > allowed) {
        return needs;
    }
    // Charges restricted to fewer cities stay valid wherever they came from, so
    // the last optimum solved, for a sibling's subtree, is worth a try as well.
    if (!latest_.empty() && !latestOnPath_) {
        needs = std::max(needs, ceilingOf(inheritCharges(latest_)));
        if (needs > allowed) {
            return needs;
        }
        needs = std::max(needs, groupedBound(allowed));
        if (needs > allowed) {
            return needs;
        }
    }
    // A cover found greedily within the count shows that no bound can cut here,
    // and spares the costlier bound below (and the bounds of the levels below
    // while their counts still allow it).
    knownCover = std::min(knownCover, greedyCoverSize());
    if (knownCover <= allowed) {
        return needs;
    }
    // The fractional cover of the level above still covers these cities: when it
    // fits the count, so does the relaxation's optimum, and solving it cannot cut.
    if (solvedCount_ > 0 &&
        fractionalCoverSize(solved_[solvedCount_ - 1].amounts) <= allowed + kRoundingMargin) {
        return needs;
    }
    // The best charges there are: an optimal solution of the linear relaxation's
    // dual, checked and scaled here so that rounding in the solver cannot make
    // the bound unsound.
    if (!relaxation_) {
        relaxation_ = std::make_unique<CoverageRelaxation>(offsets_, candidates_);
    }
    if (solvedCount_ == static_cast<int>(solved_.size())) {
        solved_.emplace_back();
    }
    Solved& solved = solved_[solvedCount_];
    const std::vector<int>* start = solvedCount_ > 0 ? &solved_[solvedCount_ - 1].basis : nullptr;
    if (relaxation_->solve(uncovered_, start, solved.charges, solved.amounts, solved.basis)) {
        solved.depth = depth;
        ++solvedCount_;
        charge_ = solved.charges;
        latest_ = solved.charges;
        latestOnPath_ = true;
        needs = std::max(needs, groupedBound(allowed));
        if (needs > allowed) {
            return needs;
        }
    }
    return needs;
}

// Even the stockpiles that cover the most cities, counted as if they covered
// different cities, must reach every uncovered city.
int CoverageSearch::mostCoveredBound() {
    std::vector<int>& histogram = histogram_;
    histogram.assign(largestCover_ + 1, 0);
    for (const int count : coverCount_) {
        ++histogram[count];
    }
    int reach = 0;
    int taken = 0;
    for (int count = largestCover_; count > 0; --count) {
        const int needed = (uncoveredCount_ - reach + count - 1) / count;
        if (needed <= histogram[count]) {
            return taken + needed;
        }
        reach += histogram[count] * count;
        taken += histogram[count];
    }
    return taken + 1;  // cannot be reached at all (not with two-way roads)
}

// Fills charge_ for the uncovered cities and returns their sum. Roads are two-way,
// so the stockpiles that can cover u are exactly u's candidates. Starts with
// y(u) = 1 / (the most that any candidate of u covers): a stockpile covering m
// cities carries at most m of those. Then raises each city's charge by the room
// its candidates have left.
double CoverageSearch::raiseCharges() {
    const int cities = static_cast<int>(names_.size());
    charge_.assign(cities, 0.0);
    for (int city = 0; city < cities; ++city) {
        if (uncovered_[city] == 0) {
            continue;
        }
        int best = 0;
        for (const int* c = candidatesBegin(city); c != candidatesEnd(city); ++c) {
            best = std::max(best, coverCount_[*c]);
        }
        charge_[city] = 1.0 / best;
    }
    return raiseByRoom();
}

// Fills charge_ with `charges` for the cities still uncovered (valid charges for
// a superset of them), raised by the room left, and returns their sum.
double CoverageSearch::inheritCharges(const std::vector<double>& charges) {
    const int cities = static_cast<int>(names_.size());
    charge_.assign(cities, 0.0);
    for (int city = 0; city < cities; ++city) {
        if (uncovered_[city] != 0) {
            charge_[city] = charges[city];
        }
    }
    return raiseByRoom();
}

// Raises the charges in charge_ (which leave every stockpile at most 1) by the
// room their candidates have left, cities with fewest candidates first, and
// returns the sum of the charges.
double CoverageSearch::raiseByRoom() {
    const int cities = static_cast<int>(names_.size());
    load_.assign(cities, 0.0);
    double total = 0;
    for (int city = 0; city < cities; ++city) {
        if (charge_[city] == 0) {
            continue;
        }
        total += charge_[city];
        for (const int* c = candidatesBegin(city); c != candidatesEnd(city); ++c) {
            load_[*c] += charge_[city];
        }
    }
    for (const int city : raiseOrder_) {
        if (uncovered_[city] == 0) {
            continue;
        }
        double room = 1.0;
        for (const int* c = candidatesBegin(city); c != candidatesEnd(city); ++c) {
            room = std::min(room, 1.0 - load_[*c]);
        }
        if (room > 0) {
            charge_[city] += room;
            total += room;
            for (const int* c = candidatesBegin(city); c != candidatesEnd(city); ++c) {
                load_[*c] += room;
            }
        }
    }
    return total;
}

// The size of the fractional cover `amounts` without the stockpiles that no
// longer cover any uncovered city.
double CoverageSearch::fractionalCoverSize(const std::vector<double>& amounts) {
    const int cities = static_cast<int>(names_.size());
    amount_.assign(cities, 0.0);
    load_.assign(cities, 0.0);
    double size = 0;
    for (int candidate = 0; candidate < cities; ++candidate) {
        if (coverCount_[candidate] > 0 && amounts[candidate] > 0) {
            amount_[candidate] = amounts[candidate];
            size += amounts[candidate];
            for (const int* c = candidatesBegin(candidate); c != candidatesEnd(candidate); ++c) {
                load_[*c] += amounts[candidate];
            }
        }
    }
    // Cities covered more than once leave some stockpiles room to shrink.
    for (int candidate = 0; candidate < cities; ++candidate) {
        if (amount_[candidate] <= 0) {
            continue;
        }
        double cut = amount_[candidate];
        for (const int* c = candidatesBegin(candidate); c != candidatesEnd(candidate); ++c) {
            if (uncovered_[*c] != 0) {
                cut = std::min(cut, load_[*c] - 1.0);
            }
        }
        if (cut > 0) {
            size -= cut;
            for (const int* c = candidatesBegin(candidate); c != candidatesEnd(candidate); ++c) {
                load_[*c] -= cut;
            }
        }
    }
    return size;
}

// Two uncovered cities with no candidate in common need different stockpiles, so
// the groups of cities linked by shared candidates are covered apart, each by a
// whole number of stockpiles at least the charges of its cities (charge_).
int CoverageSearch::groupedBound(int allowed) {
    const int cities = static_cast<int>(names_.size());
    if (round_ == INT_MAX || cityRound_.size() != static_cast<std::size_t>(cities)) {
        cityRound_.assign(cities, 0);
        candidateRound_.assign(cities, 0);
        round_ = 0;
    }
    ++round_;  // a city or candidate is seen this round when its mark equals round_
    int needs = 0;
    for (int first = 0; first < cities; ++first) {
        if (uncovered_[first] == 0 || cityRound_[first] == round_) {
            continue;
        }
        double groupCharge = 0;
        queue_.clear();
        queue_.push_back(first);
        cityRound_[first] = round_;
        for (std::size_t head = 0; head < queue_.size(); ++head) {
            const int city = queue_[head];
            groupCharge += charge_[city];
            for (const int* c = candidatesBegin(city); c != candidatesEnd(city); ++c) {
                if (candidateRound_[*c] == round_) {
                    continue;  // each candidate's cities are looked at once
                }
                candidateRound_[*c] = round_;
                for (const int* d = candidatesBegin(*c); d != candidatesEnd(*c); ++d) {
                    if (uncovered_[*d] != 0 && cityRound_[*d] != round_) {
                        cityRound_[*d] = round_;
                        queue_.push_back(*d);
                    }
                }
            }
        }
        needs += ceilingOf(groupCharge);
        if (needs > allowed) {
            return needs;
        }
    }
    return needs;
}

// The size of a cover found greedily: the stockpile that covers the most cities
// still uncovered, again and again.
int CoverageSearch::greedyCoverSize() {
    std::vector<char> open = uncovered_;
    std::vector<int> gain = coverCount_;
    int left = uncoveredCount_;
    std::priority_queue<std::pair<int, int>> best;  // (gain, city), refreshed lazily
    for (int city = 0; city < static_cast<int>(gain.size()); ++city) {
        if (gain[city] > 0) {
            best.emplace(gain[city], city);
        }
    }
    int placed = 0;
    while (left > 0 && !best.empty()) {
        const auto [stale, city] = best.top();
        best.pop();
        if (stale != gain[city]) {
            if (gain[city] > 0) {
                best.emplace(gain[city], city);
            }
            continue;
        }
        ++placed;
        for (const int* c = candidatesBegin(city); c != candidatesEnd(city); ++c) {
            if (open[*c] == 0) {
                continue;
            }
            open[*c] = 0;
            --left;
            for (const int* d = candidatesBegin(*c); d != candidatesEnd(*c); ++d) {
                --gain[*d];
            }
        }
    }
    return left == 0 ? placed : INT_MAX;
}
