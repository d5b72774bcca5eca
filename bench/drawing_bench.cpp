// Drawing a disaster map in the shared map window (offscreen): a star of one hub
// joined to 1,000, 10,000 and 100,000 leaf cities, and a complete graph of 450
// cities (101,025 roads). Each run draws the map, marks the hub as the one
// stockpile (recolouring every road at the hub) and repaints. The reference in the
// same run adds the same number of plain shapes to a window directly, the floor
// under any drawing of that map. Like the program, the main thread runs the Qt
// event loop while the benchmarks run on the program thread; times are wall-clock.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "disaster/disastertest.h"
#include "disaster/disastervisualizer.h"
#include "graphics/gline.h"
#include "graphics/gwindow.h"
#include "mapwindow/mapwindow.h"
#include "system/consolestate.h"
#include "system/gthread.h"
#include "system/qtgui.h"
#include "system/startup.h"

namespace {

// City names hold letters only: "Aa", "Ab", ... in base 26.
std::string cityName(int index) {
    std::string name;
    do {
        name.insert(name.begin(), static_cast<char>('a' + index % 26));
        index /= 26;
    } while (index > 0);
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return "C" + name;
}

DisasterTest starMap(int leaves) {
    std::ostringstream text;
    text << "Hub (0, 0):";
    for (int i = 0; i < leaves; ++i) {
        text << (i == 0 ? " " : ", ") << cityName(i);
    }
    text << "\n";
    for (int i = 0; i < leaves; ++i) {
        const double angle = 6.283185307 * i / leaves;
        text << cityName(i) << " (" << static_cast<int>(1000 * std::cos(angle)) << ", "
             << static_cast<int>(1000 * std::sin(angle)) << "):\n";
    }
    text << "Solution: 1\n";
    std::istringstream in(text.str());
    return loadDisasterTest(in);
}

DisasterTest completeMap(int cities) {
    std::ostringstream text;
    for (int i = 0; i < cities; ++i) {
        const double angle = 6.283185307 * i / cities;
        text << cityName(i) << " (" << static_cast<int>(1000 * std::cos(angle)) << ", "
             << static_cast<int>(1000 * std::sin(angle)) << "):";
        for (int j = i + 1; j < cities; ++j) {
            text << (j == i + 1 ? " " : ", ") << cityName(j);
        }
        text << "\n";
    }
    text << "Solution: 1\n";
    std::istringstream in(text.str());
    return loadDisasterTest(in);
}

void drawAndMark(benchmark::State& state, const DisasterTest& map, const std::string& stockpile) {
    Set<std::string> stockpiles;
    stockpiles.add(stockpile);
    for (auto _ : state) {
        drawDisasterMap(map);
        markStockpiles(stockpiles, true);
        GThread::runOnQtGuiThread([] { QCoreApplication::processEvents(); });
    }
    int roads = 0;
    for (const std::string& city : map.network) {
        roads += map.network.get(city).size();
    }
    state.counters["cities"] = map.network.size();
    state.counters["roads"] = roads / 2;
}

void BM_DrawStar(benchmark::State& state) {
    const DisasterTest map = starMap(static_cast<int>(state.range(0)));
    drawAndMark(state, map, "Hub");
}
BENCHMARK(BM_DrawStar)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_DrawCompleteGraph(benchmark::State& state) {
    const DisasterTest map = completeMap(static_cast<int>(state.range(0)));
    drawAndMark(state, map, cityName(0));
}
BENCHMARK(BM_DrawCompleteGraph)->Arg(450)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: as many lines as the map has roads plus three shapes per city, added
// to a window directly and painted once.
void BM_ReferenceAddShapes(benchmark::State& state) {
    const int shapes = static_cast<int>(state.range(0));
    GWindow window(962, 700, false);
    window.setAutoRepaint(false);
    std::vector<std::unique_ptr<GLine>> lines;
    lines.reserve(shapes);
    for (int i = 0; i < shapes; ++i) {
        lines.push_back(std::make_unique<GLine>(i % 900, 10, 450, 600));
    }
    for (auto _ : state) {
        for (const auto& line : lines) {
            window.add(line.get());
        }
        window.repaint();
        GThread::runOnQtGuiThread([] { QCoreApplication::processEvents(); });
        state.PauseTiming();
        window.clear();
        state.ResumeTiming();
    }
    state.counters["shapes"] = shapes;
}
// A star of N leaves has N roads and 3 (N + 1) city shapes; the complete graph of
// 450 cities has 101,025 roads and 1,350 city shapes.
BENCHMARK(BM_ReferenceAddShapes)
    ->Arg(4003)
    ->Arg(40003)
    ->Arg(400003)
    ->Arg(102375)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    corvanecpplib::setConsoleEnabled(false);
    corvanecpplib::initializeLibrary(argc, argv);
    QtGui::instance()->startBackgroundEventLoop(std::function<int()>([] {
                                                    benchmark::RunSpecifiedBenchmarks();
                                                    benchmark::Shutdown();
                                                    return 0;
                                                }),
                                                true);
    return 0;
}
