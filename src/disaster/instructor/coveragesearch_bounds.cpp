// The lower bounds of the coverage search, and the charges they sum. Each is
// sound: a bound above the count allowed means that the plain search fails in
// that branch too.
#include "disaster/instructor/coveragesearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <utility>

#include "disaster/instructor/coveragerelaxation.h"

namespace {

// The least margin a sum of charges must exceed a count by before it counts as
// more: it keeps the search's cuts exactly as they were on maps of up to about
// 1,500 cities, where the rounding bound below is smaller.
constexpr double kLeastRoundingMargin = 1e-9;

// Whether the fractional cover of the level above fits the count is only a
// reason to skip a solve, so its margin can be anything (see relaxationBound).
constexpr double kSkipMargin = 1e-9;

}  // namespace

// How far rounding can carry a sum of charges above the most stockpiles a cover
// might need, at most, on a map of `cities` cities where one stockpile covers at
// most `largestCover`. Let u = 2^-53, the unit roundoff of a double, and L =
// largestCover; terms of order u^2 are left out (the factor 2 below covers them).
// - Each stockpile's exact load (the exact sum of the charges of the cities it
//   covers) is at most 1 + (2L + 2)u: the first charges, 1 / (a whole number at
//   least that stockpile's count of uncovered cities), are rounded by u each; the
//   relaxation's are scaled until their load summed in doubles (L terms) is at
//   most 1; raiseByRoom raises a city by at most fl(1 - load) for each of its
//   candidates, where load is a sum in doubles of at most 2L terms (a charge and
//   a raise per city covered), and fl(load + fl(1 - load)) <= 1 + 2u.
// - So the exact sum of the charges is at most k + k(2L + 2)u for a cover of k
//   stockpiles, k <= cities.
// - The sum is taken in doubles over at most 2 * cities nonnegative terms of a
//   total at most about `cities`: it errs by at most 2 * cities^2 * u. Each
//   group's sum in groupedBound has fewer terms and a smaller total.
// Together: at most cities(2 * cities + 2L + 2)u. The margin is twice that: on
// the largest county map (159 cities, a county and at most 10 neighbours) about
// 1.2e-11, under kLeastRoundingMargin; on 200,000 such cities, 1.8e-5.
double CoverageSearch::roundingMarginFor(int cities, int largestCover) {
    const double u = std::numeric_limits<double>::epsilon() / 2;
    const double n = cities;
    return std::max(kLeastRoundingMargin, 2 * u * n * (2 * n + 2.0 * largestCover + 2));
}

// The stockpiles that `charge`, a sum of valid charges, shows to be needed: the
// exact sum is a lower bound on any cover, and the computed one is above it by
// less than roundingMargin_, so the result never exceeds the exact sum rounded up.
int CoverageSearch::ceilingOf(double charge) const {
    return static_cast<int>(std::ceil(charge - roundingMargin_));
}

// A number of stockpiles that covering the uncovered cities needs at least; the
// first bound found above `allowed` when there is one. Sound only: a result above
// `allowed` means no choice of `allowed` stockpiles covers them, so the plain search
// would fail here too. A result within `allowed` proves nothing, so skipping a
// bound is always sound: it only leaves a branch for the search to try.
// `knownCover` is the size of a cover of these cities when one is known (INT_MAX
// otherwise); while it is within `allowed` the cities can be covered and no bound
// is worth computing. It may come back smaller. `depth` is the level of the search
// these cities belong to (0 at the root).
int CoverageSearch::lowerBound(int allowed, int& knownCover, int depth) {
    knownCover = std::min(knownCover, uncoveredCount_);  // one stockpile per city
    if (knownCover <= allowed) {
        return 0;
    }
    if (allowed <= 0) {
        return 1;  // some city is uncovered
    }
    const int needs = mostCoveredBound();
    if (needs > allowed) {
        return needs;
    }
    // Optima solved for this level's siblings or their subtrees are of no use here.
    while (solvedCount_ > 0 && solved_[solvedCount_ - 1].depth >= depth) {
        --solvedCount_;
        latestOnPath_ = false;
    }
    const int charged = chargedBound(allowed);
    if (charged > allowed) {
        return charged;
    }
    // A cover found greedily within the count shows that no sound bound can
    // exceed it, and spares the costlier bound below (and the bounds of the
    // levels below while their counts still allow it).
    knownCover = std::min(knownCover, greedyCoverSize());
    if (knownCover <= allowed) {
        return needs;
    }
    return std::max(needs, relaxationBound(allowed, depth));
}

