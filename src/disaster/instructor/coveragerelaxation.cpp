#include "disaster/instructor/coveragerelaxation.h"

#include <glpk.h>

#include <algorithm>

#include "disaster/instructor/glpkproblem.h"

struct CoverageRelaxation::Problem {
    GlpkProblem owned;
    glp_prob* lp = owned.get();
};

CoverageRelaxation::CoverageRelaxation(const std::vector<int>& offsets,
                                       const std::vector<int>& candidates)
    : offsets_(offsets), candidates_(candidates), problem_(std::make_unique<Problem>()) {
    // Minimise the stockpiles x(c) >= 0 placed, with one row per city u: the
    // stockpiles at u's candidates sum to at least 1 while u is uncovered, and to
    // at least 0 (no constraint) once it is covered. Rows start at 0; solve()
    // raises those of the uncovered cities to 1. Changing a row's bound keeps any
    // basis's reduced costs, so every basis an earlier solve ended with stays
    // dual feasible and the dual simplex can start from it without a first phase.
    const int cities = static_cast<int>(offsets.size()) - 1;
    glp_prob* lp = problem_->lp;
    glp_set_obj_dir(lp, GLP_MIN);
    glp_add_rows(lp, cities);
    glp_add_cols(lp, cities);
    for (int city = 1; city <= cities; ++city) {
        glp_set_row_bnds(lp, city, GLP_LO, 0.0, 0.0);
        glp_set_col_bnds(lp, city, GLP_LO, 0.0, 0.0);
        glp_set_obj_coef(lp, city, 1.0);
    }
    // GLPK counts rows, columns and entries from 1.
    std::vector<int> rows{0};
    std::vector<int> columns{0};
    std::vector<double> values{0.0};
    for (int city = 0; city < cities; ++city) {
        for (int at = offsets[city]; at < offsets[city + 1]; ++at) {
            rows.push_back(city + 1);
            columns.push_back(candidates[at] + 1);
            values.push_back(1.0);
        }
    }
    glp_load_matrix(lp, static_cast<int>(rows.size()) - 1, rows.data(), columns.data(),
                    values.data());
    active_.assign(cities, 0);
}

CoverageRelaxation::~CoverageRelaxation() = default;

bool CoverageRelaxation::solve(const std::vector<char>& uncovered, const std::vector<int>* start,
                               std::vector<double>& charges, std::vector<double>& amounts,
                               std::vector<int>& basis) {
    const int cities = static_cast<int>(active_.size());
    glp_prob* lp = problem_->lp;
    for (int city = 0; city < cities; ++city) {
        const char wanted = uncovered[city] != 0 ? 1 : 0;
        if (wanted != active_[city]) {
            glp_set_row_bnds(lp, city + 1, GLP_LO, wanted != 0 ? 1.0 : 0.0, 0.0);
            active_[city] = wanted;
        }
    }
    // The basis of an optimum for a superset of these cities is only a few dual
    // steps away from this optimum.
    if (start != nullptr && start->size() == 2 * static_cast<std::size_t>(cities)) {
        for (int city = 0; city < cities; ++city) {
            glp_set_row_stat(lp, city + 1, (*start)[city]);
            glp_set_col_stat(lp, city + 1, (*start)[cities + city]);
        }
    }
    glp_smcp options;
    glp_init_smcp(&options);
    options.msg_lev = GLP_MSG_OFF;
    options.meth = GLP_DUAL;
    if (glp_simplex(lp, &options) != 0 || glp_get_status(lp) != GLP_OPT) {
        glp_std_basis(lp);  // all rows basic: dual feasible, as the costs are 1
        if (glp_simplex(lp, &options) != 0 || glp_get_status(lp) != GLP_OPT) {
            return false;
        }
    }
    basis.resize(2 * static_cast<std::size_t>(cities));
    for (int city = 0; city < cities; ++city) {
        basis[city] = glp_get_row_stat(lp, city + 1);
        basis[cities + city] = glp_get_col_stat(lp, city + 1);
    }
    charges.assign(cities, 0.0);
    amounts.assign(cities, 0.0);
    for (int candidate = 0; candidate < cities; ++candidate) {
        amounts[candidate] = glp_get_col_prim(lp, candidate + 1);
    }
    for (int city = 0; city < cities; ++city) {
        if (uncovered[city] != 0) {
            charges[city] = std::max(0.0, glp_get_row_dual(lp, city + 1));
        }
    }
    makeValid(offsets_, candidates_, charges);
    return true;
}

void CoverageRelaxation::makeValid(const std::vector<int>& offsets,
                                   const std::vector<int>& candidates,
                                   std::vector<double>& charges) {
    // The lower bound holds only while no stockpile is charged above 1: check
    // each one, and scale every charge down by the worst excess.
    const int cities = static_cast<int>(offsets.size()) - 1;
    double worst = 1.0;
    for (int candidate = 0; candidate < cities; ++candidate) {
        double load = 0;
        for (int at = offsets[candidate]; at < offsets[candidate + 1]; ++at) {
            load += charges[candidates[at]];
        }
        worst = std::max(worst, load);
    }
    if (worst > 1.0) {
        for (double& charge : charges) {
            charge /= worst;
        }
    }
}
