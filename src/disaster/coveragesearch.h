// The bounded stockpile search behind canCoverRemaining: the same search order as
// the plain backtracking (the first uncovered city by name, then its candidates by
// name), over bit sets of city indexes, with cuts that only drop branches that
// cannot succeed. It therefore reports the same verdict and the same stockpile set.
//
//   CoverageSearch search(network, uncovered);
//   if (search.roadsAreTwoWay() && search.run(allowed, stockpiles)) { ... }
//
// The cuts assume two-way roads; roadsAreTwoWay() says whether they hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "collections/map.h"
#include "collections/set.h"
#include "disaster/coverageobserver.h"

class CoverageSearch {
  public:
    // Indexes every city named in `network` or `uncovered`, in ascending name order.
    CoverageSearch(const Map<std::string, Set<std::string>>& network,
                   const Set<std::string>& uncovered);

    // True when every road is listed at both of its ends (a road to a name that is
    // not a key of the network is one-way).
    bool roadsAreTwoWay() const { return twoWay_; }

    // Can at most `allowed` stockpiles cover the uncovered cities? On true, adds the
    // stockpile cities found to `stockpiles`; on false leaves it as it was. Needs
    // two-way roads. Each call searches afresh.
    bool run(int allowed, Set<std::string>& stockpiles);

    // Reports the steps of later runs to `observer` (null: to no one). The observer
    // must outlive those runs.
    void setObserver(CoverageObserver* observer) { observer_ = observer; }

  private:
    using Word = std::uint64_t;

    bool coverLevel(int depth, int allowed);
    bool cannotCover(const Word* uncovered, int uncoveredCount, int allowed);
    bool cut(int needed, int allowed);
    bool coversNoMore(const Word* covered, const Word* other, const Word* uncovered) const;

    const Word* coverOf(int city) const { return &cover_[city * words_]; }
    const Word* nearOf(int city) const { return &near_[city * words_]; }
    bool contains(const Word* cities, int city) const {
        return ((cities[city / 64] >> (city % 64)) & 1) != 0;  // 64 bits a word
    }
    Word* level(int depth) { return &levels_[depth * words_]; }

    std::vector<std::string> names_;              // ascending; a city's index is its place here
    int words_ = 0;                               // words per bit set
    std::vector<Word> cover_;                     // per city: itself and its neighbours
    std::vector<std::vector<int>> candidatesOf_;  // the same, as ascending indexes
    std::vector<Word> near_;                      // per city: the cities that share a candidate
    std::vector<int> raiseOrder_;                 // cities by number of candidates, fewest first
    std::vector<Word> start_;                     // the cities uncovered at the start
    bool twoWay_ = true;
    int largestCover_ = 0;  // the most cities one stockpile covers
    CoverageObserver* observer_ = nullptr;
    int cutNeeded_ = 0;  // the bound behind cannotCover's last true, for the observer

    // Per search: the uncovered set of each depth, the city chosen at each depth,
    // and scratch for the bounds.
    std::vector<Word> levels_;
    std::vector<int> chosen_;
    std::vector<int> siblings_;  // per depth: the candidates that failed there
    int found_ = -1;             // the depth at which every city was covered
    std::vector<int> coverCount_;
    std::vector<int> histogram_;
    std::vector<double> charge_;
    std::vector<double> load_;
    std::vector<Word> group_;  // the cities left, one group, and its frontier
};
