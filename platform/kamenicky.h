// The Kamenický code page (KEYBCS2), in which every text of the game is stored:
// all 256 codes to and from Unicode, and UTF-8 conversion for the host boundary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace marvo::kamenicky {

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

// Decodes one UTF-8 character at `pos`; advances `pos`. Returns U+FFFD for a malformed sequence.
char32_t decode_utf8(std::string_view s, std::size_t& pos);
void append_utf8(std::string& out, char32_t cp);
// append_utf8, with a control character as \xNN.
void append_shown(std::string& out, char32_t cp);

}  // namespace marvo::kamenicky
