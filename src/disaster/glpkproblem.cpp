/*
 * Ties GLPK's environment to a thread-local count, so create and destroy a problem on one thread.
 */
#include "disaster/glpkproblem.h"

#include <glpk.h>

namespace {

thread_local int liveProblems = 0;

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
