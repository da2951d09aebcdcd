/*
 * Reads and rewrites room records through the store's shared cursor: a search stops behind the
 * room's number, seek_char goes on to a field's letter, and the exits are handled as
 * three-character groups four positions apart. Reading leaves the cursor beyond the exits so the
 * next read can continue from there; writing replaces bytes in place, so the text keeps its
 * length.
 */
#include "game/script/rooms.h"

#include "game/script/scan.h"

namespace marvo {

namespace {

// Moves to the `S` after the text number and over its separator.
void seek_exits_field(ScriptStore& s)
{
    seek_char(s, 'S');
    step_cursor(s);
}

bool is_digit(std::uint8_t c) { return c >= '0' && c <= '9'; }

}  // namespace

std::uint16_t parse_exit_group(std::uint8_t a, std::uint8_t b, std::uint8_t c)
{
    const std::uint8_t g[3] = {a, b, c};
    unsigned i = 0;
    while (i < 3 && g[i] == ' ') ++i;
    if (i == 3) return 0;
    unsigned v = 0;
    // Blanks count only in front: "  5" gives 5 and "012" gives 12, but "5  " gives 0 because a
    // blank follows the digit.
    for (; i < 3; ++i) {
        if (!is_digit(g[i])) return 0;
        v = v * 10 + (g[i] - '0');
    }
    return static_cast<std::uint16_t>(v);
}

RoomRecord read_room(ScriptStore& s, std::uint16_t room, RoomStart start)
{
    if (start == RoomStart::kFrom7600) s.cursor = kRoomRecordsStart;
    RoomRecord r;
    if (!search_record(s, '$', room)) return r;
    seek_char(s, 'T');
    r.text = read_number(s);
    seek_exits_field(s);
    const unsigned field = s.cursor + 1u;
    for (unsigned d = 0; d < kDirectionCount; ++d) {
        const unsigned p = field + 4 * d;
        r.exits[d] = parse_exit_group(script_byte(s, p), script_byte(s, p + 1), script_byte(s, p + 2));
    }
    // Added in a wider type and capped, since a wrapped cursor would send the next search back to
    // the start of the text.
    const unsigned last = s.cursor + kExitsFieldLength;
    s.cursor = static_cast<std::uint16_t>(last > 0xFFFF ? 0xFFFF : last);
    return r;
}

void write_room_exits(ScriptStore& s, std::uint16_t room, const std::array<std::uint16_t, kDirectionCount>& exits)
{
    if (!search_record(s, '$', room)) return;
    seek_exits_field(s);
    char text[24] = {};
    for (unsigned d = 0; d < kDirectionCount; ++d) {
        const unsigned v = exits[d] <= 999 ? exits[d] : 0;
        char* g = text + 4 * d;
        // 105 becomes "105", 7 becomes "  7" and 0 becomes "  0"; the last digit is always
        // written.
        g[0] = v >= 100 ? static_cast<char>('0' + v / 100) : ' ';
        g[1] = v >= 10 ? static_cast<char>('0' + v / 10 % 10) : ' ';
        g[2] = static_cast<char>('0' + v % 10);
        if (d + 1 < kDirectionCount) g[3] = ',';
    }
    // Only characters of the text are written: a field cut off by the end stays cut off.
    const unsigned end = scan_end(s);
    for (unsigned i = 0; i < 23; ++i) {
        const unsigned p = s.cursor + 1u + i;
        if (p > end || p >= s.buffer.size()) break;
        write_script_byte(s, p, static_cast<std::uint8_t>(text[i]));
    }
}

void build_picture_table(ScriptStore& s, World& w)
{
    s.cursor = kScriptStart;
    const std::uint16_t end = scan_end(s);
    // Each search goes on from the previous record, so the first number not found ahead of the
    // cursor ends the table.
    for (unsigned k = 1; k <= 0xFFFF; ++k) {
        if (!search_record(s, '$', static_cast<std::uint16_t>(k))) return;
        seek_char(s, 'O');
        if (s.cursor >= end) return;
        const std::uint16_t p = read_number(s);
        set_picture(w, k, p);
    }
}

void set_picture(World& w, unsigned room, std::uint16_t picture)
{
    if (World::in_rooms(room)) w.picture[room] = picture;
}

}  // namespace marvo
