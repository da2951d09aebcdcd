/*
 * Makes the input slot 1's file, builds a fresh game over a small built-in script and loads the
 * file into it. A load that succeeds is carried through slot 2 and the rooms compared; a broken
 * expectation aborts, which the fuzzer sees as a crash. The raw bytes are described whatever the
 * load gave.
 */
#include "fuzz/saves/save_fuzz_entry.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "game/game.h"
#include "game/saves/saves.h"
#include "game/script/objects.h"
#include "game/script/rooms.h"
#include "platform/headless/headless_pc.h"
#include "tools/script/script_source.h"
#include "tools/tool_command.h"

namespace marvo::fuzz {

namespace {

// Three rooms after the 7600 characters the room search skips, two objects.
std::string small_script()
{
    return " |1lano+1;Lano.;1 |2klíč-1*;Klíč.;65535\n{" + std::string(7600, '.') +
           "}\n$1 T1001 S 000,000,002,000,000,000 O1\n$2 T1002 S 003,000,000,001,000,000 O2\n"
           "$3 T1003 S 000,002,000,000,000,000 O3\n";
}

}  // namespace

void run_save_input(const std::uint8_t* data, std::size_t size, const std::filesystem::path& dir)
{
    {
        std::ofstream f(dir / "savegame.001", std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The folder is reused between inputs, so a slot 2 left by an earlier one must not stand in
    // for this run's save.
    std::filesystem::remove(dir / "SaveGame.002");
    HeadlessPc pc;
    pc.dir = dir;
    Game game(pc);
    game.script = make_script_store(convert_script_source(small_script()).text);
    build_picture_table(game.script, game.world);
    load_objects(game.script, game.world);
    game.world.current_room = 1;

    std::string name;
    if (!read_slot_name(game.pc, 1, name) || name.size() > kSlotNameLength) std::abort();
    const LoadResult first = load_game(game, 1);
    // The file was written above, so it must be found; a load refused for another reason is
    // accepted.
    if (first == LoadResult::no_file) std::abort();
    if (first == LoadResult::loaded) {
        // Taken before slot 2 is loaded, because that load replaces the game's state.
        const SavedGame loaded = collect_saved_game(game, 1);
        if (!save_game(game, 2)) std::abort();
        if (load_game(game, 2) != LoadResult::loaded || !(collect_saved_game(game, 2).rooms == loaded.rooms))
            std::abort();
    }

    const std::span<const std::uint8_t> bytes(data, size);
    tool::describe_saved_game(bytes, &game.script);
    tool::describe_saved_game(bytes, nullptr);
}

}  // namespace marvo::fuzz
