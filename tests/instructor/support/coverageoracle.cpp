/*
 * Decides whether a number of stockpiles can cover a road map, each covering its own city and the
 * neighbours, and which set a plain search by name would settle on. The constructor turns the map
 * into sorted names and one bit set per city, which the const queries then only read. Every
 * question comes down to feasible(), answered by a GLPK integer program or by a bounded branching
 * search, as fixed at construction.
 */
#include "coverageoracle.h"

#include <glpk.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

CoverageOracle::CoverageOracle(const Map<std::string, Set<std::string>>& network, Method method) {
    for (const std::string& city : network) {
        names_.push_back(city);
    }
    if (names_.size() > static_cast<std::size_t>(kMaxCities)) {
        throw std::invalid_argument("too many cities for the oracle");
    }
    // Bit i stands for names_[i] from here on, so index order is name order. The binary search in
    // indexOf and the choices by name in plainSearchAnswer both rely on it.
    std::sort(names_.begin(), names_.end());
    integerProgram_ = method == Method::integerProgram ||
                      (method == Method::bySize && names_.size() > kOwnSearchCities);
    const auto indexOf = [this](const std::string& name) {
        const auto found = std::lower_bound(names_.begin(), names_.end(), name);
        if (found == names_.end() || *found != name) {
            throw std::invalid_argument("road to a city that is not on the map: " + name);
        }
        return static_cast<std::size_t>(found - names_.begin());
    };
    hood_.resize(names_.size());
    for (std::size_t i = 0; i < names_.size(); ++i) {
        hood_[i].set(i);
        everyCity_.set(i);
        for (const std::string& neighbour : network.get(names_[i])) {
            hood_[i].set(indexOf(neighbour));
        }
    }
    // Roads must run both ways because hood_[x] is read in two senses: the cities a stockpile in x
    // covers, and the candidates that can cover x.
    for (std::size_t i = 0; i < names_.size(); ++i) {
        for (std::size_t j = 0; j < names_.size(); ++j) {
            if (hood_[i][j] && !hood_[j][i]) {
                throw std::invalid_argument("one-way road from " + names_[i]);
            }
        }
    }
}

bool CoverageOracle::canCoverAll(int count) const {
    return feasible(everyCity_, count);
}

