// A game in progress on a headless machine whose current directory is a fresh folder:
// the game's own script loaded, the world set up as a new game sets it up.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "game/game.h"
#include "game/script/objects.h"
#include "game/script/rooms.h"
#include "platform/headless/headless_pc.h"
#include "tests/support/read_text.h"
#include "tests/support/temp_dir.h"
#include "tools/script/script_source.h"

namespace save_test {

struct Playing {
    test_support::TempDir dir;
    marvo::HeadlessPc pc;
    std::unique_ptr<marvo::Game> game = std::make_unique<marvo::Game>(pc);

    Playing()
    {
        pc.dir = dir.path;
        game->script =
            marvo::make_script_store(marvo::convert_script_source(test_support::read_text(MARVO_GAME_SCRIPT)).text);
        new_game();
    }
    void new_game()
    {
        marvo::clear_world_tables(game->world);
        marvo::build_picture_table(game->script, game->world);
        marvo::load_objects(game->script, game->world);
        game->world.current_room = 1;
        game->world.step_count = 0;
    }
    marvo::World& world() { return game->world; }
    marvo::RoomRecord room(std::uint16_t r) { return marvo::read_room(game->script, r, marvo::RoomStart::kFrom7600); }
    void set_exits(std::uint16_t r, const std::array<std::uint16_t, 6>& exits)
    {
        game->script.cursor = marvo::kScriptStart;
        marvo::write_room_exits(game->script, r, exits);
    }
    std::string file(const std::string& name) const { return dir.read(name); }
};

}  // namespace save_test
