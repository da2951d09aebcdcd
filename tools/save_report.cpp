// What `save show` says about a saved game's bytes; also run by the saved-game fuzz target.
#include <optional>
#include <sstream>
#include <string>

#include "game/saves/saved_game.h"
#include "game/saves/saves.h"
#include "game/script/objects.h"
#include "game/script/rooms.h"
#include "platform/kamenicky.h"
#include "tools/tool_command.h"

namespace marvo::tool {

namespace {

const char* const kDirections[] = {"N", "S", "E", "W", "U", "D"};

// Gives all exits on one line in the order of `kDirections`, as in "N 2 S 0 E 5" and so on.
std::string exits_text(const RoomRecord& r)
{
    std::string s;
    for (unsigned d = 0; d < kDirectionCount; ++d)
        s += std::string(d ? " " : "") + kDirections[d] + " " + std::to_string(r.exits[d]);
    return s;
}

}  // namespace

// `script` may be null: objects then appear by number alone, the rooms are not compared, and
// `whole` rests on the checksum.
SaveReport describe_saved_game(std::span<const std::uint8_t> bytes, ScriptStore* script)
{
    std::ostringstream out;
    SaveReport report;
    // Must come before decoding, whose result is dereferenced untested, and before the checksum
    // byte is indexed. Longer files pass and get a note further down.
    if (bytes.size() < kSaveFileSize) {
        out << "damaged: the file has " << bytes.size() << " bytes, a saved game has " << kSaveFileSize << "\n";
        report.text = out.str();
        return report;
    }
    const SavedGame g = *decode_saved_game(bytes);
    const std::uint8_t stored = bytes[save_at::kChecksum], computed = save_checksum(bytes);
    out << "name: \"" << kamenicky::to_utf8_shown(g.name) << "\"\n";
    out << "steps: " << g.steps << "\n";
    out << "room: " << g.room << "\n";
    // Without the casts the stream would print these bytes as characters, 65 as "A".
    out << "checksum: stored " << int(stored) << ", computed " << int(computed)
        << (stored == computed ? ", holds" : ", WRONG") << "\n";
    if (bytes.size() > kSaveFileSize)
        out << "note: " << bytes.size() - kSaveFileSize << " bytes after the saved game are not read\n";

    // Only the names come from here; where each object is comes from the save.
    World names;
    if (script) load_objects(*script, names);
    out << "carried:";
    bool any = false;
    for (unsigned n = 1; n <= kObjectCount; ++n)
        if (g.location[n] == kCarried) {
            out << (any ? "," : "") << " " << n;
            if (!names.name[n].empty()) out << " (" << kamenicky::to_utf8(names.name[n]) << ")";
            any = true;
        }
    out << (any ? "\n" : " nothing\n");
    // The location array goes on past the objects with state values; those at zero are left out.
    for (unsigned k = kObjectCount + 1; k <= kStateCount; ++k)
        if (g.location[k] != 0) out << "state " << k << " = " << g.location[k] << "\n";

    std::optional<std::string> misfit;
    if (script) {
        script->cursor = kScriptStart;
        for (unsigned r = 1; r <= kRoomCount; ++r) {
            // The cursor is shared state in the store, so it is set back before each lookup rather
            // than left where the previous one ended. The caller's own position is not restored.
            script->cursor = kScriptStart;
            const RoomRecord now = read_room(*script, static_cast<std::uint16_t>(r), RoomStart::kFrom7600);
            const RoomRecord& saved = g.rooms[r].record;
            // A record whose stored number differs from its slot is not compared here.
            if (saved.exits != now.exits && g.rooms[r].room == r)
                out << "room " << r << " exits: " << exits_text(saved) << "  (script: " << exits_text(now) << ")\n";
        }
        misfit = saved_game_misfit(g, *script);
        if (misfit) out << "cannot be loaded: " << *misfit << "\n";
    }
    report.text = out.str();
    // Changed exits and trailing bytes are reported but don't count against the save.
    report.whole = stored == computed && !misfit;
    return report;
}

}  // namespace marvo::tool
