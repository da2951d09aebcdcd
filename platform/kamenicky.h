// The Kamenický code page (KEYBCS2), in which every text of the game is stored:
// all 256 codes to and from Unicode, and UTF-8 conversion for the host boundary.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace marvo::kamenicky {

// Codes 80h..FFh: the Czech and Slovak letters, then the line-drawing and symbol characters.
inline constexpr std::array<char16_t, 128> kHigh{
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

// A text of the game written in UTF-8 in the source, turned into Kamenický bytes by the
// compiler: `kam("Poškozený soubor!")`. A character the code page lacks, or broken UTF-8,
// does not compile.
template <std::size_t N>
struct Text {
    std::array<char, N> bytes{};
    std::size_t size = 0;
    constexpr std::string_view view() const { return {bytes.data(), size}; }
};

template <std::size_t N>
consteval Text<N> kam(const char (&utf8)[N])
{
    Text<N> t;
    for (std::size_t i = 0; i + 1 < N;) {
        const auto b = static_cast<std::uint8_t>(utf8[i]);
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
            i += 1;
        } else if ((b & 0xE0) == 0xC0 && i + 2 < N) {
            cp = static_cast<char32_t>(((b & 0x1F) << 6) | (static_cast<std::uint8_t>(utf8[i + 1]) & 0x3F));
            i += 2;
        } else if ((b & 0xF0) == 0xE0 && i + 3 < N) {
            cp = static_cast<char32_t>(((b & 0x0F) << 12) | ((static_cast<std::uint8_t>(utf8[i + 1]) & 0x3F) << 6) |
                                       (static_cast<std::uint8_t>(utf8[i + 2]) & 0x3F));
            i += 3;
        } else {
            throw "broken UTF-8";
        }
        std::size_t code = cp;
        if (cp >= 0x80) {
            code = 0;
            for (std::size_t k = 0; k < kHigh.size() && code == 0; ++k)
                if (kHigh[k] == cp) code = 128 + k;
            if (code == 0) throw "a character the Kamenický code page lacks";
        }
        t.bytes[t.size++] = static_cast<char>(static_cast<std::uint8_t>(code));
    }
    return t;
}

// The same kept for the whole run, for tables and composed lines: `"Můžeš jít "_kam` is a
// string_view of Kamenický bytes that the compiler made.
template <std::size_t N>
struct Utf8Literal {
    char chars[N]{};
    // Not explicit: the literal operator's template argument is made from the literal.
    consteval Utf8Literal(const char (&utf8)[N])
    {
        for (std::size_t i = 0; i < N; ++i) chars[i] = utf8[i];
    }
};

template <Utf8Literal utf8>
inline constexpr auto kStoredText = kam(utf8.chars);

// What `_kam` gives: the bytes, which a line being composed takes with `+`.
struct StoredText {
    std::string_view bytes;
    constexpr operator std::string_view() const { return bytes; }
};
inline std::string operator+(std::string line, StoredText t) { return line.append(t.bytes); }

namespace literals {
template <Utf8Literal utf8>
consteval StoredText operator""_kam()
{
    return {kStoredText<utf8>.view()};
}
}  // namespace literals

// The Unicode code point of a Kamenický byte. Codes 0..127 are ASCII.
char32_t to_unicode(std::uint8_t code);
// The Kamenický byte of a code point, if the code page has one.
std::optional<std::uint8_t> from_unicode(char32_t cp);

std::string to_utf8(std::string_view kamenicky);

// The same for a line a person reads (a slot name, say): control characters (a line break,
// a NUL byte) appear as \xNN instead of breaking the line.
std::string to_utf8_shown(std::string_view kamenicky);

// At most `max_chars` characters of UTF-8 (or any) bytes for a message: control characters
// and bytes that are not UTF-8 as \xNN, and "..." when there was more.
std::string excerpt(std::string_view bytes, std::size_t max_chars = 40);

// Where UTF-8 text cannot be converted: the byte offset, the 1-based line and column
// (in characters), and the offending character (U+FFFD for a broken UTF-8 sequence).
struct ConversionError {
    std::size_t offset = 0;
    std::size_t line = 1;
    std::size_t column = 1;
    char32_t character = 0;
};

// Converts UTF-8 to Kamenický; stops at the first character that has no code.
struct FromUtf8Result {
    std::string bytes;
    std::optional<ConversionError> error;
};
FromUtf8Result from_utf8(std::string_view utf8);
// The same for text shown whatever it holds (a path): a character without a code becomes '?'.
std::string from_utf8_replacing(std::string_view utf8);

// Decodes one UTF-8 character at `pos`; advances `pos`. Returns U+FFFD for a malformed sequence.
char32_t decode_utf8(std::string_view s, std::size_t& pos);
void append_utf8(std::string& out, char32_t cp);
// append_utf8, with a control character as \xNN.
void append_shown(std::string& out, char32_t cp);

}  // namespace marvo::kamenicky
