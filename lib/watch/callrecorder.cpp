/*
 * Builds one CallRecording at a time in a single shared CallRecordWriter. WatchedCall::begin
 * enters a call and keeps the step and generation it gets back; end hands them to leave, which
 * ties the return to its call. While a session is open, its take() collects the recording;
 * otherwise a recording starts at an outermost call and goes to the handler when that call ends.
 * The lock is released while arguments are printed and while the handler runs.
 */
#include "watch/callrecorder.h"

#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "watch/watchcall.h"

namespace corvanecpplib {

namespace {

// append puts the step count between these pieces, as in "recording stopped at 1000000 steps".
const char* const kStepBound = "recording stopped at ";
const char* const kStepBoundEnd = " steps";
const char* const kMemoryBound = "recording stopped at its memory bound, after ";

// Splits "allowed, stockpiles, f(a, b)" at the commas outside brackets and quotes.
std::vector<std::string> splitArgumentNames(const std::string& names) {
    std::vector<std::string> parts;
    std::string part;
    int nesting = 0;
    char quote = '\0';
    auto flush = [&] {
        const auto first = part.find_first_not_of(" \t\n");
        const auto last = part.find_last_not_of(" \t\n");
        parts.push_back(first == std::string::npos ? "" : part.substr(first, last - first + 1));
        part.clear();
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        const char c = names[i];
        if (quote != '\0') {
            // Inside quotes a backslash takes the next character along, so an escaped quote does
            // not end the literal.
            if (c == '\\' && i + 1 < names.size()) {
                part += c;
                c == '\\' ? part += names[++i] : part;
                continue;
            }
            if (c == quote) {
                quote = '\0';
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(' || c == '[' || c == '{' || c == '<') {
            // A comma inside brackets stays in its part: "n, f(a, b)" gives "n" and "f(a, b)".
            ++nesting;
        } else if ((c == ')' || c == ']' || c == '}' || c == '>') && nesting > 0) {
            // A closing sign with nothing open, such as the '>' in p->x, is plain text. Counting
            // it would make nesting negative, and later commas would no longer split.
            --nesting;
        } else if (c == ',' && nesting == 0) {
            flush();
            continue;
        }
        part += c;
    }
    // The last part has no comma behind it and is flushed here. Empty input gives no parts, while
    // "a," gives "a" and "".
    if (!part.empty() || !parts.empty()) {
        flush();
    }
    return parts;
}

// An estimate for the memory bound: the step itself plus each value's string object and its
// capacity.
std::size_t stepBytes(const CallStep& step) {
    std::size_t bytes = sizeof(CallStep);
    for (const std::string& value : step.values) {
        bytes += sizeof(std::string) + value.capacity();
    }
    return bytes;
}

}  // namespace

// Everything the recording's writers share, behind one lock.
class CallRecordWriter {
  public:
    static CallRecordWriter& instance() {
        static CallRecordWriter recorder;
        return recorder;
    }

    bool openSession() {
        std::lock_guard<std::mutex> guard(lock_);
        if (session_) {
            return false;
        }
        // This also discards a recording begun outside a session whose calls are still open; their
        // generation no longer matches, so leave ignores them.
        restart();
        session_ = true;
        owner_ = std::this_thread::get_id();
        return true;
    }

    CallRecording takeSession() {
        std::lock_guard<std::mutex> guard(lock_);
        session_ = false;
        // Calls still open now (a thread that never returned) are no longer counted.
        depth_ = 0;
        // Open calls keep the old generation, so their later leave cannot lower the depth of a
        // newer recording.
        ++generation_;
        return std::exchange(recording_, CallRecording());
    }

    void setHandler(FinishedCallsHandler handler) {
        std::lock_guard<std::mutex> guard(lock_);
        handler_ = std::move(handler);
    }

    // False when the call is left out (another thread's).
    bool enter(const char* function, const char* argumentNames,
               void (*print)(const void*, ArgumentList&), const void* printer, std::size_t& step,
               unsigned& generation) {
        std::unique_lock<std::mutex> guard(lock_);
        // Outside a session, depth 0 means an outermost call, which starts a new recording and
        // makes its thread the owner.
        if (!session_ && depth_ == 0) {
            restart();
            owner_ = std::this_thread::get_id();
        }
        if (std::this_thread::get_id() != owner_) {
            ++recording_.otherThreadCalls_;
            return false;
        }
        generation = generation_;
        CallStep call;
        call.kind = CallStep::Kind::Call;
        // The depth is raised before the lock is released, so a watched call made while printing
        // counts as nested and does not restart the recording.
        call.depth = depth_++;
        // This value is above any step index. A call that gets no step keeps it, and leave then
        // lowers the depth without adding a step.
        step = static_cast<std::size_t>(-1);
        if (!recording_.truncated()) {
            guard.unlock();  // the arguments' << runs unlocked: it may be slow, or watched
            ArgumentList list;
            print(printer, list);
            guard.lock();
            call.function = functionIndex(function, argumentNames);
            call.values = std::move(list.values);
            step = append(std::move(call));
        }
        return true;
    }

    void leave(std::size_t callStep, unsigned generation, bool threw, bool hasResult,
               std::string result) {
        std::unique_lock<std::mutex> guard(lock_);
        if (generation != generation_ || depth_ == 0) {
            return;  // the recording was taken from under an open call
        }
        // Lowered first, so that the closing step gets the depth of its call: a call at depth 2
        // left depth_ at 3. This happens for calls without a step too, or the outermost return
        // would be missed.
        --depth_;
        if (callStep < recording_.steps_.size()) {
            CallStep done;
            done.kind = threw ? CallStep::Kind::Throw : CallStep::Kind::Return;
            done.depth = depth_;
            done.function = recording_.steps_[callStep].function;
            done.callStep = callStep;
            done.hasResult = hasResult;
            if (hasResult) {
                done.values.push_back(std::move(result));
            }
            append(std::move(done));
        }
        if (!session_ && depth_ == 0) {
            CallRecording finished = std::exchange(recording_, CallRecording());
            FinishedCallsHandler handler = handler_;
            // The handler is copied and called unlocked, because the mutex is not recursive: a
            // handler that makes watched calls or sets a new handler would otherwise block on it.
            guard.unlock();
            if (handler) {
                handler(std::move(finished));
            }
        }
    }

  private:
    void restart() {
        ++generation_;
        depth_ = 0;
        recording_ = CallRecording();
        functionIndexes_.clear();
    }

    int functionIndex(const char* function, const char* argumentNames) {
        // The key is the two addresses, not their text, so a repeated call is looked up without
        // comparing strings or splitting the names again.
        const auto key = std::make_pair(static_cast<const void*>(function),
                                        static_cast<const void*>(argumentNames));
        const auto found = functionIndexes_.find(key);
        if (found != functionIndexes_.end()) {
            return found->second;
        }
        const int index = static_cast<int>(recording_.functions_.size());
        recording_.functions_.push_back({function, splitArgumentNames(argumentNames)});
        functionIndexes_.emplace(key, index);
        return index;
    }

    // The step's index, or -1 when a bound stopped the recording.
    std::size_t append(CallStep step) {
        const std::size_t bytes = stepBytes(step);
        if (recording_.steps_.size() >= kMostRecordedSteps) {
            recording_.stopReason_ =
                kStepBound + std::to_string(recording_.steps_.size()) + kStepBoundEnd;
        } else if (recording_.bytes_ + bytes > kMostRecordedBytes) {
            recording_.stopReason_ =
                kMemoryBound + std::to_string(recording_.steps_.size()) + kStepBoundEnd;
        }
        // A stop reason set by an earlier step counts too: once a bound is hit, even a step that
        // would fit is refused, so the recording has no gaps.
        if (recording_.truncated()) {
            return static_cast<std::size_t>(-1);
        }
        recording_.bytes_ += bytes;
        recording_.steps_.push_back(std::move(step));
        return recording_.steps_.size() - 1;
    }

    std::mutex lock_;
    CallRecording recording_;
    std::map<std::pair<const void*, const void*>, int> functionIndexes_;
    FinishedCallsHandler handler_;
    std::thread::id owner_;
    // Calls of the owner thread now open, including those that got no step.
    int depth_ = 0;
    unsigned generation_ = 0;  // one per recording: a call ends only in its own
    bool session_ = false;
};

CallRecordingSession::CallRecordingSession() {
    if (isWatchingEnabled()) {
        active_ = CallRecordWriter::instance().openSession();
    }
}

CallRecordingSession::~CallRecordingSession() {
    // Closes a session that was not taken and drops its calls; otherwise the writer would refuse
    // every later session.
    take();
}

CallRecording CallRecordingSession::take() {
    if (!active_) {
        return CallRecording();
    }
    // Cleared first, so that a second take, or the destructor after a take, returns without
    // closing a session opened since by someone else.
    active_ = false;
    return CallRecordWriter::instance().takeSession();
}

void setFinishedCallsHandler(FinishedCallsHandler handler) {
    CallRecordWriter::instance().setHandler(std::move(handler));
}

void WatchedCall::begin(const char* function, const char* argumentNames,
                        void (*print)(const void*, ArgumentList&), const void* printer) {
    // The count at entry is the baseline: a higher count later means that a new exception is in
    // flight, even if this call began during unwinding.
    uncaught_ = std::uncaught_exceptions();
    active_ = CallRecordWriter::instance().enter(function, argumentNames, print, printer, step_,
                                                 generation_);
}

void WatchedCall::end(bool threw, bool hasResult, std::string result) {
    active_ = false;
    CallRecordWriter::instance().leave(step_, generation_, threw, hasResult, std::move(result));
}

}  // namespace corvanecpplib
