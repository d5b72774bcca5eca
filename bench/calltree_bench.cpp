// What the call tree costs on a million-step search: the doctors search of
// hard-even-visits.dwo (it reaches the 1,000,000-step recording limit) and a
// synthetic tree of 1,000,000 calls. Building the tree, laying it out, and one full
// redraw of a 1200 x 700 view (the whole tree zoomed out to fit, and at zoom 1 around
// its middle), each against the time a replay takes to jump to the trace's middle
// step (scheduleAfter at step n / 2), in the same run. After the runs a table gives
// each ratio and the memory per call beyond the trace.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "doctors/doctortest.h"
#include "doctors/doctortestloader.h"
#include "doctors/scheduler.h"
#include "watch/calltree.h"
#include "watch/calltreelayout.h"
#include "watch/calltreepainter.h"
#include "watch/calltreestyle.h"
#include "watch/schedulecalltree.h"
#include "watch/scheduletrace.h"

namespace {

using corvanecpplib::CallKind;
using corvanecpplib::CallTree;
using corvanecpplib::CallTreeBuilder;
using corvanecpplib::CallTreeLayout;
using corvanecpplib::CallTreeViewport;

const double kViewWidth = 1200;
const double kViewHeight = 700;
const std::size_t kSyntheticCalls = 1000000;

// Adjusted real time per iteration, keyed by benchmark name and given in the unit that benchmark
// was registered with. TableReporter fills it during the runs and main reads it afterwards.
std::map<std::string, double> cpuMillis;

struct DoctorsSearch {
    DoctorTest test;
    ScheduleTrace trace;
};

// The search runs once, on the first call, and every later caller shares its result. Benchmarks
// call this before their timed loop, so the search itself stays out of their figures. The object
// is never deleted, so the references handed out hold until the process ends.
const DoctorsSearch& doctorsSearch() {
    static const DoctorsSearch* const search = [] {
        auto* made = new DoctorsSearch;
        std::ifstream in(std::string(CVL_RES_DIR) + "/DoctorsWithoutOrders/hard-even-visits.dwo");
        made->test = loadDoctorTest(in);
        Schedule schedule;
        // Only the trace is wanted here; the schedule is dropped when the lambda returns.
        canScheduleEveryone(made->test.doctors, made->test.patients, schedule, &made->trace);
        return made;
    }();
    return *search;
}

const CallTree& doctorsTree() {
    static const CallTree tree = [] {
        const DoctorsSearch& search = doctorsSearch();
        return scheduleCallTree(search.trace, search.test.doctors, search.test.patients);
    }();
    return tree;
}

// Four calls under every call, depth first, until a million are made.
const CallTree& syntheticTree() {
    // childrenLeft is the stack of open calls, each entry counting the children that call may
    // still get. Its size is therefore the current depth, and each open must be matched by one
    // close.
    static const CallTree tree = [] {
        CallTreeBuilder builder;
        std::vector<int> childrenLeft;
        std::size_t made = 0;
        std::size_t step = 0;
        // Ten levels of open calls with leaves below them would make (4^11 - 1) / 3 = 1,398,101
        // calls, so the million limit ends the tree first. One level fewer would give only
        // 349,525.
        const std::size_t deepest = 10;
        builder.open("root", ++step);
        ++made;
        childrenLeft.push_back(4);
        while (!childrenLeft.empty()) {
            // Once the limit is reached this branch is taken on every pass, which closes the calls
            // still open from the innermost out to the root. No close adds to made, so the size
            // stays exactly at the limit.
            if (childrenLeft.back() == 0 || made >= kSyntheticCalls) {
                builder.close(made % 3 == 0 ? CallKind::Failure : CallKind::Success, "r", ++step);
                childrenLeft.pop_back();
                continue;
            }
            // The parent must be charged for the child before the push below, after which back()
            // is the child's own entry.
            --childrenLeft.back();
            ++made;
            if (childrenLeft.size() >= deepest) {
                builder.leaf(made % 5 == 0 ? CallKind::Cut : CallKind::Failure, "leaf", "false",
                             ++step, "bound");
            } else {
                builder.open("call " + std::to_string(made % 50), ++step);
                childrenLeft.push_back(4);
            }
        }
        return builder.finish(step, "");
    }();
    return tree;
}

const CallTree& treeOf(const std::string& which) {
    return which == "doctors" ? doctorsTree() : syntheticTree();
}

void BM_ReplayJumpToMiddle(benchmark::State& state) {
    const DoctorsSearch& search = doctorsSearch();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            scheduleAfter(search.trace, search.test.doctors.size(), search.trace.size() / 2));
    }
    state.counters["steps"] = static_cast<double>(search.trace.size());
}

