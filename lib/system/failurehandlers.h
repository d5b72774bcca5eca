// The top-level failure handlers: whatever reaches the top of a thread (an
// exception nothing caught, a fatal signal, a processor fault) is turned into one
// report on standard error, after which the process ends.
#pragma once

// Installs (enabled) or removes the handlers. Installing twice without force
// changes nothing; the handlers found at the first installation are the ones
// restored on removal. Signal hooks stay in place once set.
void installFailureHandlers(bool enabled = true, bool force = false);

// installFailureHandlers, unless the console is locked.
void setConsolePrintExceptions(bool enabled, bool force = false);

// Writes the report for the exception in flight (by type) on standard error; the
// caller decides how the process ends. Call only while an exception is handled.
void writeExceptionReport();

// Reports the exception in flight (by type) and aborts.
[[noreturn]] void corvaneCppLibTerminateHandler();

// Converts the exception being handled into an ErrorException whose kind names
// the thrown type ("int", "string", "error", ...) and whose message is its value,
// and throws that. Call only while an exception is being handled.
[[noreturn]] void corvaneCppLibUnexpectedHandler();

// Reports signum (or kStackOverflowSignal) and raises it again with its default
// action, SIGABRT for a stack overflow.
void corvaneCppLibSignalHandler(int signum);

bool failureHandlersInstalled();