// Charges: every uncovered city u gets a charge y(u) >= 0 such that the cities
// that any one stockpile would cover are charged at most 1 in total. Each
// stockpile of a cover then pays for at most 1, so the sum of the charges is a
// lower bound on the number of stockpiles (rounded up as ceilingOf says why it
// may be). The nearest level above that solved the relaxation left such charges;
// those of the cities still uncovered remain valid here (a stockpile's load can
// only fall as cities leave), and raised by the room left they are nearly as
// strong as a new optimum, for no solver call. Returns the first bound above
// `allowed`, or one within it.
int CoverageSearch::chargedBound(int allowed) {
    std::vector<double>& charges = scratchCharges_;
    const double sum = solvedCount_ > 0 ? inheritCharges(solved_[solvedCount_ - 1].charges, charges)
                                        : raiseCharges(charges);
    int needs = ceilingOf(sum);
    if (needs > allowed) {
        return needs;
    }
    needs = groupedBound(charges, allowed);
    if (needs > allowed) {
        return needs;
    }
    // Charges restricted to fewer cities stay valid wherever they came from, so
    // the last optimum solved, for a sibling's subtree, is worth a try as well.
    if (!latest_.empty() && !latestOnPath_) {
        needs = ceilingOf(inheritCharges(latest_, charges));
        if (needs > allowed) {
            return needs;
        }
        needs = groupedBound(charges, allowed);
    }
    return needs;
}

// The best charges there are: an optimal solution of the linear relaxation's
// dual, checked and scaled by CoverageRelaxation so that rounding in the solver
// cannot make them invalid, summed group by group (groupedBound). Kept on
// solved_ for the levels below. Returns the bound, or 0 when it is not computed.
int CoverageSearch::relaxationBound(int allowed, int depth) {
    // The fractional cover of the level above still covers these cities. When it
    // fits the count, so does the relaxation's optimum here, whose charges then
    // sum to at most `allowed`: their plain sum cannot cut. Their grouped sum
    // still could (each group is rounded up on its own), but seldom enough that
    // a solve here costs more than the branches it would cut.
    if (solvedCount_ > 0 &&
        fractionalCoverSize(solved_[solvedCount_ - 1].amounts) <= allowed + kSkipMargin) {
        return 0;
    }
    if (!relaxation_) {
        relaxation_ = std::make_unique<CoverageRelaxation>(offsets_, candidates_);
    }
    if (solvedCount_ == static_cast<int>(solved_.size())) {
        solved_.emplace_back();
    }
    Solved& solved = solved_[solvedCount_];
    const std::vector<int>* start = solvedCount_ > 0 ? &solved_[solvedCount_ - 1].basis : nullptr;
    if (!relaxation_->solve(uncovered_, start, solved.charges, solved.amounts, solved.basis)) {
        return 0;
    }
    solved.depth = depth;
    ++solvedCount_;
    latest_ = solved.charges;
    latestOnPath_ = true;
    return groupedBound(solved.charges, allowed);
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

// Fills `charges` for the uncovered cities and returns their sum. Roads are
// two-way, so the stockpiles that can cover u are exactly u's candidates. Starts
// with y(u) = 1 / (the most that any candidate of u covers): a stockpile covering
// m cities carries at most m of those. Then raises each city's charge by the room
// its candidates have left.
double CoverageSearch::raiseCharges(std::vector<double>& charges) {
    const int cities = static_cast<int>(names_.size());
    charges.assign(cities, 0.0);
    for (int city = 0; city < cities; ++city) {
        if (uncovered_[city] == 0) {
            continue;
        }
        int best = 0;
        for (const int* c = candidatesBegin(city); c != candidatesEnd(city); ++c) {
            best = std::max(best, coverCount_[*c]);
        }
        charges[city] = 1.0 / best;
    }
    return raiseByRoom(charges);
}

// Fills `charges` with `from` for the cities still uncovered (valid charges for a
// superset of them), raised by the room left, and returns their sum.
double CoverageSearch::inheritCharges(const std::vector<double>& from,
                                      std::vector<double>& charges) {
    const int cities = static_cast<int>(names_.size());
    charges.assign(cities, 0.0);
    for (int city = 0; city < cities; ++city) {
        if (uncovered_[city] != 0) {
            charges[city] = from[city];
        }
    }
    return raiseByRoom(charges);
}

// Raises `charges` (which leave every stockpile at most 1) by the room their
// candidates have left, cities with fewest candidates first, and returns the sum
// of the charges. In exact arithmetic each raise keeps every load within 1; the
// rounding of these sums is what roundingMargin_ allows for.
double CoverageSearch::raiseByRoom(std::vector<double>& charges) {
    const int cities = static_cast<int>(names_.size());
    load_.assign(cities, 0.0);
    double total = 0;
    for (int city = 0; city < cities; ++city) {
        if (charges[city] == 0) {
            continue;
        }
        total += charges[city];
        for (const int* c = candidatesBegin(city); c != candidatesEnd(city); ++c) {
            load_[*c] += charges[city];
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
            charges[city] += room;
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
// whole number of stockpiles at least the charges of its cities: the sum of the
// groups' rounded-up charges is a bound at least as strong as the rounded-up sum.
// Returns it, or the first partial sum above `allowed`.
int CoverageSearch::groupedBound(const std::vector<double>& charges, int allowed) {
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
        needs += ceilingOf(groupCharge(charges, first));
        if (needs > allowed) {
            return needs;
        }
    }
    return needs;
}

// The charges of the group of `first`: the uncovered cities reached from it
// through shared candidates, each marked as seen this round.
double CoverageSearch::groupCharge(const std::vector<double>& charges, int first) {
    double sum = 0;
    queue_.clear();
    queue_.push_back(first);
    cityRound_[first] = round_;
    for (std::size_t head = 0; head < queue_.size(); ++head) {
        const int city = queue_[head];
        sum += charges[city];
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
    return sum;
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
