#include "game/script/objects.h"

#include <cstring>

#include "game/script/scan.h"

namespace marvo {

namespace {

// The first `;`, `+` or `-` (what ends a name) in [from, to), or `to`.
const std::uint8_t* first_name_end(const std::uint8_t* from, const std::uint8_t* to)
{
    for (const std::uint8_t c : {';', '+', '-'})
        if (const void* hit = std::memchr(from, c, static_cast<std::size_t>(to - from)))
            to = static_cast<const std::uint8_t*>(hit);
    return to;
}

}  // namespace

std::optional<std::uint16_t> read_object(ScriptStore& s, World& w, std::uint16_t n, ObjectStart start)
{
    const bool found =
        start == ObjectStart::kFromStart ? search_record_from_start(s, '|', n) : search_record(s, '|', n);
    if (!found) return std::nullopt;
    const bool table = World::in_objects(n);
    const std::uint16_t end = scan_end(s);

    // The character after the number always belongs to the name, even at the end.
    std::string name;
    const auto keep = [&](std::uint8_t c) {
        if (passes_filter(c) && name.size() < kNameLength) name += static_cast<char>(c);
    };
    if (s.cursor < end) {
        // Every position below the end lies inside the buffer.
        const std::uint8_t* b = s.buffer.data();
        const std::uint8_t* stop = first_name_end(b + s.cursor + 1, b + end);
        for (const std::uint8_t* p = b + s.cursor; p != stop && name.size() < kNameLength; ++p) keep(*p);
        s.cursor = static_cast<std::uint16_t>(stop - b);
    } else {
        keep(script_byte(s, s.cursor));
        step_cursor(s);
    }
    if (table) w.name[n] = name;

    const std::uint8_t sign = script_byte(s, s.cursor);
    if (table && sign == '+') w.takeable[n] = 1;
    if (table && sign == '-') w.takeable[n] = 0;

    const std::uint16_t count = read_number(s);
    if (table) w.count[n] = count;

    const bool carry_only = script_byte(s, s.cursor) == '*';
    if (carry_only) step_cursor(s);
    if (table) w.carry_only[n] = carry_only ? 1 : 0;

    seek_char(s, ';');  // from the `;` that opens the description to the one that ends it
    return read_number(s);
}

void load_objects(ScriptStore& s, World& w)
{
    s.cursor = kScriptStart;
    for (unsigned n = 1; n <= kObjectCount; ++n) {
        if (auto location = read_object(s, w, static_cast<std::uint16_t>(n), ObjectStart::kContinue))
            w.set_location(n, *location);
    }
}

}  // namespace marvo
