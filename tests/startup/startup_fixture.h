// A prepared folder with the game's files and a fresh game on a headless machine in it, for
// the tests of the start-up, the menu loop and the closing screen.
#pragma once

#include <memory>
#include <string>

#include "game/data/script_data.h"
#include "game/game.h"
#include "game/graphics/bgi_driver.h"
#include "game/script/scan.h"
#include "game/shell/program.h"
#include "platform/headless/event_list.h"
#include "platform/headless/headless_pc.h"
#include "tests/support/temp_dir.h"

namespace startup_test {

inline std::string driver_bytes()
{
    auto d = marvo::make_vga256_driver();
    return std::string(d.begin(), d.end());
}

// SETUP.CFG with monitor and control, our VGA256.BGI and a MARVODAT.FIL (the start-up only
// looks for it; a game reads it).
inline void put_game_files(const test_support::TempDir& dir, int monitor = 1, int control = 1)
{
    dir.write("SETUP.CFG", std::string{static_cast<char>(monitor), static_cast<char>(control)});
    dir.write("VGA256.BGI", driver_bytes());
    dir.write("MARVODAT.FIL", std::string(16, '\0'));
}

struct Machine {
    marvo::HeadlessPc pc;
    std::unique_ptr<marvo::Game> game;

    explicit Machine(const test_support::TempDir& dir)
    {
        pc.dir = dir.path;
        game = std::make_unique<marvo::Game>(pc);
        marvo::load_stored_script(game->script, marvo::assets::stored_script());
    }
    void events(const std::string& list) { pc.set_events(marvo::parse_event_list(list)); }
    int run() { return marvo::run_program(*game); }
    const std::string& console() const { return pc.console(); }
};

}  // namespace startup_test
