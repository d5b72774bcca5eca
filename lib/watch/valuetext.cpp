#include "watch/valuetext.h"

#include "watch/callrecording.h"

namespace corvanecpplib {

namespace {

const char* const kCut = "...";

}  // namespace

std::string CappedTextBuffer::text() const {
    return cut_ ? text_ + kCut : text_;
}

CappedTextBuffer::int_type CappedTextBuffer::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) {
        return traits_type::not_eof(ch);
    }
    const char c = traits_type::to_char_type(ch);
    xsputn(&c, 1);
    return ch;
}

std::streamsize CappedTextBuffer::xsputn(const char* text, std::streamsize count) {
    const std::size_t room = limit_ - text_.size();
    const std::size_t n = static_cast<std::size_t>(count);
    if (n > room) {
        cut_ = true;
    }
    text_.append(text, n < room ? n : room);
    return count;  // the rest is dropped, never an error for the writer
}

std::string valueTextOf(void (*write)(std::ostream&, const void*), const void* value) {
    CappedTextBuffer buffer(kMostValueChars);
    std::ostream out(&buffer);
    out << std::boolalpha;
    try {
        write(out, value);
    } catch (...) {
        // A << that throws leaves what it wrote so far; the call is still recorded.
        return buffer.text() + "?";
    }
    return buffer.text();
}

}  // namespace corvanecpplib
