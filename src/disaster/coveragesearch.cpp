#include "disaster/coveragesearch.h"

#include <algorithm>
#include <bitset>
#include <utility>

namespace {

constexpr int kWordBits = 64;

// Failed uncovered sets are remembered up to this many; past it the search goes on
// without remembering more, so memory stays bounded on huge maps.
constexpr std::size_t kMaxRemembered = 1 << 20;

int countBits(std::uint64_t word) {
    return static_cast<int>(std::bitset<kWordBits>(word).count());
}

int lowestBit(std::uint64_t word) {
    return __builtin_ctzll(word);
}

}  // namespace

std::size_t CoverageSearch::WordsHash::operator()(const std::vector<Word>& words) const {
    std::uint64_t hash = 0x9e3779b97f4a7c15ULL;
    for (const Word word : words) {
        hash ^= word + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
        hash *= 0xff51afd7ed558ccdULL;
    }
    return static_cast<std::size_t>(hash ^ (hash >> 33));
}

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

    for (int city = 0; city < cities; ++city) {
        int covers = 0;
        for (int w = 0; w < words_; ++w) {
            Word bits = coverOf(city)[w];
            covers += countBits(bits);
            while (bits != 0) {
                const int other = w * kWordBits + lowestBit(bits);
                bits &= bits - 1;
                const Word back = coverOf(other)[city / kWordBits] >> (city % kWordBits);
                twoWay_ = twoWay_ && (back & 1) != 0;
            }
        }
        largestCover_ = std::max(largestCover_, covers);
    }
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
    coverCount_.assign(names_.size(), 0);
    histogram_.assign(largestCover_ + 1, 0);
    key_.assign(words_, 0);
    failed_.clear();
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
    if (allowed <= 0 || knownToFail(uncovered, allowed)) {
        return false;
    }
    if (cannotCover(uncovered, uncoveredCount, allowed)) {
        rememberFailure(uncovered, allowed);
        return false;
    }
    // The target is the first uncovered city; its candidates are itself and its
    // neighbours, in ascending order, which is ascending index order.
    const Word* candidates = coverOf(target);
    Word* next = level(depth + 1);
    for (int w = 0; w < words_; ++w) {
        Word bits = candidates[w];
        while (bits != 0) {
            const int candidate = w * kWordBits + lowestBit(bits);
            bits &= bits - 1;
            const Word* covered = coverOf(candidate);
            for (int i = 0; i < words_; ++i) {
                next[i] = uncovered[i] & ~covered[i];
            }
            chosen_[depth] = candidate;
            if (coverLevel(depth + 1, allowed - 1)) {
                return true;
            }
        }
    }
    rememberFailure(uncovered, allowed);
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
        return true;
    }

    // Each uncovered city must be covered by a stockpile among its own candidates
    // (roads are two-way). Charge it 1 / (the most that any such candidate covers):
    // a stockpile covering m cities is charged at most m times 1 / m, so the total
    // charge is a lower bound on the number of stockpiles.
    double charge = 0;
    for (int w = 0; w < words_; ++w) {
        Word bits = uncovered[w];
        while (bits != 0) {
            const int city = w * kWordBits + lowestBit(bits);
            bits &= bits - 1;
            int best = 0;
            const Word* candidates = coverOf(city);
            for (int v = 0; v < words_; ++v) {
                Word candidateBits = candidates[v];
                while (candidateBits != 0) {
                    const int candidate = v * kWordBits + lowestBit(candidateBits);
                    candidateBits &= candidateBits - 1;
                    best = std::max(best, coverCount_[candidate]);
                }
            }
            charge += 1.0 / best;
        }
    }
    // The margin keeps rounding from ever cutting a branch whose charge is exactly
    // the count allowed.
    return charge > allowed + 1e-9;
}

bool CoverageSearch::knownToFail(const Word* uncovered, int allowed) {
    std::copy(uncovered, uncovered + words_, key_.begin());
    const auto found = failed_.find(key_);
    return found != failed_.end() && found->second >= allowed;
}

// The same uncovered cities fail with any smaller count too.
void CoverageSearch::rememberFailure(const Word* uncovered, int allowed) {
    std::copy(uncovered, uncovered + words_, key_.begin());
    const auto found = failed_.find(key_);
    if (found != failed_.end()) {
        found->second = std::max(found->second, allowed);
    } else if (failed_.size() < kMaxRemembered) {
        failed_.emplace(key_, allowed);
    }
}
