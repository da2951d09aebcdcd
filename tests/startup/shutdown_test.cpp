// The end of the program: the closing screen with its slogan, or the notice of a damaged
// saved game, on the console in text mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/shell/shutdown.h"
#include "tests/startup/startup_fixture.h"
#include "tests/support/closing_screen.h"

namespace marvo {
namespace {

using startup_test::Machine;
using test_support::closing_screen_fault;
using test_support::lines_of;
using test_support::TempDir;

const std::vector<std::string> kDamaged = {
    "",
    "Hra byla predcasne ukoncena z duvodu poskozeni souboru SAVEGAME.xxx !!!",
    "Poskozeny soubor SAVEGAME.xxx vymazte z disku a hru opet spustte...",
};

// Esc in the menu is konec: graphics closed, the closing screen, exit 0, Ctrl-Break given back.
TEST(Shutdown, QuitFromTheMenuShowsTheClosingScreen)
{
    TempDir dir;
    startup_test::put_game_files(dir, 2);
    Machine m(dir);
    m.events("wait 1000\nkey Esc\n");  // once the menu is up: keys before it are dropped
    EXPECT_EQ(m.run(), 0);
    EXPECT_EQ(closing_screen_fault(m.console()), "");
    EXPECT_FALSE(m.game->bgi.in_graphics());
    EXPECT_FALSE(m.game->shell.break_handler);
}

TEST(Shutdown, NoticeBlockIsNinePlainAsciiLinesTwoOfThemEmpty)
{
    EXPECT_EQ(std::count(kNoticeBlock.begin(), kNoticeBlock.end(), ""), 2);
    for (std::string_view line : kNoticeBlock) {
        EXPECT_LT(line.size(), 80u) << line;  // fits the 80-column text screen without wrapping
        for (char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << line;
    }
}

// The slogan is drawn from 0..6 again and again until it is 1..6: every slogan comes up,
// and a first draw of 0 gives a slogan too.
TEST(Shutdown, EverySloganComesUpAndEntryZeroNever)
{
    TempDir dir;
    std::set<std::string> seen;
    bool first_draw_zero = false;
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        Machine m(dir);
        m.game->random.seed(seed);
        Random probe;
        probe.seed(seed);
        if (probe.below(7) == 0) first_draw_zero = true;
        print_closing_screen(*m.game);
        std::vector<std::string> lines = lines_of(m.console());
        ASSERT_EQ(lines.size(), 12u);
        ASSERT_NE(std::find(kSlogans.begin(), kSlogans.end(), lines[11]), kSlogans.end()) << lines[11];
        seen.insert(lines[11]);
    }
    EXPECT_TRUE(first_draw_zero);
    EXPECT_EQ(seen.size(), 6u);
}

struct EndCase {
    const char* what;
    MenuChoice last;
    bool damaged_ending;
    bool closing_screen;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.what; }

class ShutdownEnding : public ::testing::TestWithParam<EndCase> {};

TEST_P(ShutdownEnding, ClosingScreenOrDamagedSaveNotice)
{
    TempDir dir;
    Machine m(dir);
    m.game->shell.damaged_ending = GetParam().damaged_ending;
    m.game->shell.break_handler = true;
    shut_down(*m.game, GetParam().last);
    if (GetParam().closing_screen)
        EXPECT_EQ(closing_screen_fault(m.console()), "");
    else
        EXPECT_EQ(lines_of(m.console()), kDamaged);
    EXPECT_FALSE(m.game->shell.break_handler);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShutdownEnding,
                         ::testing::Values(EndCase{"game_ended", MenuChoice::play, false, true},
                                           EndCase{"game_ended_on_a_damaged_save", MenuChoice::play, true, false},
                                           EndCase{"quit", MenuChoice::quit, false, true},
                                           EndCase{"quit_after_damage", MenuChoice::quit, true, true}),
                         [](const auto& param_info) { return std::string(param_info.param.what); });

}  // namespace
}  // namespace marvo
