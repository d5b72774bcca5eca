// GStudentThread: the program thread, named "Main (student)", which runs the
// program's main function (or a main-function chooser). There is at most one; it is
// recorded with GThread when created and never cleared or joined by the library.
#pragma once

#include <functional>

#include "system/gthread.h"

class GStudentThread : public GThread {
  public:
    // Exactly one of the two functions is set, by the constructor used. Pass an
    // explicit std::function: a lambda returning int would match both.
    explicit GStudentThread(std::function<void()> mainFunc);
    explicit GStudentThread(std::function<int()> mainFunc);

    // main's result; 0 until it returns, or when the function returns nothing.
    int getResult() const;

    // Whether the process should end with getResult() once this thread has
    // finished: true after main returned with no console window to keep it open.
    bool endsProcess() const;

    // Creates, records and starts the program thread (inherited priority), unless a
    // program thread exists already. Must be called on the GUI thread.
    static void startProgramThread(std::function<void()> mainFunc);
    static void startProgramThread(std::function<int()> mainFunc);

  protected:
    void run() override;

  private:
    static void start(GStudentThread* thread);

    std::function<void()> voidFunc_;
    std::function<int()> intFunc_;
    int result_ = 0;
    bool endsProcess_ = false;
};
