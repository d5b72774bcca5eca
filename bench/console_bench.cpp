// The console window's throughput: 10,000 lines printed through std::cout into the
// window (offscreen), against the same lines into a std::ostringstream, and one
// readLine round trip (a typed line and Enter posted to the GUI thread, read back
// through std::cin). Shaped like the program: the library runs on the main thread's
// event loop and the benchmarks on the program thread.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <cstdio>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include "console/gconsolewindow.h"
#include "system/gthread.h"
#include "system/qtgui.h"
#include "system/startup.h"
#include "widgets/gtextarea.h"

namespace {

constexpr int kLines = 10000;

// Each line ends with std::endl, as the drivers print them.
void printLines(std::ostream& out) {
    for (int i = 0; i < kLines; ++i) {
        out << "Patient " << i << " (4 hours needed) sees doctor " << i % 7 << std::endl;
    }
}

void BM_ConsoleWindowCout(benchmark::State& state) {
    GTextArea* area = GConsoleWindow::instance()->getTextArea();
    for (auto _ : state) {
        state.PauseTiming();
        area->setText("");
        state.ResumeTiming();
        printLines(std::cout);
        // Timing ends once the last line is on screen (the query waits for it).
        benchmark::DoNotOptimize(area->getTextLength());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ConsoleWindowCout)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_OstringstreamReference(benchmark::State& state) {
    for (auto _ : state) {
        std::ostringstream out;
        printLines(out);
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_OstringstreamReference)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Posts the key events of a user typing "7" and Enter to the console's text area.
void typeSevenAndEnter(QWidget* widget) {
    GThread::runOnQtGuiThreadAsync([widget]() {
        for (const auto& [key, text] :
             {std::pair<int, const char*>{Qt::Key_7, "7"}, {Qt::Key_Return, "\r"}}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
            QCoreApplication::sendEvent(widget, &press);
        }
    });
}

void BM_ReadLineRoundTrip(benchmark::State& state) {
    QWidget* widget = GConsoleWindow::instance()->getTextArea()->getWidget();
    std::string line;
    for (auto _ : state) {
        typeSevenAndEnter(widget);
        std::getline(std::cin, line);
        if (line != "7") {
            state.SkipWithError("the typed line did not arrive");
            break;
        }
    }
}
BENCHMARK(BM_ReadLineRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    benchmark::Initialize(&argc, argv);
    corvanecpplib::initializeLibrary(argc, argv);
    QtGui::instance()->startBackgroundEventLoop(std::function<int()>([]() {
                                                    GConsoleWindow::instance();
                                                    // The console window has std::cout; the
                                                    // figures go to the process's stdout.
                                                    std::ostringstream figures;
                                                    benchmark::ConsoleReporter reporter;
                                                    reporter.SetOutputStream(&figures);
                                                    reporter.SetErrorStream(&figures);
                                                    benchmark::RunSpecifiedBenchmarks(&reporter);
                                                    std::fputs(figures.str().c_str(), stdout);
                                                    std::fflush(stdout);
                                                    GConsoleWindow::instance()->shutdown();
                                                    return 0;
                                                }),
                                                true);
    return 0;
}
