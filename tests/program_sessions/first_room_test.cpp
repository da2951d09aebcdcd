// A new game's first screen with the game's own script and room pictures, as the player meets
// it after the logo and the menu: the picture the docs and the software centre show.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/program_sessions/session_support.h"
#include "tests/support/golden.h"

namespace {

namespace fs = std::filesystem;
using session_test::put_game_files;
using session_test::run_session;
using test_support::TempDir;

TEST(FirstRoom, ANewGameOpensOnTheFirstRoomWithItsText)
{
    TempDir dir;
    put_game_files(dir, 1);
    fs::copy_file(fs::path(MARVO_DIST) / "MARVODAT.FIL", dir.path / "MARVODAT.FIL",
                  fs::copy_options::overwrite_existing);
    // The logo, then hra; the room's text has been printed a second later.
    const auto r = run_session(dir, "wait 12000\nkey Down\nkey Enter\nwait 1000\nshot first-room\n");
    EXPECT_EQ(r.status, 99) << "the events did not run out in the game: " << r.err;
    EXPECT_TRUE(test_support::matches_golden_picture(dir.path / "first-room.png",
                                                     fs::path(MARVO_GOLDEN_DIR) / "first-room.png", MARVO_ACTUAL_DIR));
}

}  // namespace