std::optional<std::vector<std::string>> CoverageOracle::plainSearchAnswer(int count) const {
    Cities uncovered = everyCity_;
    if (!feasible(uncovered, count)) {
        return std::nullopt;
    }
    std::vector<std::string> chosen;
    // Takes the first uncovered city by name and its first candidate that leaves the rest
    // coverable, so no choice is ever undone. On the line A-B-C-D-E with count 2, A is kept
    // because D can cover C, D and E; for C, B would leave D and E and C would leave E with
    // nothing left to place, so D is taken: {A, D}.
    while (uncovered.any()) {
        std::size_t target = 0;
        while (!uncovered[target]) {
            ++target;
        }
        bool advanced = false;
        for (std::size_t candidate = 0; candidate < names_.size() && !advanced; ++candidate) {
            if (hood_[target][candidate] && feasible(uncovered & ~hood_[candidate], count - 1)) {
                chosen.push_back(names_[candidate]);
                uncovered &= ~hood_[candidate];
                --count;
                advanced = true;
            }
        }
        if (!advanced) {
            throw std::logic_error("a coverable set with no candidate that keeps it coverable");
        }
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

bool CoverageOracle::feasible(const Cities& uncovered, int count) const {
    if (integerProgram_) {
        // Nothing uncovered or no stockpiles left is settled here, so the program is never built
        // without rows.
        return uncovered.none() || (count > 0 && smallestCover(uncovered) <= count);
    }
    return searchFeasible(uncovered, count);
}

// min sum x(c) over binary x, with every uncovered city's candidates summing to
// at least 1.
int CoverageOracle::smallestCover(const Cities& uncovered) const {
    const int cities = static_cast<int>(names_.size());
    glp_prob* lp = glp_create_prob();
    glp_set_obj_dir(lp, GLP_MIN);
    glp_add_cols(lp, cities);
    for (int c = 1; c <= cities; ++c) {
        glp_set_col_kind(lp, c, GLP_BV);
        glp_set_obj_coef(lp, c, 1.0);
    }
    // GLPK counts matrix entries from 1 and ignores element 0, hence the filler entries and the
    // size less one passed to glp_load_matrix.
    std::vector<int> rows{0};
    std::vector<int> columns{0};
    std::vector<double> values{0.0};
    int row = 0;
    for (int u = 0; u < cities; ++u) {
        if (!uncovered[u]) {
            continue;
        }
        ++row;
        for (int c = 0; c < cities; ++c) {
            if (hood_[u][c]) {
                rows.push_back(row);
                columns.push_back(c + 1);
                values.push_back(1.0);
            }
        }
    }
    glp_add_rows(lp, row);
    for (int r = 1; r <= row; ++r) {
        glp_set_row_bnds(lp, r, GLP_LO, 1.0, 0.0);
    }
    glp_load_matrix(lp, static_cast<int>(rows.size()) - 1, rows.data(), columns.data(),
                    values.data());
    glp_iocp options;
    glp_init_iocp(&options);
    // With the presolver on, glp_intopt needs no earlier simplex solution of the relaxed problem.
    options.presolve = GLP_ON;
    options.msg_lev = GLP_MSG_OFF;
    const int failed = glp_intopt(lp, &options);
    const bool optimal = failed == 0 && glp_mip_status(lp) == GLP_OPT;
    Cities chosen;
    for (int c = 0; c < cities && optimal; ++c) {
        if (glp_mip_col_val(lp, c + 1) > 0.5) {
            chosen.set(c);
        }
    }
    glp_delete_prob(lp);
    // The cover is checked again from the bit sets, so a wrong answer from the solver throws
    // instead of becoming a verdict.
    Cities reached;
    for (int c = 0; c < cities; ++c) {
        if (chosen[c]) {
            reached |= hood_[c];
        }
    }
    if (!optimal || (uncovered & ~reached).any()) {
        throw std::logic_error("the integer program gave no cover");
    }
    return static_cast<int>(chosen.count());
}

bool CoverageOracle::searchFeasible(const Cities& uncovered, int count) const {
    const int left = static_cast<int>(uncovered.count());
    if (left == 0) {
        return true;
    }
    if (count <= 0) {
        return false;
    }
    const int cities = static_cast<int>(names_.size());
    std::vector<int> reach(cities);
    for (int c = 0; c < cities; ++c) {
        reach[c] = static_cast<int>((hood_[c] & uncovered).count());
    }

    // Bound 1: the `count` largest reaches, added up, fall short.
    std::vector<int> largest = reach;
    std::sort(largest.begin(), largest.end(), std::greater<int>());
    int total = 0;
    for (int i = 0; i < count && i < cities; ++i) {
        total += largest[i];
    }
    if (total < left) {
        return false;
    }
    // Bound 2: uncovered cities no two of which share a candidate each need a
    // stockpile of their own.
    Cities claimed;
    int apart = 0;
    // The greedy pick may miss the largest such group, but any group is a valid lower bound. A hub
    // with four leaves plus two isolated cities passes bound 1 at count 2 (5 + 2 = 7), yet gives
    // three cities apart and fails here.
    for (int u = 0; u < cities; ++u) {
        if (uncovered[u] && (hood_[u] & claimed).none()) {
            claimed |= hood_[u];
            ++apart;
        }
    }
    if (apart > count) {
        return false;
    }

    // Branch on the uncovered city with the fewest candidates, widest reach first.
    int pivot = -1;
    for (int u = 0; u < cities; ++u) {
        if (uncovered[u] && (pivot < 0 || hood_[u].count() < hood_[pivot].count())) {
            pivot = u;
        }
    }
    std::vector<int> candidates;
    for (int c = 0; c < cities; ++c) {
        if (hood_[pivot][c]) {
            candidates.push_back(c);
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&reach](int a, int b) { return reach[a] > reach[b]; });
    // Some candidate of the pivot is in every cover, so trying them all is exhaustive; their order
    // affects only the speed.
    for (const int c : candidates) {
        if (searchFeasible(uncovered & ~hood_[c], count - 1)) {
            return true;
        }
    }
    return false;
}
