// A new game's first screen with the game's own script and room pictures, as the player meets
// it after the logo and the menu: the pictures the docs and the software centre show.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/program_sessions/session_support.h"
#include "tests/support/golden.h"

namespace {

namespace fs = std::filesystem;
using session_test::put_game_files;
using session_test::run_session;
using test_support::TempDir;

struct FirstScreen {
    const char* name;  // the shot's and the golden's name
    bool mouse;        // SETUP.CFG chooses the mouse (else the keyboard)
    const char* then;  // events after the room's text has been printed
};

// With the keyboard, and with the mouse's pointer resting over the message window, where its
// changing colour shows against the black.
constexpr FirstScreen kFirstScreens[] = {
    {"first-room", false, ""},
    {"first-room-pointer", true, "move 150 154\nwait 200\n"},
};

void PrintTo(const FirstScreen& s, std::ostream* os) { *os << s.name; }

class FirstRoom : public ::testing::TestWithParam<FirstScreen> {};

TEST_P(FirstRoom, ANewGameOpensOnTheFirstRoomWithItsText)
{
    const FirstScreen& s = GetParam();
    TempDir dir;
    put_game_files(dir, 1);
    if (s.mouse) dir.write("SETUP.CFG", std::string{1, 2});
    fs::copy_file(fs::path(MARVO_DIST) / "MARVODAT.FIL", dir.path / "MARVODAT.FIL",
                  fs::copy_options::overwrite_existing);
    // The logo, then hra; the room's text has been printed a second later.
    const auto r = run_session(
        dir, std::string("wait 12000\nkey Down\nkey Enter\nwait 1000\n") + s.then + "shot " + s.name + "\n");
    EXPECT_EQ(r.status, 99) << "the events did not run out in the game: " << r.err;
    const std::string png = std::string(s.name) + ".png";
    EXPECT_TRUE(
        test_support::matches_golden_picture(dir.path / png, fs::path(MARVO_GOLDEN_DIR) / png, MARVO_ACTUAL_DIR));
}

INSTANTIATE_TEST_SUITE_P(, FirstRoom, ::testing::ValuesIn(kFirstScreens),
                         [](const ::testing::TestParamInfo<FirstScreen>& p) {
                             std::string n = p.param.name;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

}  // namespace
