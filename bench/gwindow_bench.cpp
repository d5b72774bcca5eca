// Adding 1,000 shapes to a window from the program thread: with auto-repaint off and
// one repaint at the end (how the map visualizers draw), against the same with
// auto-repaint on, where every add repaints the shape's area. Both end when every
// paint they asked for is done; the "paints" counter is the canvas's paint events
// per iteration. A third benchmark gives the floor under both: 1,000 empty round
// trips to the GUI thread. Like the program, the main thread runs the Qt event loop
// while the benchmarks run on the program thread; the times are wall-clock times.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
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

// Waits until everything queued before has run and every pending paint is done:
// the GUI thread delivers its posted events, the paint requests among them.
void paintNow() {
    GThread::runOnQtGuiThread([] { QCoreApplication::processEvents(); });
}

// Counts the paint events a widget receives (GUI thread only).
class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

void addShapes(benchmark::State& state, bool autoRepaint) {
    GWindow window(962, 700, true);
    const std::vector<std::unique_ptr<GObject>> shapes = makeShapes();
    // The filter must live on the GUI thread, where the canvas gets its events.
    std::unique_ptr<PaintCounter> counter;
    GThread::runOnQtGuiThread([&] {
        counter = std::make_unique<PaintCounter>();
        window.getCanvas()->getWidget()->installEventFilter(counter.get());
    });
    paintNow();
    int paints = 0;
    for (auto _ : state) {
        GThread::runOnQtGuiThread([&] { counter->paints = 0; });
        window.setAutoRepaint(autoRepaint);
        for (const auto& shape : shapes) {
            window.add(shape.get());
        }
        if (!autoRepaint) {
            window.repaint();
        }
        paintNow();

        state.PauseTiming();
        GThread::runOnQtGuiThread([&] { paints += counter->paints; });
        window.setAutoRepaint(false);
        window.clear();
        paintNow();
        state.ResumeTiming();
    }
    GThread::runOnQtGuiThread([&] {
        window.getCanvas()->getWidget()->removeEventFilter(counter.get());
        counter.reset();
    });
    state.counters["shapes"] = kShapes;
    // Paint events of the canvas per iteration: one with auto-repaint off.
    state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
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
