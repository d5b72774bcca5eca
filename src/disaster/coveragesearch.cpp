#include "disaster/coveragesearch.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kWordBits = 64;

// Charges are sums of fractions; rounding errs by far less than this, so a bound
// that exceeds the count allowed by more is a true excess.
constexpr double kRoundingMargin = 1e-9;

// Bit counting by halves, quarters and bytes: no library call on processors
// without a counting instruction.
int countBits(std::uint64_t word) {
    word -= (word >> 1) & 0x5555555555555555ULL;
    word = (word & 0x3333333333333333ULL) + ((word >> 2) & 0x3333333333333333ULL);
    word = (word + (word >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
    return static_cast<int>((word * 0x0101010101010101ULL) >> 56);
}

int lowestBit(std::uint64_t word) {
    return __builtin_ctzll(word);
}

}  // namespace

CoverageSearch::CoverageSearch(const Map<std::string, Set<std::string>>& network,
                               const Set<std::string>& uncovered) {
    // A neighbour that is not a key, or an uncovered city that is not one, is still
    // a city: plain search treats it as a city with no roads of its own.
    std::vector<std::pair<std::string, Set<std::string>>> listed;
    for (const std::string& city : network) {
        listed.emplace_back(city, network.get(city));
        names_.push_back(city);
        for (const std::string& neighbour : listed.back().second) {
            names_.push_back(neighbour);
        }
    }
    for (const std::string& city : uncovered) {
        names_.push_back(city);
    }
    std::sort(names_.begin(), names_.end());
    names_.erase(std::unique(names_.begin(), names_.end()), names_.end());

    const int cities = static_cast<int>(names_.size());
    const auto indexOf = [this](const std::string& name) {
        return static_cast<int>(std::lower_bound(names_.begin(), names_.end(), name) -
                                names_.begin());
    };
    const auto setBit = [this](std::vector<Word>& bits, int base, int city) {
        bits[base + city / kWordBits] |= Word{1} << (city % kWordBits);
    };
    words_ = (cities + kWordBits - 1) / kWordBits;
    cover_.assign(static_cast<std::size_t>(cities) * words_, 0);
    for (int city = 0; city < cities; ++city) {
        setBit(cover_, city * words_, city);  // a stockpile covers its own city
    }
    for (const auto& [city, neighbours] : listed) {
        const int from = indexOf(city);
        for (const std::string& neighbour : neighbours) {
            setBit(cover_, from * words_, indexOf(neighbour));
        }
    }
    start_.assign(words_, 0);
    for (const std::string& city : uncovered) {
        setBit(start_, 0, indexOf(city));
    }

    candidatesOf_.resize(cities);
    for (int city = 0; city < cities; ++city) {
        for (int other = 0; other < cities; ++other) {
            if (contains(coverOf(city), other)) {
                candidatesOf_[city].push_back(other);
                twoWay_ = twoWay_ && contains(coverOf(other), city);
            }
        }
        largestCover_ = std::max(largestCover_, static_cast<int>(candidatesOf_[city].size()));
        raiseOrder_.push_back(city);
    }
    // Cities within two roads of each other: some stockpile could cover both.
    near_.assign(cover_.size(), 0);
    for (int city = 0; city < cities; ++city) {
        for (const int candidate : candidatesOf_[city]) {
            for (int w = 0; w < words_; ++w) {
                near_[city * words_ + w] |= coverOf(candidate)[w];
            }
        }
    }
    std::stable_sort(raiseOrder_.begin(), raiseOrder_.end(), [this](int a, int b) {
        return candidatesOf_[a].size() < candidatesOf_[b].size();
    });
}

bool CoverageSearch::run(int allowed, Set<std::string>& stockpiles) {
    int startCount = 0;
    for (const Word word : start_) {
        startCount += countBits(word);
    }
    // Every level covers at least one more city, so the search goes no deeper
    // than the smaller of the count allowed and the cities to cover.
    const int deepest = std::max(0, std::min(allowed, startCount));
    levels_.assign(static_cast<std::size_t>(deepest + 1) * words_, 0);
    std::copy(start_.begin(), start_.end(), levels_.begin());
    chosen_.assign(deepest, -1);
    siblings_.assign(static_cast<std::size_t>(deepest) * largestCover_, -1);
    coverCount_.assign(names_.size(), 0);
    histogram_.assign(largestCover_ + 1, 0);
    charge_.assign(names_.size(), 0.0);
    load_.assign(names_.size(), 0.0);
    group_.assign(3 * words_, 0);
    found_ = -1;

    if (!coverLevel(0, allowed)) {
        return false;
    }
    for (int depth = 0; depth < found_; ++depth) {
        stockpiles.add(names_[chosen_[depth]]);
    }
    return true;
}

// The recursive step over level(depth), the cities still uncovered.
bool CoverageSearch::coverLevel(int depth, int allowed) {
    const Word* uncovered = level(depth);
    int uncoveredCount = 0;
    int target = -1;
    for (int w = 0; w < words_; ++w) {
        if (target < 0 && uncovered[w] != 0) {
            target = w * kWordBits + lowestBit(uncovered[w]);
        }
        uncoveredCount += countBits(uncovered[w]);
    }
    if (uncoveredCount == 0) {
        found_ = depth;
        return true;
    }
    if (allowed <= 0 || cannotCover(uncovered, uncoveredCount, allowed)) {
        if (observer_ != nullptr) {  // watch: branch cut
            observer_->branchCut(allowed <= 0 ? 1 : cutNeeded_, allowed);
        }
        return false;
    }
    if (observer_ != nullptr) {  // watch: city pushed
        observer_->cityPushed(names_[target], depth, allowed);
    }
    // The target is the first uncovered city; its candidates are itself and its
    // neighbours, in ascending order, which is ascending index order. A candidate
    // that would cover only cities that a failed earlier candidate covers leaves a
    // superset of what that one left, with the same count: it fails too.
    int* failedSiblings = &siblings_[depth * largestCover_];
    int failedCount = 0;
    Word* next = level(depth + 1);
    for (const int candidate : candidatesOf_[target]) {
        const Word* covered = coverOf(candidate);
        bool dominated = false;
        for (int f = 0; f < failedCount && !dominated; ++f) {
            dominated = coversNoMore(covered, coverOf(failedSiblings[f]), uncovered);
        }
        if (dominated) {
            continue;
        }
        for (int i = 0; i < words_; ++i) {
            next[i] = uncovered[i] & ~covered[i];
        }
        chosen_[depth] = candidate;
        if (observer_ != nullptr) {  // watch: stockpile placed
            observer_->stockpilePlaced(names_[candidate]);
        }
        if (coverLevel(depth + 1, allowed - 1)) {
            if (observer_ != nullptr) {  // watch: city popped
                observer_->cityPopped(names_[target]);
            }
            return true;
        }
        if (observer_ != nullptr) {  // watch: stockpile taken back
            observer_->stockpileTakenBack(names_[candidate]);
        }
        failedSiblings[failedCount++] = candidate;
    }
    if (observer_ != nullptr) {  // watch: city popped
        observer_->cityPopped(names_[target]);
    }
    return false;
}

// Sound cuts only: true means no choice of `allowed` stockpiles covers every
// uncovered city, so the plain search would fail here too.
bool CoverageSearch::cannotCover(const Word* uncovered, int uncoveredCount, int allowed) {
    if (allowed >= uncoveredCount) {
        return false;  // one stockpile per city always does
    }
    const int cities = static_cast<int>(names_.size());
    std::fill(histogram_.begin(), histogram_.end(), 0);
    for (int city = 0; city < cities; ++city) {
        const Word* covered = coverOf(city);
        int count = 0;
        for (int w = 0; w < words_; ++w) {
            count += countBits(covered[w] & uncovered[w]);
        }
        coverCount_[city] = count;
        ++histogram_[count];
    }

    // Even the stockpiles that cover the most cities, counted as if they covered
    // different cities, cannot reach every uncovered city.
    int reach = 0;
    int left = allowed;
    for (int count = largestCover_; count > 0 && left > 0; --count) {
        const int take = std::min(left, histogram_[count]);
        reach += take * count;
        left -= take;
    }
    if (reach < uncoveredCount) {
        cutNeeded_ = allowed + 1;  // watch: the least the reach bound proves
        return true;
    }

    // Charges: every uncovered city u gets a charge y(u) >= 0 such that the cities
    // that any one stockpile would cover are charged at most 1 in total. Each
    // stockpile of a cover then pays for at most 1, so the sum of the charges is a
    // lower bound on the number of stockpiles. Roads are two-way, so the stockpiles
    // that can cover u are exactly u's candidates.
    // Start with y(u) = 1 / (the most that any candidate of u covers): a stockpile
    // covering m cities carries at most m of those. Then raise each city's charge
    // by the room its candidates have left, cities with fewest candidates first.
    double total = 0;
    for (const int city : raiseOrder_) {
        if (!contains(uncovered, city)) {
            continue;
        }
        int best = 0;
        for (const int candidate : candidatesOf_[city]) {
            best = std::max(best, coverCount_[candidate]);
        }
        charge_[city] = 1.0 / best;
        total += charge_[city];
    }
    if (total > allowed + kRoundingMargin) {
        cutNeeded_ = static_cast<int>(std::ceil(total - kRoundingMargin));  // watch
        return true;
    }
    std::fill(load_.begin(), load_.end(), 0.0);
    for (const int city : raiseOrder_) {
        if (contains(uncovered, city)) {
            for (const int candidate : candidatesOf_[city]) {
                load_[candidate] += charge_[city];
            }
        }
    }
    for (const int city : raiseOrder_) {
        if (!contains(uncovered, city)) {
            continue;
        }
        double room = 1.0;
        for (const int candidate : candidatesOf_[city]) {
            room = std::min(room, 1.0 - load_[candidate]);
        }
        if (room > 0) {
            charge_[city] += room;
            total += room;
            for (const int candidate : candidatesOf_[city]) {
                load_[candidate] += room;
            }
        }
    }
    if (total > allowed + kRoundingMargin) {
        cutNeeded_ = static_cast<int>(std::ceil(total - kRoundingMargin));  // watch
        return true;
    }

    // Two uncovered cities with no candidate in common need different stockpiles,
    // so the groups of cities linked by shared candidates are covered apart, each
    // by a whole number of stockpiles at least the charges of its cities.
    Word* rest = group_.data();
    Word* group = group_.data() + words_;
    Word* frontier = group_.data() + 2 * words_;
    std::copy(uncovered, uncovered + words_, rest);
    int needed = 0;
    for (int w = 0; w < words_; ++w) {
        while (rest[w] != 0) {
            std::fill(group, group + 2 * words_, 0);
            const int first = w * kWordBits + lowestBit(rest[w]);
            group[first / kWordBits] |= Word{1} << (first % kWordBits);
            frontier[first / kWordBits] |= Word{1} << (first % kWordBits);
            double groupCharge = 0;
            bool grew = true;
            while (grew) {
                grew = false;
                for (int v = 0; v < words_; ++v) {
                    Word bits = frontier[v];
                    frontier[v] = 0;
                    while (bits != 0) {
                        const int city = v * kWordBits + lowestBit(bits);
                        bits &= bits - 1;
                        groupCharge += charge_[city];
                        const Word* near = nearOf(city);
                        for (int i = 0; i < words_; ++i) {
                            const Word fresh = near[i] & rest[i] & ~group[i];
                            group[i] |= fresh;
                            frontier[i] |= fresh;
                            grew = grew || fresh != 0;
                        }
                    }
                }
            }
            for (int i = 0; i < words_; ++i) {
                rest[i] &= ~group[i];
            }
            needed += static_cast<int>(std::ceil(groupCharge - kRoundingMargin));
            if (needed > allowed) {
                cutNeeded_ = needed;  // watch
                return true;
            }
        }
    }
    return false;
}

// True when `covered` reaches no uncovered city that `other` does not.
bool CoverageSearch::coversNoMore(const Word* covered, const Word* other,
                                  const Word* uncovered) const {
    for (int w = 0; w < words_; ++w) {
        if ((covered[w] & uncovered[w] & ~other[w]) != 0) {
            return false;
        }
    }
    return true;
}
