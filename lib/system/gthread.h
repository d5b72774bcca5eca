// GThread: the home of the library's thread operations. The GUI thread (the
// process's main thread, running the Qt event loop) and the program thread (running
// the program's main) are recorded once and never change afterwards. Every library
// operation that touches Qt goes through runOnQtGuiThread.
#pragma once

#include <QThread>
#include <functional>
#include <string>

class GThread : public QThread {
  public:
    // Runs func on the GUI thread and returns after it and every function queued
    // before it have run; on the GUI thread itself it runs func at once.
    static void runOnQtGuiThread(const std::function<void()>& func);

    // Queues func for the GUI thread and returns at once (runs it at once on the
    // GUI thread).
    static void runOnQtGuiThreadAsync(const std::function<void()>& func);

    // Runs func on a new thread with the given name and waits until it ends.
    static void runInNewThread(const std::function<void()>& func, const std::string& threadName);

    // Starts func on a new thread; the caller owns the returned thread.
    static GThread* runInNewThreadAsync(const std::function<void()>& func,
                                        const std::string& threadName);

    static void sleep(double ms);

    // Waits for thread to end, at most ms milliseconds when ms > 0. Returns whether
    // the thread still runs.
    static bool wait(QThread* thread, long ms);

    static void yield();

    static QThread* getCurrentThread();
    static QThread* getGuiThread();
    static QThread* getProgramThread();
    static bool guiThreadExists();
    static bool programThreadExists();
    static bool isGuiThread();
    static bool isProgramThread();

    // Records the calling thread as the GUI thread and names it "Qt GUI Thread";
    // later calls change nothing.
    static void setGuiThread();

    // Records the program thread; called once by GStudentThread.
    static void setProgramThread(QThread* thread);
};
