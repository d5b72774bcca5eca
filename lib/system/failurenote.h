// What ended a failed process, written to a file where the process that started it
// can read it. The exit status alone cannot tell a stack overflow from other
// faults (the report ends both with an abort), nor an exception nothing caught
// from a failed check: a parent that runs this program as a child and names the
// failure (recursion-lab-term --test-solvers) reads this note instead.
//
//   corvanecpplib::setFailureNoteFile(path);   // in the child, before its work
//   ...                                        // the failure handlers write the note
//   const corvanecpplib::FailureNote note = corvanecpplib::readFailureNote(path);
#pragma once

#include <string>

namespace corvanecpplib {

struct FailureNote {
    enum class Kind { None, StackOverflow, Signal, Exception };
    Kind kind = Kind::None;  // None: no note, or the process did not fail
    int signal = 0;          // for Kind::Signal
    std::string message;     // for Kind::Exception: its text, on one line
};

// Creates (or empties) the file at `path` now and keeps it open, so that a failure
// can write to it without allocating; false when it cannot be created. From then on
// the failure handlers note there what ended the process, before their report.
bool setFailureNoteFile(const std::string& path);

// Called by the failure handlers. noteFatalSignal runs in a signal handler and
// allocates nothing; kStackOverflowSignal notes a stack overflow. Each does nothing
// without a note file, and only the first note of a process is kept.
void noteFatalSignal(int signum);
void noteUncaughtException(const std::string& message);

// Whether this process keeps a note: without one, a handler need not describe what
// it would note.
bool failureNoteWanted();

// The note at `path`; Kind::None when there is none.
FailureNote readFailureNote(const std::string& path);

}  // namespace corvanecpplib
