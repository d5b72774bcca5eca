// The main of every *_qttest executable, shaped like the program itself: the
// library is initialised on the main thread, which then runs the Qt event loop,
// while GoogleTest runs on the program thread. The process ends with the tests'
// result once they finish.
#include <gtest/gtest.h>

#include <functional>

#include "system/qtgui.h"
#include "system/startup.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    corvanecpplib::initializeLibrary(argc, argv);
    QtGui::instance()->startBackgroundEventLoop(
        std::function<int()>([]() { return RUN_ALL_TESTS(); }), true);
    return 0;
}
