#include "game/script/text_lookup.h"

#include <cstring>

#include "game/script/scan.h"

namespace marvo {

namespace {

void put_count(TextBuffer& buffer, std::size_t c)
{
    buffer[0] = static_cast<std::uint8_t>(c & 0xFF);
    buffer[1] = static_cast<std::uint8_t>(c >> 8);
}

}  // namespace

bool lookup_text(ScriptStore& s, std::uint16_t n, TextBuffer& buffer)
{
    if (!search_record_from_start(s, '@', n)) {
        buffer[0] = 0;
        buffer[1] = 0;
        return false;
    }
    step_cursor(s);  // the separator after the number
    const std::uint16_t end = scan_end(s);
    std::size_t i = 2;
    bool cut = false;
    // One character at a time up to and with the first `;`, or to the end; one character
    // even when the cursor already stands at the end.
    const auto keep = [&](std::uint8_t c) {
        if (!passes_filter(c)) return;
        if (i < buffer.size())
            buffer[i++] = c;
        else
            cut = true;
    };
    if (s.cursor < end) {
        // Every position below the end lies inside the buffer: the `;` found in one sweep.
        const std::uint8_t* b = s.buffer.data();
        const void* semi = std::memchr(b + s.cursor, ';', static_cast<std::size_t>(end - s.cursor));
        const std::uint16_t stop =
            semi ? static_cast<std::uint16_t>(static_cast<const std::uint8_t*>(semi) - b + 1) : end;
        for (const std::uint8_t* p = b + s.cursor; p != b + stop; ++p) keep(*p);
        s.cursor = stop;
    } else {
        keep(script_byte(s, s.cursor));
        step_cursor(s);
    }
    // A text longer than the buffer keeps its ending so the printers find where it stops.
    if (cut) buffer[buffer.size() - 1] = ';';
    put_count(buffer, i - 2);
    return true;
}

bool lookup_description(ScriptStore& s, std::uint16_t n)
{
    TextBuffer& d = s.description;
    put_count(d, 1);
    if (!search_record_from_start(s, '|', n)) return false;
    seek_char(s, ';');
    step_cursor(s);
    const std::uint16_t end = scan_end(s);
    if (s.cursor >= end) return true;
    std::size_t i = 2;
    do {
        const std::uint8_t c = script_byte(s, s.cursor);
        if (passes_filter(c) && i < d.size()) d[i++] = c;
        step_cursor(s);
    } while (s.cursor < end && script_byte(s, s.cursor) != ';');
    put_count(d, i - 1);
    return true;
}

std::uint16_t description_count(const ScriptStore& s)
{
    return static_cast<std::uint16_t>(s.description[0] | s.description[1] << 8);
}

}  // namespace marvo
