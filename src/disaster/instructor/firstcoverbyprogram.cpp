#include "disaster/instructor/firstcoverbyprogram.h"

#include <glpk.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "disaster/instructor/coveragemapindex.h"
#include "disaster/instructor/glpkproblem.h"
#include "disaster/instructor/plainsearchwalk.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Verdict { Covers, CannotCover, Unknown };

// The program "a stockpile in every city taken so far, at most `count` in all, every
// city covered" over one map, whose taken cities are fixed at 1 and freed again as
// the walk goes. Its cost is 0: any cover it finds ends the branch and cut at once.
class TakenCover {
  public:
    TakenCover(const CoverageMapIndex& index, int count, const SolveLimit& limit)
        : index_(index),
          deadline_(Clock::now() + std::chrono::milliseconds(limit.milliseconds)),
          stop_(limit.stop) {
        glp_prob* lp = problem_.get();
        glp_set_obj_dir(lp, GLP_MIN);
        loadCoverRows(lp, index, count);
        oneOfRow_ = glp_add_rows(lp, 1);
        glp_set_row_bnds(lp, oneOfRow_, GLP_FR, 0.0, 0.0);
        glp_init_smcp(&simplex_);
        simplex_.msg_lev = GLP_MSG_OFF;
        glp_init_iocp(&branchAndCut_);
        branchAndCut_.msg_lev = GLP_MSG_OFF;
    }

    void take(int city) { glp_set_col_bnds(problem_.get(), city + 1, GLP_FX, 1.0, 1.0); }

    // The solves that follow ask for a stockpile in at least one of `cities` too, until
    // anyOf is called with none.
    void anyOf(const std::vector<int>& cities) {
        std::vector<int> columns{0};
        std::vector<double> ones{0.0};
        for (const int city : cities) {
            columns.push_back(city + 1);
            ones.push_back(1.0);
        }
        glp_prob* lp = problem_.get();
        glp_set_mat_row(lp, oneOfRow_, static_cast<int>(cities.size()), columns.data(),
                        ones.data());
        glp_set_row_bnds(lp, oneOfRow_, cities.empty() ? GLP_FR : GLP_LO, 1.0, 0.0);
    }

    // Whether the relaxation alone shows that no cover of at most the count holds the
    // cities taken so far and one of `cities`: at most a fraction below 1 of them fits
    // in any fractional cover (or none holds the taken cities at all). It changes only
    // the costs, so the last basis stays valid and the solve starts from it.
    bool relaxationRulesOut(const std::vector<int>& cities) {
        if (stop_ != nullptr && stop_->load()) {
            return false;
        }
        glp_prob* lp = problem_.get();
        glp_set_obj_dir(lp, GLP_MAX);
        for (const int city : cities) {
            glp_set_obj_coef(lp, city + 1, 1.0);
        }
        const bool solved = glp_simplex(lp, &simplex_) == 0;
        const int status = glp_get_status(lp);
        const bool ruledOut = solved && (status == GLP_NOFEAS ||
                                         (status == GLP_OPT && glp_get_obj_val(lp) < 1.0 - 1e-6));
        for (const int city : cities) {
            glp_set_obj_coef(lp, city + 1, 0.0);
        }
        glp_set_obj_dir(lp, GLP_MIN);
        return ruledOut;
    }