void BM_BuildDoctorsTree(benchmark::State& state) {
    const DoctorsSearch& search = doctorsSearch();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            scheduleCallTree(search.trace, search.test.doctors, search.test.patients));
    }
}

// The tree is fetched before the loop, so only making and destroying the layout is timed.
void BM_Layout(benchmark::State& state, const std::string& which) {
    const CallTree& tree = treeOf(which);
    for (auto _ : state) {
        CallTreeLayout layout(tree);
        benchmark::DoNotOptimize(layout.columns());
    }
    state.counters["calls"] = static_cast<double>(tree.size());
}

// One redraw of the view, the tree unfolded: zoomed out to fit it all, or at zoom 1
// around the middle call.
void BM_Redraw(benchmark::State& state, const std::string& which, bool whole) {
    const CallTree& tree = treeOf(which);
    const CallTreeLayout layout(tree);
    CallTreeViewport view{kViewWidth, kViewHeight, 1, 0, 0};
    if (whole) {
        // The smaller ratio makes both directions fit: a tree 12,000 wide and 1,400 high gives
        // min(0.1, 0.5) = 0.1.
        view.zoom = std::min(kViewWidth / (layout.columns() * corvanecpplib::kCallColumnWidth),
                             kViewHeight / (layout.rows() * corvanecpplib::kCallRowHeight));
    } else {
        const std::uint32_t middle = static_cast<std::uint32_t>(tree.size() / 2);
        // At zoom 1 the pan is a plain pixel offset: a call at x = 5,000 gets 600 - 5,000 = -4,400
        // and so lands at 600, the middle of the view.
        view.panX = kViewWidth / 2 - layout.x(middle) * corvanecpplib::kCallColumnWidth;
        view.panY = kViewHeight / 2 - layout.row(middle) * corvanecpplib::kCallRowHeight;
    }
    QImage image(static_cast<int>(kViewWidth), static_cast<int>(kViewHeight), QImage::Format_RGB32);
    corvanecpplib::CallTreePaintCount count;
    for (auto _ : state) {
        image.fill(Qt::black);
        // The painter lives for one iteration, so it has finished with the image before the next
        // fill. Clearing the image and setting up the painter are part of the measured redraw.
        QPainter painter(&image);
        count = corvanecpplib::paintCallTree(painter, layout, view, tree.steps() / 2);
    }
    state.counters["drawn"] = static_cast<double>(count.calls);
    state.counters["marks"] = static_cast<double>(count.marks);
}

class TableReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregate rows such as means, and runs that failed, are left out. With repetitions,
            // the last one's time stays.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                cpuMillis[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
    }
};

}  // namespace

// Every benchmark here must keep the millisecond unit, because main divides the recorded times by
// one another and prints them as ms.
BENCHMARK(BM_ReplayJumpToMiddle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildDoctorsTree)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Layout, doctors, std::string("doctors"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Layout, synthetic, std::string("synthetic"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Redraw, doctors_whole, std::string("doctors"), true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Redraw, doctors_middle, std::string("doctors"), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Redraw, synthetic_whole, std::string("synthetic"), true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Redraw, synthetic_middle, std::string("synthetic"), false)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Fonts need an application; no window is ever shown.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The platform is chosen while the application is constructed, so the variable has to be set
    // before this. The 0 passed to setenv keeps a value the user has already set.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // If a filter left this benchmark out, the lookup yields 0 and the ratios below are skipped.
    const double jump = cpuMillis["BM_ReplayJumpToMiddle"];
    std::printf("replay jump to the middle step of %zu: %.3f ms\n", doctorsSearch().trace.size(),
                jump);
    for (const auto& [name, millis] : cpuMillis) {
        if (name != "BM_ReplayJumpToMiddle" && jump > 0) {
            std::printf("%-40s %9.3f ms: %7.2fx the replay jump\n", name.c_str(), millis,
                        millis / jump);
        }
    }
    // A tree that no benchmark asked for is built here, so this table is complete even after a
    // filtered run.
    for (const std::string which : {"doctors", "synthetic"}) {
        const CallTree& tree = treeOf(which);
        const CallTreeLayout layout(tree);
        // Tree and layout bytes are summed, then divided by the calls: 40 MB and 20 MB over a
        // million calls print as 60.0 (tree 40.0, layout 20.0).
        std::printf("%s tree: %zu calls, %.1f bytes per call (tree %.1f, layout %.1f)\n",
                    which.c_str(), tree.size(),
                    static_cast<double>(tree.memoryBytes() + layout.memoryBytes()) / tree.size(),
                    static_cast<double>(tree.memoryBytes()) / tree.size(),
                    static_cast<double>(layout.memoryBytes()) / tree.size());
    }
    benchmark::Shutdown();
    return 0;
}
