/*
 * Turns the world of a game into one text line per entry, and compares two such texts to show what
 * a run changed. The two halves depend on each other: the order in which lines are written matches
 * the order of Kind, and the state entries left out at zero are put back by the comparison. While
 * the exits are read, the script's length may be changed for a moment, and it is restored before
 * the function goes on.
 */
#include "programs/headless/state_file.h"

#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/script/rooms.h"

namespace marvo {

namespace {

void flag(std::string& out, const char* name, bool value)
{
    out += ' ';
    out += name;
    out += value ? "=1" : "=0";
}

// Where a line stands among the others and what names it: "object 12 5 1" is the object
// table's entry 12. Lines of one kind are numbered; room, steps and flags stand alone.
enum class Kind { room, steps, object, state, exits, picture, flags, other };

// Ordered by kind first and then by number, in the order the members are declared. A map keyed by
// it therefore walks the lines in the order world_state_lines writes them, so a new kind of line
// needs its enumerator at the matching place.
struct LineKey {
    Kind kind = Kind::other;
    long number = 0;
    auto operator<=>(const LineKey&) const = default;
};

LineKey key_of(const std::string& line)
{
    static constexpr std::pair<const char*, Kind> kKinds[] = {
        {"room", Kind::room},   {"steps", Kind::steps},     {"object", Kind::object}, {"state", Kind::state},
        {"exits", Kind::exits}, {"picture", Kind::picture}, {"flags", Kind::flags}};
    std::istringstream in(line);
    std::string word;
    in >> word;
    LineKey key;
    for (const auto& [name, kind] : kKinds)
        if (word == name) key.kind = kind;
    // Only numbered kinds read a number. For "room 5" the 5 is a value, so "room 5" and "room 7"
    // share one key and compare as a change of the same entry.
    if (key.kind == Kind::object || key.kind == Kind::state || key.kind == Kind::exits || key.kind == Kind::picture)
        in >> key.number;
    return key;
}

// Only state lines are left out when their value is 0, so only for them does a missing line mean
// zero. A missing line of another kind gives an empty string and adds nothing.
std::string back_to_zero(const LineKey& key)
{
    return key.kind == Kind::state ? "state " + std::to_string(key.number) + " 0\n" : std::string();
}

// When two lines have the same key, the later one replaces the earlier. Lines with an unknown
// first word all share one key.
std::map<LineKey, std::string> keyed_lines(const std::string& text)
{
    std::map<LineKey, std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines[key_of(line)] = line;
    return lines;
}

}  // namespace

std::string state_differences(const std::string& start, const std::string& end)
{
    const auto before = keyed_lines(start), after = keyed_lines(end);
    std::string out;
    auto b = before.begin();
    for (const auto& [key, line] : after) {
        for (; b != before.end() && b->first < key; ++b) out += back_to_zero(b->first);
        // Compared before b moves on, since afterwards it would point at the next key. A key new
        // at the end is never the same, so its line is written.
        const bool same = b != before.end() && b->first == key && b->second == line;
        if (b != before.end() && b->first == key) ++b;
        if (!same) out += line + "\n";
    }
    for (; b != before.end(); ++b) out += back_to_zero(b->first);
    return out;
}

std::string world_state_lines(Game& game)
{
    const World& w = game.world;
    std::string out;
    out += "room " + std::to_string(w.current_room) + "\n";
    out += "steps " + std::to_string(w.step_count) + "\n";
    for (unsigned n = 1; n <= kObjectCount; ++n)
        out += "object " + std::to_string(n) + " " + std::to_string(w.location_of(n)) + " " +
               std::to_string(w.count_of(n)) + "\n";
    for (unsigned k = kObjectCount + 1; k <= kStateCount; ++k)
        if (w.location_of(k) != 0) out += "state " + std::to_string(k) + " " + std::to_string(w.location_of(k)) + "\n";
    const CursorGuard keep_cursor(game.script);
    const std::uint16_t length = game.script.length;
    // After its game the program empties the script (length 0), but the readable text stays
    // in the buffer with its length in bytes 0-1: the exits are read as that game left them.
    // Before any game the text is still scrambled and reads as no exits.
    const auto& b = game.script.buffer;
    if (length == 0 && !game.shell.first_game && b.size() >= 2) {
        // The high byte comes first: bytes 1Fh 40h give 8000. A stored length that doesn't fit
        // within the buffer is ignored, and the length stays 0.
        const auto stored = static_cast<std::uint16_t>(b[0] << 8 | b[1]);
        if (stored < b.size()) game.script.length = stored;
    }
    for (unsigned r = 1; r <= kRoomCount; ++r) {
        const RoomRecord rec = read_room(game.script, static_cast<std::uint16_t>(r), RoomStart::kFrom7600);
        out += "exits " + std::to_string(r);
        for (auto e : rec.exits) out += " " + std::to_string(e);
        out += "\n";
    }
    game.script.length = length;
    for (unsigned r = 1; r <= kRoomCount; ++r)
        out += "picture " + std::to_string(r) + " " + std::to_string(w.picture_of(r)) + "\n";
    out += "flags";
    flag(out, "end", game.shell.end);
    flag(out, "game_over", game.flags.game_over);
    flag(out, "end_of_game", game.flags.end_of_game);
    flag(out, "first_game", game.shell.first_game);
    flag(out, "damaged_ending", game.shell.damaged_ending);
    out += "\n";
    return out;
}

}  // namespace marvo
