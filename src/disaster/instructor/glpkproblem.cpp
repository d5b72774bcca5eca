#include "disaster/instructor/glpkproblem.h"

#include <glpk.h>

namespace {

thread_local int liveProblems = 0;

// GLPK's callback, at every step of its branch and cut.
void stopWhenAsked(glp_tree* tree, void* info) {
    if (static_cast<const std::atomic<bool>*>(info)->load(std::memory_order_relaxed)) {
        glp_ios_terminate(tree);
    }
}

}  // namespace

GlpkProblem::GlpkProblem() : lp_(glp_create_prob()) {
    ++liveProblems;
}

GlpkProblem::~GlpkProblem() {
    glp_delete_prob(lp_);
    if (--liveProblems == 0) {
        glp_free_env();
    }
}

void limitBranchAndCut(glp_iocp& branchAndCut, const SolveLimit& limit) {
    branchAndCut.tm_lim = limit.milliseconds;
    if (limit.stop != nullptr) {
        branchAndCut.cb_func = stopWhenAsked;
        // GLPK passes the pointer back untouched; the flag is only read.
        branchAndCut.cb_info = const_cast<std::atomic<bool>*>(limit.stop);
    }
}
