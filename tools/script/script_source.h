// The script as its authors write it (UTF-8 text) and as the program carries it
// (Kamenický bytes, the length in bytes 0-1, the text scrambled).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/script/script_store.h"

namespace marvo {

// A place in the UTF-8 source: 1-based line and column (in characters).
struct SourcePos {
    std::size_t line = 1;
    std::size_t column = 1;
    bool operator==(const SourcePos&) const = default;
};

// Characters without a Kamenický code, where they stand.
struct UnmappedChar {
    SourcePos pos;
    char32_t character = 0;  // U+FFFD for a broken UTF-8 sequence
};

// The source turned into the script text: one Kamenický byte a character (a character
// without a code becomes '?'), with the source position of every byte. Text byte k lies
// at index k + 2 of the script buffer.
struct ScriptSource {
    std::string text;
    std::vector<SourcePos> positions;
    std::vector<UnmappedChar> unmapped;
    SourcePos end;  // just after the last character

    // The source position of buffer index p (the end for an index past the text).
    SourcePos at_index(std::size_t p) const;
};

ScriptSource convert_script_source(std::string_view utf8);

// L of a text of this many characters: the index of its last byte.
constexpr std::size_t script_end_index(std::size_t characters) { return characters + 1; }
inline constexpr std::size_t kMaxScriptEnd = 0xFFFF;
// The largest source a reader takes: 65,534 characters of up to four bytes each, with room
// for an author's overlong draft to get its errors.
inline constexpr std::size_t kMaxScriptSourceBytes = std::size_t{1} << 20;

// The unscrambled buffer (length in bytes 0-1, then the text), ready for the scans.
// The text must be at most 65,534 characters.
ScriptStore make_script_store(std::string_view text);
// The bytes the program carries: the same with the text exclusive-or the key.
std::vector<std::uint8_t> scramble_script(std::string_view text);

}  // namespace marvo
