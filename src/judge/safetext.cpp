/*
 * Cleans bytes of unknown encoding into bounded, valid UTF-8 and quotes such text for JSON.
 * sequenceLength() decides what counts as a character, validUtf8() walks the bytes with it, and
 * cappedText() cuts only what validUtf8() has returned, so the cut can rely on well-formed
 * characters. oneLineText() flattens its input before passing it on the same way.
 */
#include "judge/safetext.h"

#include <cstdio>

namespace {

const char* const kReplacement = "\xEF\xBF\xBD";

// The length of the valid UTF-8 sequence at `i`, or 0 when it is not one
// (overlong forms, surrogates and values past U+10FFFF are not valid).
std::size_t sequenceLength(const std::string& s, std::size_t i) {
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    std::size_t length = 0;
    // Bounds for the second byte only; a few leads narrow them, and later bytes always use 0x80 to
    // 0xBF. After E0 the low bound is A0, as E0 9F BF would be an overlong U+07FF; after ED the
    // high bound is 9F, as ED A0 80 would be the surrogate U+D800.
    unsigned int low = 0x80;
    unsigned int high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + length > s.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(s[i + k]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string validUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = sequenceLength(bytes, i);
        if (length == 0) {
            out += kReplacement;
            // Only one byte is passed over, so a good character right after a broken one survives:
            // E2 82 41 gives two replacements and then "A".
            ++i;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (length > 1 || c >= 0x20 || c == '\n' || c == '\t') {
            if (c != 0x7F) {
                out.append(bytes, i, length);
            }
        }
        i += length;
    }
    return out;
}

std::string cappedText(const std::string& bytes, std::size_t most) {
    std::string text = validUtf8(bytes);
    if (text.size() <= most) {
        return text;
    }
    // With "a" and a two-byte character (61 C3 A9) and `most` 2, text[2] is a continuation byte,
    // so the cut moves to 1 and the note says 2 bytes, counted in the cleaned text.
    std::size_t cut = most;
    // Back to the first byte of a character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    const std::size_t dropped = text.size() - cut;
    text.resize(cut);
    return text + " ... (" + std::to_string(dropped) + " bytes cut)";
}

std::string oneLineText(const std::string& bytes, std::size_t most) {
    // Done before validUtf8(), which would drop a CR instead of leaving a blank. These byte values
    // never occur inside a multibyte character.
    std::string flat = bytes;
    for (char& c : flat) {
        if (c == '\t' || c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return cappedText(flat, most);
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}
