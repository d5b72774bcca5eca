#include "console/limitedstreambuf.h"

#include "system/signalhooks.h"

namespace plainconsole {

LimitedStreambuf::LimitedStreambuf(std::streambuf* target, int limit) : out(target), limit(limit) {}

LimitedStreambuf::int_type LimitedStreambuf::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) {
        return traits_type::not_eof(ch);
    }
    ++count;
    if (limit > 0 && count > limit) {
        // Whatever was written within the limit must not die with the process.
        out.flush();
        corvanecpplib::raiseOutputLimitSignal();
        return ch;
    }
    out.put(traits_type::to_char_type(ch));
    return ch;
}

int LimitedStreambuf::sync() {
    out.flush();
    return out.bad() ? -1 : 0;
}

}  // namespace plainconsole
