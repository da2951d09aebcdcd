// The whole program through marvolex-headless with the logo, the menu, the intro and a game:
// what the player sees when, what keys do at each stage, and how the program ends.
#include <gtest/gtest.h>

#include "platform/screenshot.h"
#include "tests/program_sessions/session_support.h"
#include "tests/support/closing_screen.h"
#include "tests/support/night_pictures.h"

namespace {

using session_test::put_game_files;
using session_test::run_session;
using test_support::TempDir;

std::vector<std::uint8_t> shot(const TempDir& dir, const std::string& name)
{
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    EXPECT_TRUE(marvo::read_png_rgb(dir.path / (name + ".png"), w, h, rgb)) << name << ".png was not written";
    return rgb;
}

void expect_closing_screen(const test_support::ProcessResult& r)
{
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test_support::closing_screen_fault(r.out), "");
}

// A shot at a moment: the screen once the wait has run out.
std::string shot_at(unsigned after_ms, const std::string& name)
{
    return "wait " + std::to_string(after_ms) + "\nshot " + name + "\n";
}

// Colour: the logo plays for 181 x 4 retraces after the dissolve, then the menu comes.
TEST(MenuSession, TheLogoPlaysBeforeTheMenuInColour)
{
    TempDir dir;
    put_game_files(dir, 1);
    const auto r = run_session(dir, shot_at(1000, "logo") + shot_at(9200, "late-logo") + shot_at(900, "menu-early") +
                                        shot_at(3000, "menu") + "key Esc\n");
    expect_closing_screen(r);
    const auto menu = shot(dir, "menu");
    EXPECT_NE(shot(dir, "logo"), menu);
    EXPECT_NE(shot(dir, "late-logo"), menu);
    EXPECT_EQ(shot(dir, "menu-early"), menu);
}

// Mono: no logo; the menu stands a moment after the start.
TEST(MenuSession, MonoSkipsTheLogo)
{
    TempDir dir;
    put_game_files(dir, 2);
    const auto r = run_session(dir, shot_at(1000, "early") + shot_at(14000, "menu") + "key Esc\n");
    expect_closing_screen(r);
    EXPECT_EQ(shot(dir, "early"), shot(dir, "menu"));
}

struct MenuKeys {
    const char* what;
    std::string keys;
};

void PrintTo(const MenuKeys& k, std::ostream* os) { *os << k.what; }

class Konec : public ::testing::TestWithParam<MenuKeys> {};

// Keys typed during the dissolve (before the menu) are dropped: they must not start a game.
TEST_P(Konec, EndsTheProgramWithTheClosingScreen)
{
    TempDir dir;
    put_game_files(dir, 2);
    expect_closing_screen(run_session(dir, "key Down\nkey Enter\nwait 1000\n" + GetParam().keys));
}

INSTANTIATE_TEST_SUITE_P(Cases, Konec,
                         ::testing::Values(MenuKeys{"esc_on_informace", "key Esc\n"},
                                           MenuKeys{"esc_on_hra", "key Down\nkey Esc\n"},
                                           MenuKeys{"konec", "key Up\nkey Enter\n"},
                                           MenuKeys{"konec_by_space", "key Down\nkey Down\nkey Space\n"}),
                         [](const auto& param_info) { return std::string(param_info.param.what); });

// The intro's timing: the story takes about 25 s to type, the credits under 20 s.
const std::string kIntro = "key Enter\n" + shot_at(28000, "story") + "key Space\n" + shot_at(20000, "credits") +
                           "key Space\n" + shot_at(1000, "menu") + "wait 200\n";

// informace twice, then hra: two intros, the game, and when the game is left the program
// ends instead of showing the menu again.
TEST(MenuSession, IntroTwiceThenOneGameThenTheEnd)
{
    TempDir dir;
    put_game_files(dir, 2);
    const auto pictures = test_support::night_picture_file(40);
    dir.write("MARVODAT.FIL", std::string(pictures.begin(), pictures.end()));
    std::string events = "wait 1000\n" + kIntro;
    std::string second = kIntro;
    for (std::string name : {"story", "credits", "menu"}) {
        auto at = second.find("shot " + name);
        second.replace(at, 5 + name.size(), "shot " + name + "2");
    }
    events += second;
    // hra; then Alt+X and the quit dialog's second button: the game is over.
    events += "key Down\nkey Enter\n" + shot_at(2000, "game") + "key Alt+X\nkey Down\nkey Enter\n";
    dir.write("run.events", events);
    const auto r = test_support::run_with_input(
        std::string(MARVO_HEADLESS) + " --events run.events --shots . --seed 7 --transcript said.txt", "",
        dir.path.string());
    expect_closing_screen(r);
    const auto menu = shot(dir, "menu");
    EXPECT_EQ(shot(dir, "story"), shot(dir, "story2"));
    EXPECT_EQ(shot(dir, "credits"), shot(dir, "credits2"));
    EXPECT_EQ(shot(dir, "menu2"), menu);
    EXPECT_NE(shot(dir, "story"), menu);
    EXPECT_NE(shot(dir, "credits"), shot(dir, "story"));
    EXPECT_NE(shot(dir, "game"), menu);
    // The game described its first room.
    EXPECT_FALSE(dir.read("said.txt").empty());
}

}  // namespace
