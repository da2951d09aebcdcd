// A prepared folder with the game's files, and marvolex-headless run in it on an event list.
#pragma once

#include <string>

#include "game/graphics/bgi_driver.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace session_test {

inline std::string driver_bytes()
{
    auto d = marvo::make_vga256_driver();
    return std::string(d.begin(), d.end());
}

// SETUP.CFG (monitor, keyboard), our VGA256.BGI, and a MARVODAT.FIL that the start-up finds.
inline void put_game_files(const test_support::TempDir& dir, int monitor = 1)
{
    dir.write("SETUP.CFG", std::string{static_cast<char>(monitor), 1});
    dir.write("VGA256.BGI", driver_bytes());
    dir.write("MARVODAT.FIL", std::string(16, '\0'));
}

// Runs the whole program on `events`; shots are written into the folder.
inline test_support::ProcessResult run_session(const test_support::TempDir& dir, const std::string& events)
{
    dir.write("run.events", events);
    return test_support::run_with_input(std::string(MARVO_HEADLESS) + " --events run.events --shots . --seed 7", "",
                                        dir.path.string());
}

}  // namespace session_test
