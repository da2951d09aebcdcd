// The game loop's paths on the fixture world: the dark tomb, the wipe before a new game,
// the game over and the quit dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/shell/play.h"
#include "platform/headless/event_list.h"
#include "platform/headless/headless_pc.h"
#include "tests/shell/played_game.h"
#include "tools/script/script_source.h"

namespace {

template <class Machine = marvo::HeadlessPc>
using PlayedGame = shell_test::PlayedGame<Machine>;

bool picture_area_black(const marvo::Vga& v)
{
    for (int y = 0; y <= 77; ++y)
        for (int x = 9; x <= 146; ++x)
            if (v.pixel(x, y) != 0) return false;
    return true;
}

TEST(Play, TheTombIsDarkFromAboveAndFromTheEastButNotFromBelowOrWithTheTorch)
{
    struct Case {
        const char* what;
        std::string events;
        std::uint16_t room;
        bool dark;
    };
    const std::string up = "key Down\nkey Right\nkey Right\nkey Right\nkey Enter\n";  // 1 -> 9 up: the attic
    const Case cases[] = {
        {"down from the attic", up + "key Right\nkey Enter\n", 30, true},
        {"west from the yard", "key Down\nkey Down\nkey Enter\n", 30, true},
        {"up from the cellar", "key Down\nkey Right\nkey Right\nkey Right\nkey Right\nkey Enter\nkey Left\nkey Enter\n",
         30, false},
        // the torch from the garden, back to the yard, then west
        {"west with the torch",
         "key Down\nkey Down\nkey Right\nkey Right\nkey Enter\n"       // 13 south: garden
         "key Up\nkey Up\nkey Left\nkey Left\nkey Enter\nkey Enter\n"  // take the torch
         "key Down\nkey Down\nkey Right\nkey Enter\n"                  // 12 north: yard
         "key Left\nkey Enter\n",                                      // 11 west
         30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayedGame<> game(c.events);
        EXPECT_EQ(game.g.world.current_room, c.room);
        EXPECT_EQ(picture_area_black(game.pc.vga), c.dark);
    }
}

// A way without an exit: the notice stays open when the events run out, its outer frame
// (245, then 248 inside it, a black margin round it) with its top left corner where the
// direction puts it.
TEST(Play, EachDirectionWithoutAnExitHasItsNoticeInItsPlace)
{
    struct Case {
        const char* what;
        std::string keys;  // from the kitchen, whose only way is south
        int x, y;
    };
    const std::string kitchen = "key Down\nkey Down\nkey Right\nkey Enter\n";  // frame on 12
    const Case cases[] = {
        {"up", kitchen + "key Up\nkey Right\nkey Right\nkey Enter\n", 185, 53},
        {"down", kitchen + "key Up\nkey Right\nkey Right\nkey Right\nkey Enter\n", 214, 53},
        {"west", kitchen + "key Left\nkey Enter\n", 117, 77},
        {"north", kitchen + "key Enter\n", 146, 77},
        {"east", kitchen + "key Right\nkey Right\nkey Enter\n", 177, 77},
        // the workshop has only its way west
        {"south", "key Down\nkey Down\nkey Right\nkey Right\nkey Right\nkey Enter\nkey Left\nkey Enter\n", 181, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayedGame<> game(c.keys);
        const marvo::Vga& v = game.pc.vga;
        EXPECT_EQ(v.pixel(c.x, c.y), 245);
        EXPECT_EQ(v.pixel(c.x, c.y + 13), 245);
        EXPECT_EQ(v.pixel(c.x + 1, c.y + 1), 248);
        EXPECT_EQ(v.pixel(c.x - 1, c.y - 1), 0);
        EXPECT_EQ(v.pixel(c.x - 2, c.y + 5), 0);
        EXPECT_EQ(game.g.world.step_count, 1) << "only the move into the room counts";
    }
}

// A damaged saved game in slot 1 ("x", its checksum wrong), loaded from F3, from the load
// icon and from the end-of-game dialog: the notice stands at (110, 90) and ends the game, or
// at (100, 90) from the icon and play goes on.
TEST(Play, ADamagedSaveEndsTheGameUnlessTheLoadIconOpenedIt)
{
    struct Case {
        const char* what;
        std::string keys;
        int x, y;
        bool ends;
    };
    const std::string phone =
        "key Down\nkey Down\nkey Right\nkey Right\nkey Enter\nkey Up\nkey Up\nkey Enter\nkey Enter\n";
    const Case cases[] = {
        {"F3", "key F3\nkey Enter\n", 110, 90, true},
        {"the load icon", "key Down\nkey Enter\nkey Enter\n", 100, 90, false},
        {"the end-of-game dialog's Load", phone + "key Enter\nkey Enter\n", 110, 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string damaged(3914, '\0');
        damaged[0] = 1;
        damaged[1] = 'x';
        damaged.back() = 7;  // the sum of the others is 'x' + 1
        {
            PlayedGame<> open(c.keys, {{"SAVEGAME.001", damaged}});
            EXPECT_EQ(open.pc.vga.pixel(c.x, c.y), 245) << "the notice's frame";
            EXPECT_EQ(open.pc.vga.pixel(c.x - 1, c.y - 1), 0);
            EXPECT_FALSE(open.ended);
        }
        PlayedGame<> closed(c.keys + "key Esc\n", {{"SAVEGAME.001", damaged}});
        EXPECT_EQ(closed.ended, c.ends);
        EXPECT_EQ(closed.g.shell.damaged_ending, c.ends);
        EXPECT_EQ(closed.dir.read("SAVEGAME.001"), damaged) << "the file is kept";
    }
}

// With the mouse: a damaged slot loaded from the load icon (play goes on), then F3 and a
// click on the line between the first two slot rows, which loads nothing. That load must
// leave the game as a cancel would: no notice, no end, no damaged-save ending.
TEST(Play, ALoadThatLoadsNothingAfterADamagedOneLeavesTheGameAsItWas)
{
    std::string damaged(3914, '\0');
    damaged[0] = 1;
    damaged[1] = 'x';
    damaged.back() = 7;  // the sum of the others is 'x' + 1
    const std::string icon_load =
        "click 180 40\nwait 200\n"  // the load icon
        "click 150 72\nwait 200\n"  // slot 1: damaged
        "key x\nwait 200\n";        // the notice at (100, 90) closes; play goes on
    // The pointer rests on the line below row 1 when the dialog opens, so no row is chosen.
    const std::string between = "move 150 78\nwait 200\nkey F3\nwait 200\nclick 150 78\nwait 200\n";
    {
        PlayedGame<> open(icon_load + between, {{"SAVEGAME.001", damaged}}, true);
        EXPECT_FALSE(open.ended);
        EXPECT_NE(open.pc.vga.pixel(110, 90), 245) << "no damaged-save notice";
    }
    PlayedGame<> after(icon_load + between + "key Esc\nwait 500\n", {{"SAVEGAME.001", damaged}}, true);
    EXPECT_FALSE(after.ended);
    EXPECT_FALSE(after.g.shell.damaged_ending);
    EXPECT_EQ(after.g.world.current_room, 1);
}

TEST(Play, CancellingTheLoadOfTheEndOfGameDialogStartsANewGame)
{
    const std::string phone =
        "key Down\nkey Down\nkey Right\nkey Right\nkey Enter\nkey Up\nkey Up\nkey Enter\nkey Enter\n";
    PlayedGame<> game(phone + "key Enter\nkey Esc\nwait 1000\n");
    EXPECT_FALSE(game.ended);
    EXPECT_EQ(game.g.world.current_room, 1);
    EXPECT_EQ(game.g.world.location_of(150), 1) << "the phone's state entry stays";
    EXPECT_EQ(game.g.world.step_count, 0) << "a new game has begun";
}

// Every 3 ms delay of the wipe, with the rectangle it has drawn by then.
class WipeWatchingPc : public marvo::HeadlessPc {
public:
    int wipe_steps = 0;
    bool rectangles_closed_in = true;

protected:
    void delay(unsigned ms) override
    {
        if (ms == 3) {
            const int i = wipe_steps++;
            // the frame i pixels in from every edge is black
            if (vga.pixel(i, 100) != 0 || vga.pixel(319 - i, 100) != 0 || vga.pixel(160, i) != 0 ||
                vga.pixel(160, 199 - i) != 0)
                rectangles_closed_in = false;
        }
        HeadlessPc::delay(ms);
    }
};

TEST(Play, TheWipeComesBeforeANewGameOnly)
{
    // The garden's phone ends the game; "Nová hra" in the end-of-game dialog starts a new one.
    const std::string end =
        "key Down\nkey Down\nkey Right\nkey Right\nkey Enter\n"  // garden
        "key Up\nkey Up\nkey Enter\nkey Enter\n";                // use: the phone, first of the two
    {
        PlayedGame<WipeWatchingPc> game(end);
        EXPECT_EQ(game.pc.wipe_steps, 0) << "not before the first game, nor before the end-of-game dialog";
        EXPECT_TRUE(game.g.flags.end_of_game) << "the dialog is waiting";
    }
    {
        PlayedGame<WipeWatchingPc> game(end + "key Right\nkey Enter\nwait 1000\n");
        EXPECT_EQ(game.pc.wipe_steps, 121);
        EXPECT_TRUE(game.pc.rectangles_closed_in);
        EXPECT_EQ(game.g.world.current_room, 1);
    }
}

}  // namespace
