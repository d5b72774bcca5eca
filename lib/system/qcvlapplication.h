// QCVLApplication: the library's Qt application object, created once on the GUI
// thread by QtGui::initializeQt and kept for the life of the process.
#pragma once

#include <QApplication>

class QCVLApplication : public QApplication {
  public:
    // argc is kept by reference, as Qt requires: it must outlive the application.
    QCVLApplication(int& argc, char** argv);

    // Forwards to QApplication; an exception that escapes it ends the process
    // with the failure report.
    bool notify(QObject* receiver, QEvent* event) override;
};
