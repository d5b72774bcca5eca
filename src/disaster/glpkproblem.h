// One GLPK problem, owned. GLPK keeps an environment per thread, made on first use;
// it is released when the last problem of the thread goes, so a thread that ends
// leaves nothing behind. Every GLPK problem of the program is made through here, so
// that count covers them all.
//
//   GlpkProblem problem;
//   glp_add_rows(problem.get(), 3);
#pragma once

struct glp_prob;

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
