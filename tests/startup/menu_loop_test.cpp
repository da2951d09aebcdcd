// The menu loop on a machine whose keys go down at given moments of its clock, also while the
// program is not looking (during the logo, the dissolve and the typing of the intro), as a
// player's keys do: they wait in the keyboard buffer and show on port 60h.
#include <gtest/gtest.h>

#include <vector>

#include "game/screens/menu.h"
#include "platform/screenshot.h"
#include "tests/startup/startup_fixture.h"

namespace marvo {
namespace {

using test_support::TempDir;

constexpr KeyStroke kEnter{13, 0x1C}, kSpace{32, 0x39}, kEsc{27, 0x01}, kDown{0, 0x50};

class TimedKeysPc : public HeadlessPc {
public:
    struct Press {
        std::uint64_t at_ms;
        KeyStroke key;
    };
    std::vector<Press> presses;          // in order of time
    std::vector<std::uint64_t> look_ms;  // moments at which to keep the screen, in order
    std::vector<std::vector<std::uint8_t>> seen;

    TimedKeysPc()
    {
        // No event list of its own: a far wait keeps the run from ending while the test's keys come.
        set_events(parse_event_list("wait 300000\nmove 1 1\n"));
    }
    void delay(unsigned ms) override
    {
        HeadlessPc::delay(ms);
        tick();
    }

protected:
    void wait_events(std::uint64_t until_us) override
    {
        HeadlessPc::wait_events(until_us);
        tick();
    }

private:
    void tick()
    {
        const std::uint64_t now_ms = clock_us() / 1000;
        for (; next_press_ < presses.size() && now_ms >= presses[next_press_].at_ms; ++next_press_) {
            // Held down: port 60h shows the press until the next key.
            keyboard().push(presses[next_press_].key);
            keyboard().set_port_60(presses[next_press_].key.scan);
        }
        for (; next_look_ < look_ms.size() && now_ms >= look_ms[next_look_]; ++next_look_)
            seen.push_back(screen_rgb(vga));
    }
    std::size_t next_press_ = 0, next_look_ = 0;
};

struct Outcome {
    int status = -1;
    std::string console;
    std::vector<std::vector<std::uint8_t>> seen;
};

Outcome run(int monitor, std::vector<TimedKeysPc::Press> presses, std::vector<std::uint64_t> look_ms)
{
    TempDir dir;
    startup_test::put_game_files(dir, monitor);
    TimedKeysPc pc;
    pc.dir = dir.path;
    pc.presses = std::move(presses);
    pc.look_ms = std::move(look_ms);
    Game game(pc);
    load_stored_script(game.script, assets::stored_script());
    Outcome r;
    r.status = run_program(game);
    r.console = pc.console();
    r.seen = pc.seen;
    return r;
}

// The menu as it stands when it waits for its first key, arrow on informace.
std::vector<std::uint8_t> menu_screen(int monitor)
{
    HeadlessPc pc;
    Game game(pc);
    game.config.monitor = static_cast<std::uint8_t>(monitor);
    try {
        main_menu(game);
    } catch (const ProgramExit&) {}
    return screen_rgb(pc.vga);
}

// Keys typed during the dissolve and while the story is typed are dropped: the same
// screens at the same moments as without them, and konec at the end as asked.
TEST(MenuLoop, KeysBeforeTheMenuAndDuringTheTypingChangeNothing)
{
    const std::vector<TimedKeysPc::Press> asked = {{1000, kEnter}, {28000, kSpace}, {50000, kSpace}, {52000, kEsc}};
    std::vector<TimedKeysPc::Press> busy = {{50, kDown}, {100, kEnter}};  // during the dissolve
    busy.push_back(asked[0]);
    for (auto k : {kSpace, kDown, kEnter, kEsc}) busy.push_back({3000 + 100u * busy.size(), k});  // typing
    busy.insert(busy.end(), asked.begin() + 1, asked.end());
    const std::vector<std::uint64_t> looks = {900, 27500, 49500, 51000};

    const Outcome quiet = run(2, asked, looks);
    const Outcome typed = run(2, busy, looks);
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(typed.status, 0);
    EXPECT_EQ(typed.console, quiet.console);
    EXPECT_EQ(quiet.console.find("\nDekujeme za hrani hry MARVO LEXA - verze 2.1\n"), 0u) << quiet.console;
    ASSERT_EQ(quiet.seen.size(), looks.size());
    ASSERT_EQ(typed.seen.size(), looks.size());
    EXPECT_EQ(quiet.seen[0], menu_screen(2));
    EXPECT_EQ(quiet.seen[3], menu_screen(2));
    EXPECT_NE(quiet.seen[1], quiet.seen[0]);  // the story
    EXPECT_NE(quiet.seen[2], quiet.seen[1]);  // the credits
    for (std::size_t i = 0; i < looks.size(); ++i)
        EXPECT_EQ(typed.seen[i], quiet.seen[i]) << "at " << looks[i] << " ms";
}

// A key going down during the logo stops it at once (within a frame); the menu comes and
// drops that key, so Esc afterwards is konec.
TEST(MenuLoop, AKeyDuringTheLogoStopsIt)
{
    const Outcome r = run(1, {{2000, kEnter}, {3000, kEsc}}, {1900, 2100, 2900});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.console.find("\nDekujeme za hrani hry MARVO LEXA - verze 2.1\n"), 0u) << r.console;
    ASSERT_EQ(r.seen.size(), 3u);
    const auto menu = menu_screen(1);
    EXPECT_NE(r.seen[0], menu);
    EXPECT_EQ(r.seen[1], menu);
    EXPECT_EQ(r.seen[2], menu);
}

// Without a key the logo runs its 181 frames of 4 retraces before the menu comes.
TEST(MenuLoop, TheLogoLastsItsFramesThenTheMenuComes)
{
    const Outcome r = run(1, {{12000, kEsc}}, {10500, 11200});
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.seen.size(), 2u);
    const auto menu = menu_screen(1);
    EXPECT_NE(r.seen[0], menu);  // 0.34 s of dissolve, then 181 x 4 / 70.086 s = 10.33 s of logo
    EXPECT_EQ(r.seen[1], menu);
}

}  // namespace
}  // namespace marvo
