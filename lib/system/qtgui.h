// QtGui: the GUI side of the library. Lives on the GUI thread from start-up until
// the process ends; runs work queued by other threads (one function per signal)
// and owns the application object and the event loop.
#pragma once

#include <QObject>
#include <functional>
#include <string>

class QCVLApplication;

class QtGui : public QObject {
    Q_OBJECT

  public:
    // Created on first use, which must be on the GUI thread.
    static QtGui* instance();

    // Raises ErrorException unless the caller is the recorded GUI thread; the
    // message starts with member and ": " (just the sentence when member is empty).
    static void checkGuiThread(const std::string& member = "");

    void setArgs(int argc, char** argv);
    int getArgc() const;
    char** getArgv() const;

    // Creates the application object once (with the library's Qt message pattern)
    // and returns it.
    QCVLApplication* initializeQt();
    QCVLApplication* getApplication() const;
    bool isInitialized() const;

    // Starts the program thread running func, then runs the event loop. Pass an
    // explicit std::function: a lambda returning int would match both.
    void startBackgroundEventLoop(std::function<void()> func, bool exitAfter = true);
    void startBackgroundEventLoop(std::function<int()> func, bool exitAfter = true);

    // Runs the event loop; when it returns and exitAfter is true, ends the process
    // with the loop's status.
    void startEventLoop(bool exitAfter = true);

    // Ends the process with status from the GUI side.
    [[noreturn]] void exitGraphics(int status = 0);

  public slots:
    void processEventFromQueue();

  private:
    QtGui();

    bool initialized_ = false;
    int argc_ = 0;
    char** argv_ = nullptr;
    QCVLApplication* app_ = nullptr;
};
