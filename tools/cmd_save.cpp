// marvolex-tool save show FILE: what a saved game holds, for an author reading a player's
// save: its name, step count and room, whether its checksum holds, what the player
// carries, the state entries that are set and the exits that differ from the script's.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "game/script/script_store.h"
#include "tools/script/script_source.h"
#include "tools/tool_command.h"
#include "tools/tool_io.h"

namespace marvo::tool {

namespace {

constexpr const char* kHelp =
    "usage: marvolex-tool save show FILE [--script SCRIPT.txt]\n"
    "Shows a saved game (SaveGame.001 ... 005): the slot's name, the step count, the room,\n"
    "the checksum (stored and computed), the objects carried, the state entries 99..300 that\n"
    "are not 0, and the exits that differ from the script's (the game's own script unless\n"
    "--script names another). Exit status 1 when the file is damaged: shorter than 3,914\n"
    "bytes, its checksum wrong, or holding what the game cannot load.\n";

// A saved game has 3,914 bytes; a file with a few more is still shown, with the count of
// the bytes after it.
constexpr std::size_t kMaxSaveShowBytes = std::size_t{1} << 16;

}  // namespace

int cmd_save(const Args& args)
{
    if (wants_help(args)) {
        std::fputs(kHelp, stdout);
        return kOk;
    }
    std::string file, script_file = MARVO_GAME_SCRIPT_SOURCE;
    bool extra = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--script" && i + 1 < args.size())
            script_file = args[++i];
        else if (file.empty())
            file = args[i];
        else
            extra = true;
    }
    if (args.empty() || args[0] != "show" || file.empty() || extra) {
        std::fputs(kHelp, stderr);
        return kUsage;
    }
    const auto bytes = read_input_bytes(file, kMaxSaveShowBytes);
    if (!bytes) return kFound;
    std::optional<ScriptStore> script;
    if (const auto src = read_input(script_file, kMaxSourceBytes))
        script = make_script_store(convert_script_source(*src).text);
    else
        std::fprintf(stderr, "save show: exits and names are not compared without the script\n");
    const SaveReport r = describe_saved_game(*bytes, script ? &*script : nullptr);
    std::fputs(r.text.c_str(), stdout);
    return r.whole ? kOk : kFound;
}

}  // namespace marvo::tool
