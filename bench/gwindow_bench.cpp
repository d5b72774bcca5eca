// Adding 1,000 shapes to a window from the program thread: with auto-repaint off and
// one repaint at the end (how the map visualizers draw), against the same with
// auto-repaint on, where every add repaints the shape's area. Both end with the
// window painted once more synchronously, so each includes its final paint. Like
// the program, the main thread runs the Qt event loop while the benchmarks run on
// the program thread; the times are wall-clock times.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "graphics/gcanvas.h"
#include "graphics/goval.h"
#include "graphics/grect.h"
#include "graphics/gwindow.h"
#include "system/consolestate.h"
#include "system/gthread.h"
#include "system/qtgui.h"
#include "system/startup.h"

namespace {

constexpr int kShapes = 1000;

// 1,000 filled rectangles and ovals spread over a 962 x 700 canvas, the size the
// visualizers use.
std::vector<std::unique_ptr<GObject>> makeShapes() {
    std::vector<std::unique_ptr<GObject>> shapes;
    shapes.reserve(kShapes);
    for (int i = 0; i < kShapes; ++i) {
        const double x = (i * 37) % 940;
        const double y = (i * 53) % 680;
        std::unique_ptr<GObject> shape;
        if (i % 2 == 0) {
            shape = std::make_unique<GRect>(x, y, 16, 12);
        } else {
            shape = std::make_unique<GOval>(x, y, 14, 14);
        }
        shape->setFilled(true);
        shape->setFillColor(i % 3 == 0 ? "red" : "blue");
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

// Paints the canvas now and waits for it, after everything queued before.
void paintNow(GWindow& window) {
    GThread::runOnQtGuiThread([&window] {
        QCoreApplication::processEvents();
        window.getCanvas()->getWidget()->repaint();
    });
}

void addShapes(benchmark::State& state, bool autoRepaint) {
    GWindow window(962, 700, true);
    const std::vector<std::unique_ptr<GObject>> shapes = makeShapes();
    paintNow(window);
    for (auto _ : state) {
        window.setAutoRepaint(autoRepaint);
        for (const auto& shape : shapes) {
            window.add(shape.get());
        }
        if (!autoRepaint) {
            window.repaint();
        }
        paintNow(window);

        state.PauseTiming();
        window.setAutoRepaint(false);
        window.clear();
        paintNow(window);
        state.ResumeTiming();
    }
    state.counters["shapes"] = kShapes;
}

void BM_AddShapesAutoRepaintOffOneRepaint(benchmark::State& state) {
    addShapes(state, false);
}
BENCHMARK(BM_AddShapesAutoRepaintOffOneRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AddShapesAutoRepaintOn(benchmark::State& state) {
    addShapes(state, true);
}
BENCHMARK(BM_AddShapesAutoRepaintOn)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor under both: 1,000 empty round trips to the GUI thread, one per add.
void BM_ThousandBridgeRoundTrips(benchmark::State& state) {
    GWindow window(962, 700, true);
    int counter = 0;
    for (auto _ : state) {
        for (int i = 0; i < kShapes; ++i) {
            GThread::runOnQtGuiThread([&counter] { benchmark::DoNotOptimize(++counter); });
        }
    }
}
BENCHMARK(BM_ThousandBridgeRoundTrips)->Unit(benchmark::kMillisecond)->UseRealTime();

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
