// The linear relaxation of covering cities with stockpiles, solved for its dual:
// charges y(u) >= 0 on the uncovered cities such that the cities any one stockpile
// reaches are charged at most 1 in total. The sum of such charges is a lower bound
// on the stockpiles any cover needs, and the relaxation's optimum is the best one.
//
//   CoverageRelaxation relaxation(offsets, candidates);
//   if (relaxation.solve(uncovered, nullptr, charges, amounts, basis)) { /* sum the charges */ }
//
// The problem is kept between calls, so each solve starts from an earlier basis.
#pragma once

#include <memory>
#include <vector>

class CoverageRelaxation {
  public:
    // The candidates of city c (itself and its neighbours, over two-way roads) are
    // candidates[offsets[c]] up to candidates[offsets[c + 1]].
    CoverageRelaxation(const std::vector<int>& offsets, const std::vector<int>& candidates);
    ~CoverageRelaxation();
    CoverageRelaxation(const CoverageRelaxation&) = delete;
    CoverageRelaxation& operator=(const CoverageRelaxation&) = delete;

    // Fills `charges` (one per city, 0 for covered ones) with the dual optimum for
    // the cities with `uncovered` set, checked here and scaled down where the
    // solver's rounding left some stockpile charged above 1, so the charges are
    // always a valid lower bound. False, with no charges, when the solver fails.
    // Fills `amounts` (one per candidate) with the relaxation's own optimum, the
    // fractional stockpiles; it stays a cover, up to rounding, for any subset of
    // these cities. The solver starts from `start`, a basis that an earlier solve
    // left in `basis` (from the last basis when null), and leaves its final
    // basis in `basis`.
    bool solve(const std::vector<char>& uncovered, const std::vector<int>* start,
               std::vector<double>& charges, std::vector<double>& amounts, std::vector<int>& basis);

    // Scales `charges` (one per city) down just enough that the cities any one
    // stockpile reaches are charged at most 1 in total, summed in doubles, so
    // that their sum is a sound lower bound; leaves valid charges as they are.
    static void makeValid(const std::vector<int>& offsets, const std::vector<int>& candidates,
                          std::vector<double>& charges);

  private:
    struct Problem;
    const std::vector<int>& offsets_;
    const std::vector<int>& candidates_;
    std::unique_ptr<Problem> problem_;
    std::vector<char> active_;  // the cities whose rows are constraints now
};
