#include "system/qcvlapplication.h"

QCVLApplication::QCVLApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QCVLApplication::notify(QObject* receiver, QEvent* event) {
    return QApplication::notify(receiver, event);
}
