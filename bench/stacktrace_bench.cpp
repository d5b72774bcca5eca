// Time from an error to the end of its failure report with a 20-frame call-stack
// listing: error() deep in a recursion, the exception caught at the top, then the
// report's frame and the listing of the throw site written to a string. The
// reference in the same run writes the same report with the raw addresses in place
// of the listing (no symbol tool). The fault path (the listing made in a copy of
// the process) is measured too.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "system/error.h"
#include "system/failurereport.h"
#include "system/faultlisting.h"
#include "system/stacktrace.h"

namespace {

// Deep enough that the capture's 20 frames are all taken.
constexpr int kDepth = 24;

__attribute__((noinline)) int descend(int depth) {
    if (depth <= 0) {
        if (depth == 0) {
            error("Vector::get: index of 3 is outside of valid range [0..2]");
        }
        return 0;
    }
    const int result = descend(depth - 1);
    benchmark::DoNotOptimize(result);
    return result + 1;
}

ErrorException raiseDeep() {
    try {
        descend(kDepth);
    } catch (const ErrorException& ex) {
        return ex;
    }
    return ErrorException("not raised");
}

void BM_ErrorToReportWithListing(benchmark::State& state) {
    std::size_t length = 0;
    for (auto _ : state) {
        const ErrorException ex = raiseDeep();
        std::ostringstream out;
        out << exceptionReportFrame("An ErrorException", ex.what());
        printStackTrace(out, ex.getThrowSite());
        length = out.str().size();
        benchmark::DoNotOptimize(length);
    }
    state.counters["report_bytes"] = static_cast<double>(length);
    state.counters["frames"] = static_cast<double>(raiseDeep().getThrowSite().count);
}
BENCHMARK(BM_ErrorToReportWithListing)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Reference: the same error and report, the frames as bare addresses.
void BM_ErrorToReportRawAddresses(benchmark::State& state) {
    for (auto _ : state) {
        const ErrorException ex = raiseDeep();
        std::ostringstream out;
        out << exceptionReportFrame("An ErrorException", ex.what());
        const stacktrace::FrameAddresses& frames = ex.getThrowSite();
        for (int i = 0; i < frames.count; ++i) {
            char text[32];
            std::snprintf(text, sizeof text, "*** 0x%jx\n",
                          static_cast<std::uintmax_t>(frames.addresses[i]));
            out << text;
        }
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(BM_ErrorToReportRawAddresses)->Unit(benchmark::kMillisecond);

// The signal handler's way: the listing is made in a copy of the process.
void BM_FaultPathListing(benchmark::State& state) {
    const ErrorException ex = raiseDeep();
    for (auto _ : state) {
        std::ostringstream out;
        stacktrace::printFaultStackTrace(out, ex.getThrowSite());
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(BM_FaultPathListing)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
