#include "system/qcvlapplication.h"

#include <exception>

QCVLApplication::QCVLApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QCVLApplication::notify(QObject* receiver, QEvent* event) {
    // An exception must not travel on through Qt's event dispatch, which would
    // print its own complaint and unwind the event loop. Work or a listener that
    // fails on the GUI thread ends the process here, through the terminate
    // handler's report of that exception.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        std::terminate();
    }
}
