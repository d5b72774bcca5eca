#include "watch/callsreplay.h"

#include <QGuiApplication>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "graphics/gevent.h"
#include "graphics/gwindow.h"
#include "system/gthread.h"
#include "watch/callrecorder.h"
#include "watch/callswindow.h"
#include "watch/calltreepointer.h"
#include "watch/stepcursor.h"

namespace corvanecpplib {

namespace {

const char* const kCallsOf = "Calls of ";
const char* const kCallsOfEnd = ":";
const char* const kOffscreenPlatform = "offscreen";

// A key's command, or a jump to a step (from the tree: a click, a tree key).
struct Posted {
    StepCommand command = StepCommand::Forward;
    std::size_t jump = 0;  // when not 0, the step to show instead of the command
};

// Commands posted by the window's keys and mouse on the GUI thread, taken by the
// replay on the calling thread. Shared with the window's listeners, which may
// outlive the replay by an event already queued; `view` is null once it has ended.
struct CommandQueue {
    std::mutex lock;
    std::condition_variable posted;
    std::deque<Posted> commands;
    bool active = true;
    CallsWindow* view = nullptr;
    CallTreePointer pointer{kCallsListWidth, 0};

    void post(Posted command) {
        {
            std::lock_guard<std::mutex> guard(lock);
            if (!active) {
                return;
            }
            commands.push_back(command);
        }
        posted.notify_one();
    }

    // The tree's answer to an event, GUI thread: a jump is posted, a change redrawn.
    template <typename Handle>
    void onTree(Handle handle) {
        CallTreeInput done;
        CallsWindow* shown = nullptr;
        {
            std::lock_guard<std::mutex> guard(lock);
            if (!active || view == nullptr) {
                return;
            }
            shown = view;
            done = handle(shown->tree(), pointer);
        }
        if (done.jump > 0) {
            post({StepCommand::Forward, done.jump});
        } else if (done.redraw) {
            shown->redrawTree();
        }
    }
};

// Where no one can drive a window: the offscreen platform, or no GUI at all.
bool windowsCannotBeDriven() {
    // The GUI thread counts too: replayCalls would block it on the queue, and the key events that
    // fill the queue could not arrive.
    return QGuiApplication::instance() == nullptr ||
           QGuiApplication::platformName() == QLatin1String(kOffscreenPlatform) ||
           GThread::isGuiThread();
}

}  // namespace

void printCalls(const CallRecording& calls, std::ostream& out) {
    if (calls.empty()) {
        return;
    }
    out << kCallsOf << calls.functionName(calls.step(0)) << kCallsOfEnd << '\n';
    for (std::size_t k = 0; k < calls.size(); ++k) {
        // A step at depth 2 is indented by 2 + 2 * 2 = 6 blanks.
        out << std::string(2 + 2 * static_cast<std::size_t>(calls.step(k).depth), ' ')
            << calls.describe(k) << '\n';
    }
    for (const std::string& problem : calls.problems()) {
        out << problem << '\n';
    }
    out.flush();
}

void replayCalls(GWindow* window, CallRecording calls) {
    if (calls.empty()) {
        return;
    }
    auto queue = std::make_shared<CommandQueue>();
    CallsWindow view(window, std::move(calls));
    queue->view = &view;
    GThread::runOnQtGuiThread([window, queue] {
        window->setKeyListener([queue](GEvent event) {
            if (event.getEventType() != KEY_PRESSED) {
                return;
            }
            StepCommand command;
            if (stepCommandForKey(event.getKeyCode(), command)) {
                queue->post({command, 0});
                return;
            }
            queue->onTree([&event](CallTreeView& tree, CallTreePointer&) {
                bool handled = false;
                return CallTreePointer::key(tree, event.getKeyCode(), handled);
            });
        });
        window->setMouseListener([queue](GEvent event) {
            queue->onTree([&event](CallTreeView& tree, CallTreePointer& pointer) {
                return pointer.mouse(tree, event);
            });
        });
        window->setWindowListener([queue](GEvent event) {
            if (event.getEventType() == WINDOW_CLOSING || event.getEventType() == WINDOW_CLOSED) {
                queue->post({StepCommand::Finish, 0});
            }
        });
        window->requestFocus();
    });
    StepCursor cursor(1, view.steps());
    view.show(cursor.step());
    while (!cursor.finished()) {
        const std::size_t before = cursor.step();
        std::unique_lock<std::mutex> guard(queue->lock);
        const auto hasCommand = [&queue] { return !queue->commands.empty(); };
        if (cursor.playing()) {
            if (!queue->posted.wait_for(guard, std::chrono::milliseconds(cursor.tickMilliseconds()),
                                        hasCommand)) {
                cursor.tick();
            }
        } else {
            queue->posted.wait(guard, hasCommand);
        }
        while (!queue->commands.empty()) {
            const Posted& posted = queue->commands.front();
            if (posted.jump > 0) {
                cursor.jumpTo(posted.jump);
            } else {
                cursor.apply(posted.command);
            }
            queue->commands.pop_front();
        }
        guard.unlock();
        if (cursor.step() != before) {
            view.show(cursor.step());
        }
    }
    {
        std::lock_guard<std::mutex> guard(queue->lock);
        queue->active = false;
        queue->view = nullptr;
    }
    GThread::runOnQtGuiThread([window] {
        window->removeKeyListener();
        window->removeMouseListener();
        window->removeWindowListener();
    });
}

void showFinishedCalls(CallRecording calls) {
    if (calls.empty()) {
        return;
    }
    if (windowsCannotBeDriven()) {
        printCalls(calls, std::cout);
        return;
    }
    replayCalls(callsWindow(), std::move(calls));
}

void showFinishedCallsWhenWatching() {
    setFinishedCallsHandler(showFinishedCalls);
}

}  // namespace corvanecpplib
