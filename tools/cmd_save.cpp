// marvolex-tool save show FILE: what a saved game holds, for an author reading a player's
// save: its name, step count and room, whether its checksum holds, what the player
// carries, the state entries that are set and the exits that differ from the script's.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/saves/saved_game.h"
#include "game/saves/saves.h"
#include "game/script/objects.h"
#include "game/script/rooms.h"
#include "game/script/script_source.h"
#include "platform/kamenicky.h"
#include "tools/tool_command.h"

namespace marvo::tool {

namespace {

constexpr const char* kHelp =
    "usage: marvolex-tool save show FILE [--script SCRIPT.txt]\n"
    "Shows a saved game (SaveGame.001 ... 005): the slot's name, the step count, the room,\n"
    "the checksum (stored and computed), the objects carried, the state entries 99..300 that\n"
    "are not 0, and the exits that differ from the script's (the game's own script unless\n"
    "--script names another). Exit status 1 when the file is damaged: shorter than 3,914\n"
    "bytes, its checksum wrong, or holding what the game cannot load.\n";

const char* const kDirections[] = {"N", "S", "E", "W", "U", "D"};

std::string exits_text(const RoomRecord& r)
{
    std::string s;
    for (unsigned d = 0; d < kDirectionCount; ++d) s += std::string(d ? " " : "") + kDirections[d] + " " + std::to_string(r.exits[d]);
    return s;
}

}  // namespace

SaveReport describe_saved_game(std::span<const std::uint8_t> bytes, ScriptStore* script)
{
    std::ostringstream out;
    SaveReport report;
    if (bytes.size() < kSaveFileSize) {
        out << "damaged: the file has " << bytes.size() << " bytes, a saved game has " << kSaveFileSize << "\n";
        report.text = out.str();
        return report;
    }
    const SavedGame g = *decode_saved_game(bytes);
    const std::uint8_t stored = bytes[save_at::kChecksum], computed = save_checksum(bytes);
    out << "name: \"" << kamenicky::to_utf8(g.name) << "\"\n";
    out << "steps: " << g.steps << "\n";
    out << "room: " << g.room << "\n";
    out << "checksum: stored " << int(stored) << ", computed " << int(computed) << (stored == computed ? ", holds" : ", WRONG") << "\n";
    if (bytes.size() > kSaveFileSize) out << "note: " << bytes.size() - kSaveFileSize << " bytes after the saved game are not read\n";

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
    for (unsigned k = kObjectCount + 1; k <= kStateCount; ++k)
        if (g.location[k] != 0) out << "state " << k << " = " << g.location[k] << "\n";

    std::optional<std::string> misfit;
    if (script) {
        script->cursor = 2;
        for (unsigned r = 1; r <= kRoomCount; ++r) {
            script->cursor = 2;
            const RoomRecord now = read_room(*script, static_cast<std::uint16_t>(r), RoomStart::kFrom7600);
            const RoomRecord& saved = g.rooms[r].record;
            if (saved.exits != now.exits && g.rooms[r].room == r)
                out << "room " << r << " exits: " << exits_text(saved) << "  (script: " << exits_text(now) << ")\n";
        }
        misfit = saved_game_misfit(g, *script);
        if (misfit) out << "cannot be loaded: " << *misfit << "\n";
    }
    report.text = out.str();
    report.whole = stored == computed && !misfit;
    return report;
}

int cmd_save(const Args& args)
{
    if (wants_help(args)) {
        std::fputs(kHelp, stdout);
        return kOk;
    }
    std::string file, script_file = MARVO_GAME_SCRIPT_SOURCE;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--script" && i + 1 < args.size()) script_file = args[++i];
        else if (file.empty()) file = args[i];
        else file.clear(), i = args.size();
    }
    if (args.empty() || args[0] != "show" || file.empty()) {
        std::fputs(kHelp, stderr);
        return kUsage;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "save show: cannot open %s\n", file.c_str());
        return kFound;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::optional<ScriptStore> script;
    std::ifstream sin(script_file, std::ios::binary);
    if (sin) {
        const std::string src{std::istreambuf_iterator<char>(sin), std::istreambuf_iterator<char>()};
        script = make_script_store(convert_script_source(src).text);
    } else {
        std::fprintf(stderr, "save show: no script at %s, exits and names are not compared\n", script_file.c_str());
    }
    const SaveReport r = describe_saved_game(bytes, script ? &*script : nullptr);
    std::fputs(r.text.c_str(), stdout);
    return r.whole ? kOk : kFound;
}

}  // namespace marvo::tool
