#include "disaster/instructor/coveragesearch.h"

#include <algorithm>
#include <utility>

#include "disaster/instructor/coveragerelaxation.h"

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
    roundingMargin_ = roundingMarginFor(cities, largestCover_);
}

CoverageSearch::~CoverageSearch() = default;

bool CoverageSearch::isCandidateOf(int candidate, int city) const {
    return std::binary_search(candidatesBegin(city), candidatesEnd(city), candidate);
}

// The plain recursion (canCoverRemainingUnpruned) with its call stack made by
// hand: each Level of path_ is one call, and the search state (uncovered_,
// coverCount_, coveredStack_) is changed in place and undone instead of copied.
//
//   plain recursion                    this search
//   ---------------------------------  ------------------------------------------
//   a call, its depth                  a Level of path_, its place in path_
//   allowed                            Level::allowed
//   target = uncovered.front()         Level::target
//   the loop over candidates           Level::next, the place of the next one in
//                                      the target's candidates (ascending names)
//   candidate, while its branch runs   Level::chosen (-1 between candidates)
//   uncovered (the call's own copy)    uncovered_ with the cities above
//                                      Level::coveredMark taken back off
//   remaining (passed down)            uncovered_ while Level::chosen's branch runs
//   stockpiles                         the chosen of every Level on path_
//   return true                        uncoveredCount_ reaching 0 after a place
//   return false (candidates used up)  the Level popped
//   (nothing)                          Level::failedMark: where this call's failed
//                                      candidates start in failed_, for dominated()
//   (nothing)                          Level::knownCover: a cover size known to
//                                      fit, which spares computing bounds
//
// A call that its bounds show cannot succeed is never pushed: the recursion
// would call it and see it return false.
bool CoverageSearch::run(int allowed, Set<std::string>& stockpiles) {
    resetCoverage();
    if (uncoveredCount_ == 0) {
        return true;
    }
    solvedCount_ = 0;
    latest_.clear();
    latestOnPath_ = false;
    path_.clear();
    failed_.clear();
    if (!pushLevel(allowed, INT_MAX, 0)) {
        return false;
    }
    while (!path_.empty()) {
        Level& level = path_.back();
        if (level.chosen >= 0) {
            takeBackChosen(level);  // the branch below failed
        }
        const int candidate = nextCandidate(level);
        if (candidate < 0) {
            popLevel();
            continue;
        }
        placeChosen(level, candidate);
        if (uncoveredCount_ == 0) {
            reportFound(stockpiles);
            return true;
        }
        // `level` is not used after this: the push may move path_.
        pushLevel(level.allowed - 1, level.knownCover, level.target);
    }
    return false;
}

// Calls the recursion one level down, for `allowed` stockpiles: pushes a Level
// whose target is the first uncovered city from `from` on (every city before it
// is covered), unless the bounds show that it cannot succeed. `knownCover` is
// the size of a cover of the cities above, which covers these too.
bool CoverageSearch::pushLevel(int allowed, int knownCover, int from) {
    Level below;
    below.allowed = allowed;
    below.knownCover = knownCover;
    const int needs = lowerBound(below.allowed, below.knownCover, static_cast<int>(path_.size()));
    if (needs > below.allowed) {
        if (observer_ != nullptr) {
            observer_->branchCut(needs, below.allowed);
        }
        return false;
    }
    below.target = firstUncoveredFrom(from);
    below.coveredMark = static_cast<int>(coveredStack_.size());
    below.failedMark = static_cast<int>(failed_.size());
    path_.push_back(below);
    if (observer_ != nullptr) {
        observer_->cityPushed(names_[below.target], static_cast<int>(path_.size()) - 1,
                              below.allowed);
    }
    return true;
}

// The next of the target's candidates worth a branch, or -1 when none is left.
// The candidates are the target and its neighbours in ascending index order,
// which is ascending name order, as the recursion tries them.
int CoverageSearch::nextCandidate(Level& level) {
    const int options = offsets_[level.target + 1] - offsets_[level.target];
    while (level.next < options) {
        const int option = candidatesBegin(level.target)[level.next++];
        if (!dominated(option, level.failedMark)) {
            return option;
        }
    }
    return -1;
}

void CoverageSearch::placeChosen(Level& level, int candidate) {
    level.chosen = candidate;
    level.coveredMark = static_cast<int>(coveredStack_.size());
    placeStockpile(candidate);
    if (observer_ != nullptr) {
        observer_->stockpilePlaced(names_[candidate]);
    }
}

void CoverageSearch::takeBackChosen(Level& level) {
    if (observer_ != nullptr) {
        observer_->stockpileTakenBack(names_[level.chosen]);
    }
    takeBackStockpile(level.coveredMark);
    failed_.push_back(level.chosen);
    level.chosen = -1;
}

// The call returns false: its failed candidates are of no use to the caller.
void CoverageSearch::popLevel() {
    const Level& level = path_.back();
    if (observer_ != nullptr) {
        observer_->cityPopped(names_[level.target]);
    }
    failed_.resize(level.failedMark);
    path_.pop_back();
}

// Every call on the path returns true, innermost first.
void CoverageSearch::reportFound(Set<std::string>& stockpiles) const {
    for (const Level& done : path_) {
        stockpiles.add(names_[done.chosen]);
    }
    if (observer_ != nullptr) {
        for (auto done = path_.rbegin(); done != path_.rend(); ++done) {
            observer_->cityPopped(names_[done->target]);
        }
    }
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
