// The bounded stockpile search behind canCoverRemaining: the same search order as
// the plain backtracking (the first uncovered city by name, then its candidates by
// name), with cuts that only drop branches that cannot succeed. It therefore
// reports the same verdict and the same stockpile set.
//
//   CoverageSearch search(network, uncovered);
//   if (search.roadsAreTwoWay() && search.run(allowed, stockpiles)) { ... }
//
// The cuts assume two-way roads; roadsAreTwoWay() says whether they hold.
// Memory and setup grow with the cities and roads of the map, not their square:
// each city keeps the sorted list of its candidates (itself and its neighbours),
// and the search covers and uncovers cities on one stack as it goes down and up.
#pragma once

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "collections/map.h"
#include "collections/set.h"
#include "disaster/coverageobserver.h"

class CoverageRelaxation;

class CoverageSearch {
  public:
    // Indexes every city named in `network` or `uncovered`, in ascending name order.
    CoverageSearch(const Map<std::string, Set<std::string>>& network,
                   const Set<std::string>& uncovered);
    ~CoverageSearch();
    CoverageSearch(const CoverageSearch&) = delete;
    CoverageSearch& operator=(const CoverageSearch&) = delete;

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
    // One level of the search: one call of the plain recursion (run() has the
    // table of which field stands for which of its variables).
    struct Level {
        int target = -1;           // the first uncovered city
        int next = 0;              // place in the target's candidates of the next one to try
        int chosen = -1;           // the stockpile placed at this level, or -1
        int coveredMark = 0;       // height of the covered stack before it was placed
        int failedMark = 0;        // where this level's failed candidates start in failed_
        int allowed = 0;           // stockpiles this level may still place
        int knownCover = INT_MAX;  // size of some cover of this level's cities, if known
    };

    const int* candidatesBegin(int city) const { return &candidates_[offsets_[city]]; }
    const int* candidatesEnd(int city) const { return &candidates_[offsets_[city + 1]]; }
    bool isCandidateOf(int candidate, int city) const;

    // The steps of run().
    bool pushLevel(int allowed, int knownCover, int from);
    int nextCandidate(Level& level);
    void placeChosen(Level& level, int candidate);
    void takeBackChosen(Level& level);
    void popLevel();
    void reportFound(Set<std::string>& stockpiles) const;

    void resetCoverage();
    void placeStockpile(int city);
    void takeBackStockpile(int coveredMark);
    int firstUncoveredFrom(int city) const;
    bool dominated(int candidate, int failedMark) const;

    // The bounds, and the charges they sum.
    int lowerBound(int allowed, int& knownCover, int depth);
    int mostCoveredBound();
    int chargedBound(int allowed);
    int relaxationBound(int allowed, int depth);
    double raiseCharges(std::vector<double>& charges);
    double inheritCharges(const std::vector<double>& from, std::vector<double>& charges);
    double raiseByRoom(std::vector<double>& charges);
    double fractionalCoverSize(const std::vector<double>& amounts);
    int groupedBound(const std::vector<double>& charges, int allowed);
    double groupCharge(const std::vector<double>& charges, int first);
    int greedyCoverSize();
    int ceilingOf(double charge) const;
    static double roundingMarginFor(int cities, int largestCover);

    std::vector<std::string> names_;  // ascending; a city's index is its place here
    std::vector<int> offsets_;     // candidates of city c: candidates_[offsets_[c], offsets_[c+1])
    std::vector<int> candidates_;  // itself and its neighbours, ascending
    std::vector<int> raiseOrder_;  // cities by number of candidates, fewest first
    std::vector<char> start_;      // the cities uncovered at the start
    bool twoWay_ = true;
    int largestCover_ = 0;       // the most cities one stockpile covers
    double roundingMargin_ = 0;  // how far rounding may carry a sum of charges up
    CoverageObserver* observer_ = nullptr;

    // The search state: which cities are uncovered, how many uncovered cities each
    // candidate covers, and the cities covered so far, in the order they were.
    std::vector<char> uncovered_;
    std::vector<int> coverCount_;
    int uncoveredCount_ = 0;
    std::vector<int> coveredStack_;
    std::vector<Level> path_;
    std::vector<int> failed_;  // per level of the path: the candidates that failed there

    // Scratch for the bounds.
    std::vector<int> histogram_;
    std::vector<double> scratchCharges_;  // the charges chargedBound() sums
    std::vector<double> load_;
    std::vector<double> amount_;
    std::vector<int> cityRound_;       // the grouping round a city was last seen in
    std::vector<int> candidateRound_;  // the same for candidates
    std::vector<int> queue_;
    int round_ = 0;
    std::unique_ptr<CoverageRelaxation> relaxation_;  // made when first needed

    // The relaxation's optima found on the way to the current level, deepest last:
    // the first `solvedCount_` entries. The charges of any of them are valid ones
    // for any subset of their cities, and the fractional cover of an ancestor still
    // covers what is left below it.
    struct Solved {
        int depth = 0;                // the level whose cities it was solved for
        std::vector<double> charges;  // per city
        std::vector<double> amounts;  // per candidate
        std::vector<int> basis;       // the solver's, to start the levels below from
    };
    std::vector<Solved> solved_;
    int solvedCount_ = 0;
    std::vector<double> latest_;  // the charges of the last optimum solved
    bool latestOnPath_ = false;   // whether that is the last of the first solvedCount_
};
