#include "platform/kamenicky.h"

#include <array>

namespace marvo::kamenicky {

namespace {

// Codes 80h..FFh: the Czech and Slovak letters, then the line-drawing and symbol characters.
constexpr std::array<char16_t, 128> kHigh{
    0x010C, 0x00FC, 0x00E9, 0x010F, 0x00E4, 0x010E, 0x0164, 0x010D,  // Č ü é ď ä Ď Ť č
    0x011B, 0x011A, 0x0139, 0x00CD, 0x013E, 0x013A, 0x00C4, 0x00C1,  // ě Ě Ĺ Í ľ ĺ Ä Á
    0x00C9, 0x017E, 0x017D, 0x00F4, 0x00F6, 0x00D3, 0x016F, 0x00DA,  // É ž Ž ô ö Ó ů Ú
    0x00FD, 0x00D6, 0x00DC, 0x0160, 0x013D, 0x00DD, 0x0158, 0x0165,  // ý Ö Ü Š Ľ Ý Ř ť
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0148, 0x0147, 0x016E, 0x00D4,  // á í ó ú ň Ň Ů Ô
    0x0161, 0x0159, 0x0155, 0x0154, 0x00BC, 0x00A7, 0x00AB, 0x00BB,  // š ř ŕ Ŕ ¼ § « »
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // ░ ▒ ▓ │ ┤ ╡ ╢ ╖
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // └ ┴ ┬ ├ ─ ┼ ╞ ╟
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    0x03B1, 0x03B2, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x03BC, 0x03C4,  // α β Γ π Σ σ μ τ
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x2205, 0x03B5, 0x2229,  // Φ Θ Ω δ ∞ ∅ ε ∩
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈
    0x2218, 0x00B7, 0x2219, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // ∘ · ∙ √ ⁿ ² ■ nbsp
};

}  // namespace

char32_t to_unicode(std::uint8_t code) { return code < 128 ? code : kHigh[code - 128]; }

std::optional<std::uint8_t> from_unicode(char32_t cp)
{
    if (cp < 128) return static_cast<std::uint8_t>(cp);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp) return static_cast<std::uint8_t>(128 + i);
    return std::nullopt;
}

void append_utf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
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

char32_t decode_utf8(std::string_view s, std::size_t& pos)
{
    constexpr char32_t kBad = 0xFFFD;
    auto b0 = static_cast<unsigned char>(s[pos++]);
    if (b0 < 0x80) return b0;
    int extra;
    char32_t cp;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; min = 0x10000; }
    else return kBad;
    for (int i = 0; i < extra; ++i) {
        if (pos >= s.size()) return kBad;
        auto b = static_cast<unsigned char>(s[pos]);
        if ((b & 0xC0) != 0x80) return kBad;
        cp = (cp << 6) | (b & 0x3F);
        ++pos;
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kBad;
    return cp;
}

std::string to_utf8(std::string_view kamenicky)
{
    std::string out;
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

}  // namespace marvo::kamenicky
