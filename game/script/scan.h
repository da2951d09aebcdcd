// The scanning primitives every reader of the script uses: the stored form and its
// unscrambling, the cursor, comments, the number reader, the character filter and the
// record search.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/script/script_store.h"

namespace marvo {

// Copies the scrambled bytes the program carries into the buffer (the script is not yet
// readable: `unscramble_script` turns it into text when the first game starts).
void load_stored_script(ScriptStore& s, std::span<const std::uint8_t> stored);

// Takes L from bytes 0-1, sets the length, and turns bytes 2..L back into text.
void unscramble_script(ScriptStore& s);
// The game has ended: every scan now sees an empty script.
void unload_script(ScriptStore& s);

// Where every scan stops: L, or the last byte of a buffer shorter than L claims.
// (These three run for every character a rule search passes: they are inline.)
inline std::uint16_t scan_end(const ScriptStore& s)
{
    if (s.buffer.empty()) return 0;
    return static_cast<std::uint16_t>(std::min<std::size_t>(s.length, s.buffer.size() - 1));
}
// The byte at `pos`, or 0 beyond the end of the text (past L or past the buffer: the same
// bound as `scan_end`'s, in two comparisons).
inline std::uint8_t script_byte(const ScriptStore& s, unsigned pos)
{
    return pos < s.buffer.size() && pos <= s.length ? s.buffer[pos] : 0;
}
// cursor + 1; a cursor already at 65535 stays there rather than wrap to the length bytes.
inline void step_cursor(ScriptStore& s)
{
    if (s.cursor < 0xFFFF) ++s.cursor;
}

// On a `{`: moves the cursor to the next `}` (or to the end).
void skip_comment(ScriptStore& s);
// The first position after the cursor that holds `marker` or a comment opening `{`, or the
// end: where a scan that steps one character at a time and stops at either would stop.
// The cursor must stand below the end.
std::uint16_t next_marker_or_comment(const ScriptStore& s, std::uint8_t marker);

// Writes one byte of the text (the rules rewrite room exits). An index attached to the
// store that rests on the byte, or would have to know a new marker there, is dropped; an
// attached write log notes the position.
void write_script_byte(ScriptStore& s, std::size_t pos, std::uint8_t value);

// Reads the number that starts at the character after the cursor; the cursor ends on the
// first character after the digits. No digits give 0; the value keeps its low 16 bits.
std::uint16_t read_number(ScriptStore& s);

// Text copied out of the script drops the control codes 00h..1Eh.
constexpr bool passes_filter(std::uint8_t c) { return c >= 0x1F; }

// The walk of a record search: from the cursor to each `marker` outside comments, handing
// `visit` the number after it with the cursor on the first character after its digits. The
// character the cursor starts on is tested as a comment opening only when `test_start`.
// True when `visit` says the walk has found what it wants; false at the end of the text.
template <typename Visit>
bool walk_records(ScriptStore& s, std::uint8_t marker, bool test_start, Visit&& visit)
{
    const std::uint16_t end = scan_end(s);
    for (;;) {
        if (test_start) skip_comment(s);
        test_start = true;
        // One character at a time, as far as the next marker or comment opening.
        if (s.cursor < end)
            s.cursor = next_marker_or_comment(s, marker);
        else
            step_cursor(s);
        if (s.cursor < end && script_byte(s, s.cursor) != marker) continue;
        const std::uint16_t n = read_number(s);
        if (s.cursor >= end) return false;
        if (visit(n)) return true;
    }
}

// Searches from the cursor for `marker` followed by `wanted`; the character the cursor
// starts on is only tested as a comment opening. On success the cursor stands on the
// first character after the record's number.
bool search_record(ScriptStore& s, std::uint8_t marker, std::uint16_t wanted);
// The same from the start of the text: index 2 is the first character tested as a marker.
bool search_record_from_start(ScriptStore& s, std::uint8_t marker, std::uint16_t wanted);

// Moves forward, starting with the character after the cursor, to the next `c` (or to the
// end), looking at every character on the way, comments included. Room fields and the
// object description are found this way.
void seek_char(ScriptStore& s, std::uint8_t c);

}  // namespace marvo
