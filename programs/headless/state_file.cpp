#include "programs/headless/state_file.h"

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

}  // namespace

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
    const std::uint16_t cursor = game.script.cursor, length = game.script.length;
    // After its game the program empties the script (length 0), but the readable text stays
    // in the buffer with its length in bytes 0-1: the exits are read as that game left them.
    // Before any game the text is still scrambled and reads as no exits.
    const auto& b = game.script.buffer;
    if (length == 0 && !game.flags.first_game && b.size() >= 2) {
        const auto stored = static_cast<std::uint16_t>(b[0] << 8 | b[1]);
        if (stored < b.size()) game.script.length = stored;
    }
    for (unsigned r = 1; r <= kRoomCount; ++r) {
        const RoomRecord rec = read_room(game.script, static_cast<std::uint16_t>(r), RoomStart::kFrom7600);
        out += "exits " + std::to_string(r);
        for (auto e : rec.exits) out += " " + std::to_string(e);
        out += "\n";
    }
    game.script.cursor = cursor;
    game.script.length = length;
    for (unsigned r = 1; r <= kRoomCount; ++r)
        out += "picture " + std::to_string(r) + " " + std::to_string(w.picture_of(r)) + "\n";
    const Flags& f = game.flags;
    out += "flags";
    flag(out, "end", f.end);
    flag(out, "game_over", f.game_over);
    flag(out, "end_of_game", f.end_of_game);
    flag(out, "first_game", f.first_game);
    flag(out, "damaged_ending", f.damaged_ending);
    out += "\n";
    return out;
}

}  // namespace marvo
