#include "game/script/scan.h"

#include <algorithm>

namespace marvo {

void load_stored_script(ScriptStore& s, std::span<const std::uint8_t> stored)
{
    s.buffer.assign(stored.begin(), stored.end());
    s.length = 0;
    s.cursor = 0;
}

void unscramble_script(ScriptStore& s)
{
    const std::uint16_t L = s.buffer.size() >= 2
                                ? static_cast<std::uint16_t>(s.buffer[0] << 8 | s.buffer[1])
                                : 0;
    s.length = L;
    if (L < 2) return;
    const std::size_t last = std::min<std::size_t>(L, s.buffer.size() - 1);
    for (std::size_t i = 2; i <= last; ++i) s.buffer[i] ^= kScriptKey;
}

void unload_script(ScriptStore& s) { s.length = 0; }

std::uint16_t scan_end(const ScriptStore& s)
{
    if (s.buffer.empty()) return 0;
    return static_cast<std::uint16_t>(std::min<std::size_t>(s.length, s.buffer.size() - 1));
}

std::uint8_t script_byte(const ScriptStore& s, unsigned pos)
{
    return pos <= scan_end(s) && pos < s.buffer.size() ? s.buffer[pos] : 0;
}

void step_cursor(ScriptStore& s)
{
    if (s.cursor < 0xFFFF) ++s.cursor;
}

void skip_comment(ScriptStore& s)
{
    if (script_byte(s, s.cursor) != '{') return;
    const std::uint16_t end = scan_end(s);
    while (s.cursor < end && script_byte(s, s.cursor) != '}') step_cursor(s);
}

std::uint16_t read_number(ScriptStore& s)
{
    const std::uint16_t end = scan_end(s);
    std::uint16_t value = 0;
    step_cursor(s);
    while (s.cursor < end) {
        const std::uint8_t c = script_byte(s, s.cursor);
        if (c < '0' || c > '9') break;
        value = static_cast<std::uint16_t>(value * 10u + (c - '0'));
        step_cursor(s);
    }
    return value;
}

namespace {

bool search(ScriptStore& s, std::uint8_t marker, std::uint16_t wanted, bool test_start)
{
    const std::uint16_t end = scan_end(s);
    for (;;) {
        if (test_start) skip_comment(s);
        test_start = true;
        step_cursor(s);
        if (s.cursor < end && script_byte(s, s.cursor) != marker) continue;
        const std::uint16_t n = read_number(s);
        if (s.cursor >= end) return false;
        if (n == wanted) return true;
    }
}

}  // namespace

bool search_record(ScriptStore& s, std::uint8_t marker, std::uint16_t wanted)
{
    return search(s, marker, wanted, true);
}

bool search_record_from_start(ScriptStore& s, std::uint8_t marker, std::uint16_t wanted)
{
    s.cursor = 1;
    return search(s, marker, wanted, false);
}

void seek_char(ScriptStore& s, std::uint8_t c)
{
    const std::uint16_t end = scan_end(s);
    step_cursor(s);
    while (s.cursor < end && script_byte(s, s.cursor) != c) step_cursor(s);
}

}  // namespace marvo
