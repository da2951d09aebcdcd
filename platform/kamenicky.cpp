/*
 * Converts text between Kamenický bytes, Unicode code points and UTF-8, one character at a time
 * and with no state kept between calls. The string functions loop over the single-character ones:
 * outward, to_unicode feeds append_utf8; inward, decode_utf8 feeds from_unicode. U+FFFD is the
 * decoder's mark for broken input, and each caller decides whether to stop, show the byte or put a
 * '?'.
 */
#include "platform/kamenicky.h"

#include <array>

namespace marvo::kamenicky {

char32_t to_unicode(std::uint8_t code) { return code < 128 ? code : kHigh[code - 128]; }

std::optional<std::uint8_t> from_unicode(char32_t cp)
{
    if (cp < 128) return static_cast<std::uint8_t>(cp);
    // The index in kHigh plus 128 is the code: U+00E9 stands at index 2 and gives 130.
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp) return static_cast<std::uint8_t>(128 + i);
    return std::nullopt;
}

void append_utf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // For "č", U+010D, the upper bits give C4h and the low six give 8Dh.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// pos must lie inside s. It moves on by at least one byte even on failure, so the callers' loops
// end; a byte that does not continue the sequence is left for the next call.
char32_t decode_utf8(std::string_view s, std::size_t& pos)
{
    constexpr char32_t kBad = 0xFFFD;
    auto b0 = static_cast<unsigned char>(s[pos++]);
    if (b0 < 0x80) return b0;
    int extra;
    char32_t cp;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
        min = 0x10000;
    } else
        return kBad;
    for (int i = 0; i < extra; ++i) {
        if (pos >= s.size()) return kBad;
        auto b = static_cast<unsigned char>(s[pos]);
        if ((b & 0xC0) != 0x80) return kBad;
        cp = (cp << 6) | (b & 0x3F);
        ++pos;
    }
    // min refuses overlong forms: C0h 80h decodes to 0, below 80h. Surrogates and values beyond
    // Unicode's range are refused too.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kBad;
    return cp;
}

std::string to_utf8(std::string_view kamenicky)
{
    std::string out;
    // Only a first guess: line-drawing characters take three bytes, and the string then grows.
    out.reserve(kamenicky.size() * 2);
    for (char c : kamenicky) append_utf8(out, to_unicode(static_cast<std::uint8_t>(c)));
    return out;
}

void append_shown(std::string& out, char32_t cp)
{
    if (cp < 0x20 || cp == 0x7F) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        out += "\\x";
        out += kHex[cp >> 4];
        out += kHex[cp & 15];
        return;
    }
    append_utf8(out, cp);
}

std::string to_utf8_shown(std::string_view kamenicky)
{
    std::string out;
    for (char c : kamenicky) append_shown(out, to_unicode(static_cast<std::uint8_t>(c)));
    return out;
}

std::string excerpt(std::string_view bytes, std::size_t max_chars)
{
    std::string out;
    std::size_t pos = 0;
    for (std::size_t n = 0; pos < bytes.size() && n < max_chars; ++n) {
        const std::size_t at = pos;
        const char32_t cp = decode_utf8(bytes, pos);
        // A real U+FFFD in the text decodes to the same value as a failure, so its three bytes are
        // compared to tell them apart.
        if (cp == 0xFFFD && bytes.substr(at, 3) != "\xEF\xBF\xBD") {
            // Not UTF-8: the byte itself, as a number.
            pos = at + 1;
            static constexpr char kHex[] = "0123456789ABCDEF";
            const auto b = static_cast<unsigned char>(bytes[at]);
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
            continue;
        }
        append_shown(out, cp);
    }
    if (pos < bytes.size()) out += "...";
    return out;
}

FromUtf8Result from_utf8(std::string_view utf8)
{
    FromUtf8Result r;
    r.bytes.reserve(utf8.size());
    std::size_t line = 1, column = 1;
    for (std::size_t pos = 0; pos < utf8.size();) {
        std::size_t start = pos;
        char32_t cp = decode_utf8(utf8, pos);
        auto code = cp == 0xFFFD ? std::nullopt : from_unicode(cp);
        if (!code) {
            // start is the offset of the character itself, as pos has already moved on. The bytes
            // converted before it stay in the result.
            r.error = ConversionError{start, line, column, cp};
            return r;
        }
        r.bytes += static_cast<char>(*code);
        if (cp == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return r;
}

std::string from_utf8_replacing(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = decode_utf8(utf8, pos);
        const auto code = cp == 0xFFFD ? std::nullopt : from_unicode(cp);
        // One failed decode gives one '?': E2h 82h 41h becomes "?A".
        out += code ? static_cast<char>(*code) : '?';
    }
    return out;
}

}  // namespace marvo::kamenicky
