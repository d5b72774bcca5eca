/*
 * Keeps a function object and calls it on the new thread, after giving that thread its alternate
 * signal stack.
 */
#include "system/gfunctionthread.h"

#include <QString>
#include <utility>

#include "system/signalhooks.h"

GFunctionThread::GFunctionThread(std::function<void()> func, const std::string& threadName)
    : func_(std::move(func)) {
    if (!threadName.empty()) {
        setObjectName(QString::fromStdString(threadName));
    }
}

void GFunctionThread::run() {
    corvanecpplib::installSignalStackForThisThread();
    func_();
}
