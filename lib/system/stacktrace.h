// The call-stack listing that ends every failure report: the calls that led to
// the failure, innermost first, with source files and lines where the symbol
// tool finds them, up to the program's main.
//
//   printStackTrace(std::cerr);                 // the calling thread's stack
//   stacktrace::call_stack stack;               // or the frames themselves
//   for (const stacktrace::entry& frame : stack.getEntries()) { ... }
//
// After a fault recorded by the signal handler, both list the fault's stack
// instead of the caller's.
#pragma once

#include <iosfwd>

#include "collections/vector.h"
#include "system/frameaddresses.h"
#include "system/stackentry.h"
#include "system/stackframetext.h"

namespace stacktrace {

class call_stack {
  public:
    // Captures the calling thread's stack (or the recorded fault's) and resolves
    // every frame. Frames beyond `skip` further callers are kept; 0 keeps all.
    explicit call_stack(int skip = 0);
    // Resolves frames captured earlier (at a throw, or from a fault). A symbol
    // tool that cannot be started is reported on diagnostics.
    explicit call_stack(const FrameAddresses& frames);
    call_stack(const FrameAddresses& frames, std::ostream& diagnostics);
    virtual ~call_stack() = default;

    const Vector<entry>& getEntries() const { return entries_; }
    // Whether the stack holds only the frame of a fault (see FrameAddresses).
    bool isPartial() const { return partial_; }

  private:
    void resolve(const FrameAddresses& frames, std::ostream& diagnostics);

    Vector<entry> entries_;
    bool partial_ = false;
};

}  // namespace stacktrace

// Writes the listing of the calling thread's stack to out; after a recorded fault,
// of the fault's stack. A symbol tool that cannot be started is reported on
// standard error (std::cerr), whatever out is ("CREATE PROCESS FAIL: ...").
void printStackTrace(std::ostream& out);

// Writes the listing of frames captured earlier; the same report on std::cerr.
void printStackTrace(std::ostream& out, const stacktrace::FrameAddresses& frames);
// The same with the report on diagnostics (the copy of a faulting process, whose
// std::cerr may lead to a console it cannot reach, passes its own text).
void printStackTrace(std::ostream& out, const stacktrace::FrameAddresses& frames,
                     std::ostream& diagnostics);
