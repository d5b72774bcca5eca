// The call-stack listing after a fault on Windows. There is no copy of the process
// to make, so a fresh thread resolves and lays out the listing while the faulting
// thread waits a bounded time: a listing stuck on a lock that the fault left held
// is given up, and the report still ends.
#include <windows.h>

#include <ostream>
#include <sstream>
#include <string>

#include "system/faultlisting.h"
#include "system/stacktrace.h"

namespace stacktrace {
namespace {

struct ListingJob {
    const FrameAddresses* frames;
    std::string text;
};

DWORD WINAPI makeListing(LPVOID parameter) {
    auto* job = static_cast<ListingJob*>(parameter);
    std::ostringstream text;
    printStackTrace(text, *job->frames, text);
    job->text = text.str();
    return 0;
}

}  // namespace

void printFaultStackTrace(std::ostream& out, const FrameAddresses& frames) {
    // Outlives a thread that is given up on: it may still write into it.
    static ListingJob job;
    job.frames = &frames;
    job.text.clear();
    const HANDLE thread = ::CreateThread(nullptr, 0, &makeListing, &job, 0, nullptr);
    if (thread == nullptr) {
        return;
    }
    const bool finished = ::WaitForSingleObject(thread, kFaultListingTimeoutMs) == WAIT_OBJECT_0;
    ::CloseHandle(thread);
    if (finished) {
        out << job.text;
    }
    out.flush();
}

}  // namespace stacktrace
