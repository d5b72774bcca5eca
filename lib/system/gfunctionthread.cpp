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
    returned_.store(true, std::memory_order_release);
}

bool GFunctionThread::functionReturned() const {
    return returned_.load(std::memory_order_acquire);
}
