/*
 * Moves a game between memory and its slot file. Saving gathers the world's tables and the
 * script's room records into a `SavedGame`, encodes it and replaces the file; loading reads and
 * checks the file before it changes the world. Exits live in the script, so both ways walk its
 * rooms in ascending order with the shared cursor, which must start at `kScriptStart` and is left
 * moved.
 */
#include "game/saves/saves.h"

#include <array>

#include "game/saves/saves_parts.h"
#include "game/script/rooms.h"
#include "game/script/scan.h"
#include "platform/dos_file.h"
#include "platform/files.h"

namespace marvo {

namespace {

// Rooms are searched one after the other from the start of the script, each search going
// on from where the last one stopped. A room the script lacks is passed over without
// moving the cursor, so that it does not hide the rooms after it.
bool room_record_ahead(ScriptStore& s, std::uint16_t room)
{
    const std::uint16_t from = s.cursor;
    const bool found = search_record(s, '$', room);
    // Restored on success too, so that the read or write that follows finds the same record from
    // the same place.
    s.cursor = from;
    return found;
}

bool valid_slot(unsigned slot) { return slot >= 1 && slot <= kSlotCount; }

}  // namespace

// Slot 3 gives "SaveGame.003"; the fixed zeros suit the single-digit slots that `valid_slot`
// admits.
std::string slot_file_name(unsigned slot) { return "SaveGame.00" + std::to_string(slot); }

bool read_slot_name(Pc& pc, unsigned slot, std::string& name)
{
    name.clear();
    if (!valid_slot(slot)) return false;
    const auto path = pc.find_file(slot_file_name(slot));
    DosFile f;
    if (!path || !f.open_read(*path)) return false;
    std::array<std::uint8_t, 1 + kSlotNameLength> head{};
    // A file too short for the whole name gives what it has.
    const std::size_t got = f.read_some(head);
    f.close();
    // An empty file still counts as a slot that exists, with an empty name. Returning here also
    // keeps got - 1 below from wrapping.
    if (got == 0) return true;
    // The smallest limit wins: a length byte of 10 in a file of 6 bytes gives 5 characters.
    const std::size_t n = std::min<std::size_t>({head[0], kSlotNameLength, got - 1});
    name.assign(reinterpret_cast<const char*>(head.data() + 1), n);
    return true;
}

SavedGame collect_saved_game(SavesParts& game, unsigned slot)
{
    const World& w = game.world;
    SavedGame g;
    // The name comes from the slot list in memory, so a new name must be put there before saving.
    g.name = valid_slot(slot) ? game.saves.name[slot] : std::string();
    g.steps = w.step_count;
    g.room = w.current_room;
    g.location = w.location;
    g.takeable = w.takeable;
    g.count = w.count;
    g.picture = w.picture;
    // The file has no entry 0; zeroing it makes this snapshot compare equal to the same one
    // decoded.
    g.location[0] = 0;
    g.takeable[0] = 0;
    g.count[0] = 0;
    g.picture[0] = 0;
    ScriptStore& s = game.script;
    s.cursor = kScriptStart;
    for (unsigned r = 1; r <= kRoomCount; ++r) {
        // Set even for a room the script lacks, because `saved_game_misfit` requires record r to
        // carry number r.
        g.rooms[r].room = static_cast<std::uint16_t>(r);
        if (room_record_ahead(s, static_cast<std::uint16_t>(r)))
            g.rooms[r].record = read_room(s, static_cast<std::uint16_t>(r), RoomStart::kContinue);
    }
    return g;
}

bool save_game(SavesParts& game, unsigned slot)
{
    if (!valid_slot(slot)) return false;
    const SaveFileBytes bytes = encode_saved_game(collect_saved_game(game, slot));
    return replace_file(game.pc.path_for_create(slot_file_name(slot)), bytes);
}

// Returns the reason the save cannot be used with this script, or nullopt if it fits. Moves the
// script's cursor.
std::optional<std::string> saved_game_misfit(const SavedGame& saved, ScriptStore& script)
{
    if (!World::in_rooms(saved.room)) return "the current room " + std::to_string(saved.room) + " is not one of 1..155";
    script.cursor = kScriptStart;
    if (!search_record(script, '$', saved.room))
        return "the script has no room " + std::to_string(saved.room) + " to be in";
    for (unsigned r = 1; r <= kRoomCount; ++r) {
        const SavedRoom& room = saved.rooms[r];
        if (room.room != r) return "room record " + std::to_string(r) + " is for room " + std::to_string(room.room);
        for (std::uint16_t e : room.record.exits)
            if (e > 999) return "room " + std::to_string(r) + " has an exit to room " + std::to_string(e);
    }
    return std::nullopt;
}

LoadResult load_game(SavesParts& game, unsigned slot)
{
    if (!valid_slot(slot)) return LoadResult::no_file;
    const auto path = game.pc.find_file(slot_file_name(slot));
    DosFile f;
    if (!path || !f.open_read(*path)) return LoadResult::no_file;
    SaveFileBytes bytes{};
    // A short file yields a small count here and is then reported as damaged.
    const std::size_t got = f.read_some(bytes);
    f.close();

    const std::span<const std::uint8_t> read(bytes.data(), got);
    std::optional<SavedGame> saved;
    if (save_file_intact(read)) saved = decode_saved_game(read);
    // Every check comes before the first assignment, so a refused file leaves the world and the
    // slot name as they were.
    if (!saved || saved_game_misfit(*saved, game.script).has_value()) return LoadResult::damaged;

    World& w = game.world;
    game.saves.name[slot] = saved->name;
    w.step_count = saved->steps;
    w.current_room = saved->room;
    // Copied entry by entry from 1, which leaves the world's own entry 0 untouched.
    for (unsigned k = 1; k <= kStateCount; ++k) {
        w.location[k] = saved->location[k];
        w.takeable[k] = saved->takeable[k];
    }
    for (unsigned n = 1; n <= kObjectCount; ++n) w.count[n] = saved->count[n];
    for (unsigned r = 1; r <= kRoomCount; ++r) w.picture[r] = saved->picture[r];
    ScriptStore& s = game.script;
    s.cursor = kScriptStart;
    for (unsigned r = 1; r <= kRoomCount; ++r) {
        const SavedRoom& room = saved->rooms[r];
        // Rooms the script lacks are skipped, and their saved exits are dropped.
        if (room_record_ahead(s, room.room)) write_room_exits(s, room.room, room.record.exits);
    }
    return LoadResult::loaded;
}

}  // namespace marvo
