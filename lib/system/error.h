// ErrorException: the one exception type the library raises for misuse and bad
// data, and error(), the way to raise it. Messages by convention start with the
// class and operation, as in "Stack::pop: Attempting to pop an empty stack".
#pragma once

#include <exception>
#include <iosfwd>
#include <string>

#include "system/frameaddresses.h"

class ErrorException : public std::exception {
  public:
    explicit ErrorException(std::string message);
    ~ErrorException() noexcept override = default;

    const char* what() const noexcept override;

    // Writes the library's banner, the message and the stack trace.
    virtual void dump() const;
    virtual void dump(std::ostream& out) const;

    virtual std::string getKind() const;
    virtual std::string getMessage() const;
    virtual std::string getStackTrace() const;
    virtual bool hasStackTrace() const;

    void setKind(const std::string& kind);
    // For a handler that adds to the message of an exception it caught and raises
    // it on: the throw site stays the one where the failure was found.
    void setMessage(const std::string& message);
    void setStackTrace(const std::string& stackTrace);

    // The stack where the exception was made, for the failure report's listing:
    // by the time an uncaught exception reaches the report, the event loop may
    // have unwound the stack it was thrown from.
    const stacktrace::FrameAddresses& getThrowSite() const { return throwSite_; }

  private:
    std::string kind_ = "error";
    std::string message_;
    std::string stackTrace_;
    stacktrace::FrameAddresses throwSite_;
};

// Raises ErrorException with the given message. Never returns.
[[noreturn]] void error(const std::string& message);

// Puts "*** " in front of every line after the first that does not already start
// with "***", so a multi-line text lines up inside the library's report frames.
std::string prefixLines(const std::string& text);

// "ErrorException: " and the message, then the stack trace when there is one.
std::ostream& operator<<(std::ostream& out, const ErrorException& ex);
