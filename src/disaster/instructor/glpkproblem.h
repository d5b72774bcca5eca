// One GLPK problem, owned. GLPK keeps an environment per thread, made on first use;
// it is released when the last problem of the thread goes, so a thread that ends
// leaves nothing behind. Every GLPK problem of the program is made through here, so
// that count covers them all.
//
//   GlpkProblem problem;
//   glp_add_rows(problem.get(), 3);
#pragma once

#include <glpk.h>

#include "disaster/solvelimit.h"

class GlpkProblem {
  public:
    GlpkProblem();
    ~GlpkProblem();
    GlpkProblem(const GlpkProblem&) = delete;
    GlpkProblem& operator=(const GlpkProblem&) = delete;

    glp_prob* get() const { return lp_; }

  private:
    glp_prob* lp_;
};

// Puts `limit` on a branch and cut: its time, and a check of the flag at each of the
// solver's steps (between the linear programs of its branches, which are short).
void limitBranchAndCut(glp_iocp& branchAndCut, const SolveLimit& limit);