    // Whether the cities taken so far lie in a cover of at most the count; a cover
    // found is left in `cover`.
    Verdict solve(std::vector<char>& cover) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
        if (left <= 0 || (stop_ != nullptr && stop_->load())) {
            return Verdict::Unknown;
        }
        glp_prob* lp = problem_.get();
        simplex_.tm_lim = static_cast<int>(left);
        int solved = glp_simplex(lp, &simplex_);
        if (solved != 0 && solved != GLP_ETMLIM) {
            // The last basis may no longer fit the rows (the "any of" row changed
            // under it, and GLPK cannot factorize it): start again from the basis of
            // the slacks alone, always a valid one.
            glp_std_basis(lp);
            solved = glp_simplex(lp, &simplex_);
        }
        if (solved != 0) {
            return Verdict::Unknown;
        }
        const int relaxed = glp_get_status(lp);
        if (relaxed == GLP_NOFEAS) {
            return Verdict::CannotCover;
        }
        if (relaxed != GLP_OPT) {
            return Verdict::Unknown;
        }
        if (relaxationIsWhole(cover)) {
            return Verdict::Covers;  // a cover already: no branching needed
        }
        limitBranchAndCut(branchAndCut_, {static_cast<int>(left), stop_});
        if (glp_intopt(lp, &branchAndCut_) != 0) {
            return Verdict::Unknown;
        }
        const int status = glp_mip_status(lp);
        if (status == GLP_NOFEAS) {
            return Verdict::CannotCover;
        }
        if (status != GLP_OPT && status != GLP_FEAS) {
            return Verdict::Unknown;
        }
        const int cities = static_cast<int>(index_.names.size());
        cover.assign(cities, 0);
        for (int city = 0; city < cities; ++city) {
            cover[city] = glp_mip_col_val(lp, city + 1) > 0.5 ? 1 : 0;
        }
        return Verdict::Covers;
    }

  private:
    // Whether the relaxation's solution gives every city 0 or 1; if so, it is left in
    // `cover`. (The caller checks any cover on the map before it is believed.)
    bool relaxationIsWhole(std::vector<char>& cover) const {
        const int cities = static_cast<int>(index_.names.size());
        std::vector<char> whole(cities, 0);
        for (int city = 0; city < cities; ++city) {
            const double value = glp_get_col_prim(problem_.get(), city + 1);
            if (value > 1e-9 && value < 1.0 - 1e-9) {
                return false;
            }
            whole[city] = value > 0.5 ? 1 : 0;
        }
        cover = std::move(whole);
        return true;
    }

    const CoverageMapIndex& index_;
    Clock::time_point deadline_;
    const std::atomic<bool>* stop_;
    GlpkProblem problem_;
    int oneOfRow_ = 0;
    glp_smcp simplex_;
    glp_iocp branchAndCut_;
};

}  // namespace

// The walk (see walkPlainSearch for why it ends on the plain search's set) asks the
// program about many candidates at once: the first candidate in the last cover
// checked is a yes, and one solve asks whether a cover holds any candidate before it.
// A no rules them all out; a yes gives a cover holding one of them, and the next
// solve asks about fewer.
// - A yes is never taken on trust: the program's cover is checked on the map (every
//   city covered, the taken cities in it, one of the candidates asked about, at most
//   `count` in all) before the walk goes on.
// - A no comes from GLPK proving the program infeasible (the relaxation, or every
//   branch of the branch and cut closed) over a matrix of 0s and 1s and whole bounds,
//   far from its tolerances; or, asked first, from the relaxation fitting at most a
//   fraction below 1 of the candidates in question (a cover holding one of them would
//   fit a whole one), with a margin of 1e-6 for the solver's rounding.
// - Anything else (a limit reached, a failure) gives nothing, and the caller searches.
std::optional<Set<std::string>> firstCoverByProgram(
    const Map<std::string, Set<std::string>>& network, int count, const SolveLimit& limit) {
    CoverageMapIndex index;
    if (!indexTwoWayMap(network, index)) {
        return std::nullopt;
    }
    const int cities = static_cast<int>(index.names.size());
    TakenCover program(index, count, limit);
    std::vector<char> cover;  // the last cover checked, holding every city taken
    return walkPlainSearch(index, count, [&](int target, const std::vector<char>& taken) {
        const std::vector<int>& candidates = index.candidates[target];
        while (true) {
            // The first candidate in the last cover checked is a yes (none is known
            // before the first solve); one solve asks whether any before it is one.
            std::size_t inCover = 0;
            while (inCover < candidates.size() &&
                   (cover.empty() || cover[candidates[inCover]] == 0)) {
                ++inCover;
            }
            bool ruledOut = inCover == 0;
            const std::vector<int> earlier(candidates.begin(), candidates.begin() + inCover);
            ruledOut = ruledOut || program.relaxationRulesOut(earlier);
            std::vector<char> found;
            if (!ruledOut) {
                program.anyOf(earlier);
                const Verdict verdict = program.solve(found);
                program.anyOf({});
                if (verdict == Verdict::Unknown) {
                    return -1;
                }
                ruledOut = verdict == Verdict::CannotCover;
            }
            if (ruledOut) {
                if (inCover == candidates.size()) {
                    return -1;  // no candidate leads to a cover: none of `count`
                }
                program.take(candidates[inCover]);
                return candidates[inCover];
            }
            int size = 0;
            bool holdsTaken = true;
            for (int city = 0; city < cities; ++city) {
                size += found[city];
                holdsTaken = holdsTaken && (taken[city] == 0 || found[city] != 0);
            }
            const bool holdsEarlier = std::any_of(earlier.begin(), earlier.end(),
                                                  [&found](int city) { return found[city] != 0; });
            if (!holdsTaken || !holdsEarlier || size > count || !coversEveryCity(index, found)) {
                return -1;
            }
            cover = std::move(found);  // holds an earlier candidate: the next round asks fewer
        }
    });
}
