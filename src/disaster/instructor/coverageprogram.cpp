#include "disaster/instructor/coverageprogram.h"

#include <glpk.h>

#include <algorithm>
#include <vector>

#include "disaster/instructor/coveragemapindex.h"
#include "disaster/instructor/glpkproblem.h"

std::optional<int> fewestStockpilesByProgram(const Map<std::string, Set<std::string>>& network,
                                             const SolveLimit& limit) {
    CoverageMapIndex indexed;
    if (!indexTwoWayMap(network, indexed)) {
        return std::nullopt;
    }
    const int cities = static_cast<int>(indexed.names.size());
    if (cities == 0) {
        return 0;
    }
    GlpkProblem problem;
    glp_prob* lp = problem.get();
    glp_set_obj_dir(lp, GLP_MIN);
    loadCoverRows(lp, indexed);
    for (int city = 0; city < cities; ++city) {
        glp_set_obj_coef(lp, city + 1, 1.0);
    }
    glp_smcp simplex;
    glp_init_smcp(&simplex);
    simplex.msg_lev = GLP_MSG_OFF;
    glp_iocp branchAndCut;
    glp_init_iocp(&branchAndCut);
    branchAndCut.msg_lev = GLP_MSG_OFF;
    // A relative gap of 0: the search ends only when no open branch can hold a
    // smaller cover (GLPK also knows the objective takes whole values here, so a
    // branch whose bound is above the best cover minus 1 is closed).
    branchAndCut.mip_gap = 0.0;
    // Past the limit, or once stopped, the program gives up and the search answers.
    limitBranchAndCut(branchAndCut, limit);
    if (glp_simplex(lp, &simplex) != 0 || glp_get_status(lp) != GLP_OPT ||
        glp_intopt(lp, &branchAndCut) != 0 || glp_mip_status(lp) != GLP_OPT) {
        return std::nullopt;
    }
    // Why the answer is exact:
    // - at most: the chosen cities are read off the solution and checked to cover
    //   every city here, so a cover of that size exists whatever the solver's
    //   rounding;
    // - at least: GLPK ends with an optimal status only when its branch and cut
    //   has closed every branch, each by a linear-relaxation bound that rules out a
    //   smaller cover there. The matrix and costs are 0 and 1, so those bounds are
    //   far from the solver's tolerances. The caller confirms the count once more
    //   with its own search at that count, which must find a set of exactly that
    //   size (fewer would show the program wrong, and the caller then searches
    //   every count itself).
    std::vector<char> chosen(cities, 0);
    int count = 0;
    for (int city = 0; city < cities; ++city) {
        if (glp_mip_col_val(lp, city + 1) > 0.5) {
            chosen[city] = 1;
            ++count;
        }
    }
    if (!coversEveryCity(indexed, chosen)) {
        return std::nullopt;
    }
    return count;
}
