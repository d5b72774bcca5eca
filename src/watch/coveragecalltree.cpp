/*
 * Walks a coverage trace once, in order, and turns its steps into the nodes of a call tree. The
 * PlacementCalls object carries what is open from one step to the next, so the steps must reach it
 * in trace order.
 */
#include "watch/coveragecalltree.h"

#include "watch/placementcalls.h"
#include "watch/steplimit.h"

void addCoverageCalls(corvanecpplib::CallTreeBuilder& builder, const CoverageTrace& trace,
                      std::size_t before) {
    PlacementCalls calls(builder);
    for (std::size_t k = 0; k < trace.size(); ++k) {
        const CoverageStep& step = trace.step(k);
        // Steps are numbered from 1: with 10 steps before, the trace's first one is 11.
        const std::size_t number = before + k + 1;
        switch (step.kind) {
            case CoverageStep::Kind::Push:
                calls.push(trace.name(step.city), number);
                break;
            case CoverageStep::Kind::Place:
                calls.place(trace.name(step.city));
                break;
            case CoverageStep::Kind::TakeBack:
                calls.takeBack();
                break;
            case CoverageStep::Kind::Pop:
                // A pop straight after a placement means that no deeper call was needed: that
                // stockpile completed the cover.
                calls.pop(k > 0 && trace.step(k - 1).kind == CoverageStep::Kind::Place, number);
                break;
            case CoverageStep::Kind::Cut:
                calls.cut(coverageCutReason(step.first, step.second), number);
                break;
        }
    }
}

corvanecpplib::CallTree coverageCallTree(const CoverageTrace& trace) {
    corvanecpplib::CallTreeBuilder builder;
    addCoverageCalls(builder, trace, 0);
    return builder.finish(trace.size(),
                          trace.truncated() ? recordingStoppedText(trace.size()) : "");
}
