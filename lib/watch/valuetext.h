// The printed form of a watched argument or result: the value through its own <<
// (truth values as true/false), cut after kMostValueChars characters with "...".
// A type without << prints as "?", so any argument can be watched.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <type_traits>
#include <utility>

namespace corvanecpplib {

// Keeps the first `limit` characters written to it and counts the rest.
class CappedTextBuffer : public std::streambuf {
  public:
    explicit CappedTextBuffer(std::size_t limit) : limit_(limit) {}
    // The text kept, with "..." when more was written.
    std::string text() const;

  protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;

  private:
    std::size_t limit_;
    std::string text_;
    bool cut_ = false;
};

namespace watchdetail {

template <typename T>
auto writeValue(std::ostream& out, const T& value, int) -> decltype(out << value, void()) {
    out << value;
}

template <typename T>
void writeValue(std::ostream& out, const T&, long) {
    out << "?";
}

}  // namespace watchdetail

template <typename T>
std::string valueText(const T& value);

std::string valueTextOf(void (*write)(std::ostream&, const void*), const void* value);

template <typename T>
std::string valueText(const T& value) {
    return valueTextOf(
        [](std::ostream& out, const void* p) {
            watchdetail::writeValue(out, *static_cast<const T*>(p), 0);
        },
        &value);
}

}  // namespace corvanecpplib
