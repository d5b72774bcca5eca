// The printed and reading forms of collection elements. writeValueText quotes and
// escapes strings and writes truth values as "true"/"false"; readValueText reads
// them back, quoted or not. readBraced/writeBraced frame a whole collection as
// "{", elements separated by ", " and "}"; readBracedValues and readBracedEntries read
// the sequences' and the maps' printed forms on top of readBraced.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <utility>

// A string in double quotes, with control characters, backslashes, double quotes and
// other non-printable bytes escaped so that readValueText gives back the same string.
void writeValueText(std::ostream& out, const std::string& value);
void writeValueText(std::ostream& out, const char* value);

template <typename T>
void writeValueText(std::ostream& out, const T& value) {
    out << std::boolalpha << value;
}

// Reads a string, quoted with ' or " (with escapes) or unquoted (up to one of , : ) } ]
// or a line feed, trailing white space removed). Raises "Unterminated string" when
// the input ends inside a quoted string. Returns false (and sets the fail state) when
// nothing could be read.
bool readValueText(std::istream& in, std::string& value);

// "true"/"false" as written by writeValueText, also "1"/"0".
bool readValueText(std::istream& in, bool& value);

template <typename T>
bool readValueText(std::istream& in, T& value) {
    in >> value;
    return !in.fail();
}

namespace collections {

// Writes "{", each element through writeValueText separated by ", ", "}".
template <typename Iterator>
std::ostream& writeBraced(std::ostream& out, Iterator first, Iterator last) {
    out << "{";
    for (Iterator it = first; it != last; ++it) {
        if (it != first) {
            out << ", ";
        }
        writeValueText(out, *it);
    }
    return out << "}";
}

// Reads "{", elements separated by "," and "}". clear() runs once the opening brace is
// seen; readElement(in) reads and stores one element and returns false on failure.
// Anything out of place sets the stream's fail state.
template <typename Clear, typename ReadElement>
std::istream& readBraced(std::istream& in, Clear clear, ReadElement readElement) {
    char ch = '\0';
    if (!(in >> ch) || ch != '{') {
        in.setstate(std::ios::failbit);
        return in;
    }
    clear();
    if (in >> ch && ch == '}') {
        return in;
    }
    if (!in) {
        return in;
    }
    in.unget();
    while (true) {
        if (!readElement(in)) {
            in.setstate(std::ios::failbit);
            return in;
        }
        if (!(in >> ch)) {
            return in;
        }
        if (ch == '}') {
            return in;
        }
        if (ch != ',') {
            in.setstate(std::ios::failbit);
            return in;
        }
    }
}

// Reads "key:value" as written by the maps' printed form.
template <typename K, typename V>
bool readKeyValueText(std::istream& in, K& key, V& value) {
    char colon = '\0';
    if (!readValueText(in, key) || !(in >> colon) || colon != ':') {
        in.setstate(std::ios::failbit);
        return false;
    }
    return readValueText(in, value);
}

// Reads a braced sequence of values through readValueText, handing each to add(value).
template <typename T, typename Clear, typename Add>
std::istream& readBracedValues(std::istream& in, Clear clear, Add add) {
    return readBraced(in, clear, [&add](std::istream& is) {
        T value{};
        if (!readValueText(is, value)) {
            return false;
        }
        add(std::move(value));
        return true;
    });
}

// Reads a braced sequence of "key:value" entries, handing each to put(key, value).
template <typename K, typename V, typename Clear, typename Put>
std::istream& readBracedEntries(std::istream& in, Clear clear, Put put) {
    return readBraced(in, clear, [&put](std::istream& is) {
        K key{};
        V value{};
        if (!readKeyValueText(is, key, value)) {
            return false;
        }
        put(key, value);
        return true;
    });
}

}  // namespace collections
