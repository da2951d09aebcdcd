// The end-of-game and quit dialogs: their pictures on the screen, choosing with the keys
// and the mouse, no cancel key, and the screen beneath given back exactly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "dialog_fixture.h"
#include "game/data/pictures.h"
#include "game/graphics/grey.h"
#include "game/popups/choice_dialogs.h"

namespace {

using dialog_test::same_rect;
using dialog_test::Screen;
using namespace marvo;

struct Rect {
    int x1, y1, x2, y2;
};
constexpr Rect kEnd[] = {{122, 177, 142, 187}, {158, 177, 197, 187}, {213, 177, 238, 187}};
constexpr Rect kQuit[] = {{171, 100, 226, 110}, {166, 119, 231, 129}};

// The screen as the dialog shows it with no button chosen: the picture put on `before`.
Vga with_picture(const Vga& before, bool quit)
{
    Vga v = before;
    const auto img = quit ? assets::quit_dialog_image() : assets::end_game_dialog_image();
    const int w = img[0] | img[1] << 8, h = img[2] | img[3] << 8;
    const int left = quit ? 78 : 68, top = quit ? 65 : 150;
    if (quit)
        for (int y = 63; y <= 142; ++y)
            for (int x = 76; x <= 244; ++x) v.pixel(x, y) = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) v.pixel(left + x, top + y) = img[4 + static_cast<std::size_t>(y * w + x)];
    return v;
}

// Pixels of the rectangle that differ from `plain` xor `with`.
int differing(const Vga& v, const Vga& plain, const Rect& r, std::uint8_t with)
{
    int n = 0;
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x) n += v.pixel(x, y) != (plain.pixel(x, y) ^ with);
    return n;
}

// A kept screen on which exactly button `k` (1..) of `rects` is inverted; 0: none is. The
// pointer's cross (25 pixels) may stand over a button.
bool shows_chosen(const std::vector<Vga>& screens, const Vga& plain, std::span<const Rect> rects, unsigned k)
{
    for (const Vga& s : screens) {
        int off = 0;
        for (unsigned i = 1; i <= rects.size(); ++i) off += differing(s, plain, rects[i - 1], i == k ? kButtonXor : 0);
        if (off <= 25) return true;
    }
    return false;
}

TEST(EndGameDialog, KeysMoveWithoutWrapAndEscDoesNothing)
{
    struct Case {
        const char* keys;
        EndChoice out;
    };
    const Case cases[] = {
        {"wait 100\nkey Enter\n", EndChoice::load},
        {"wait 100\nkey Left\nkey Space\n", EndChoice::load},
        {"wait 100\nkey Right\nkey Enter\n", EndChoice::new_game},
        {"wait 100\nkey Right\nkey Right\nkey Right\nkey Enter\n", EndChoice::end},
        {"wait 100\nkey Right\nkey Right\nkey Left\nkey Space\n", EndChoice::new_game},
        {"wait 100\nkey Esc\nkey x\nkey Up\nkey Right\nkey Enter\n", EndChoice::new_game},
    };
    for (const Case& c : cases) {
        Screen s(false);
        const Vga before = s.pc.vga;
        s.events(c.keys);
        EXPECT_EQ(end_game_dialog(s.g), c.out) << c.keys;
        EXPECT_EQ(s.pc.vga.frame, before.frame) << "the screen beneath comes back: " << c.keys;
        EXPECT_FALSE(s.pc.keyboard().waiting());
    }
}

TEST(EndGameDialog, ArrowKeysInvertOneButtonAtATime)
{
    Screen s(false);
    const Vga plain = with_picture(s.pc.vga, false);
    s.events("wait 100\nkey Right\nkey Right\nkey Right\nwait 100\nkey Enter\n");
    end_game_dialog(s.g);
    EXPECT_TRUE(shows_chosen(s.pc.screens, plain, kEnd, 1));
    EXPECT_TRUE(shows_chosen(s.pc.screens, plain, kEnd, 3));
    EXPECT_FALSE(shows_chosen(s.pc.screens, plain, kEnd, 0)) << "a button is always chosen with the keys";
}

TEST(EndGameDialog, ThePointerChoosesAndAGapChoosesNothing)
{
    Screen s(true);
    s.pc.move_mouse(160, 100);
    const Vga before = s.pc.vga;
    Vga plain = with_picture(before, false);
    // Load, straight on to Konec, into the gap between Nová hra and Konec, a click there,
    // then a right-button click on Nová hra, held for a while.
    s.events(
        "move 130 181\nwait 100\nmove 225 181\nwait 100\nmove 205 181\nwait 100\nclick\nwait 100\n"
        "move 170 181\nwait 100\npress right\nwait 300\nrelease right\n");
    EXPECT_EQ(end_game_dialog(s.g), EndChoice::new_game);
    EXPECT_FALSE(s.pc.events_left()) << "the dialog closed only after the button was let go";
    for (unsigned k : {1u, 3u, 0u, 2u}) EXPECT_TRUE(shows_chosen(s.pc.screens, plain, kEnd, k)) << k;
    pointer_hide(s.g);
    EXPECT_EQ(s.pc.vga.frame, before.frame);
}

TEST(EndGameDialog, AnyButtonOnKonecEndsTheGame)
{
    for (const char* button : {"left", "middle"}) {
        Screen s(true);
        s.events(std::string("move 225 181\nwait 100\nclick ") + button + "\n");
        EXPECT_EQ(end_game_dialog(s.g), EndChoice::end) << button;
    }
}

TEST(QuitDialog, KeysChooseNoAtOnceAndYesBelowIt)
{
    struct Case {
        const char* keys;
        bool end;
    };
    const Case cases[] = {
        {"key Enter\n", false},
        {"key Down\nkey Space\n", true},
        {"key Down\nkey Down\nkey Enter\n", true},
        {"key Down\nkey Up\nkey Up\nkey Enter\n", false},
        {"key Esc\nkey Right\nkey Enter\n", false},
    };
    for (const Case& c : cases) {
        Screen s(false);
        const Vga before = s.pc.vga;
        s.events(c.keys);
        EXPECT_EQ(quit_dialog(s.g), c.end) << c.keys;
        EXPECT_FALSE(s.g.shell.end) << "the dialog only answers";
        EXPECT_EQ(s.pc.vga.frame, before.frame) << c.keys;
    }
}

TEST(QuitDialog, ThePointerMovesBetweenTheButtons)
{
    Screen s(true);
    s.pc.move_mouse(60, 40);
    const Vga before = s.pc.vga;
    Vga plain = with_picture(before, true);
    s.events(
        "move 200 104\nwait 100\nmove 200 124\nwait 100\nmove 200 115\nwait 100\nclick\nwait 100\n"
        "click right 200 104\n");
    EXPECT_FALSE(quit_dialog(s.g)) << "No";
    for (unsigned k : {1u, 2u, 0u}) EXPECT_TRUE(shows_chosen(s.pc.screens, plain, kQuit, k)) << k;
    pointer_hide(s.g);
    EXPECT_EQ(s.pc.vga.frame, before.frame);

    Screen yes(true);
    yes.events("click 170 124\n");
    EXPECT_TRUE(quit_dialog(yes.g));
}

TEST(ChoiceDialogs, XorRectCoversItsCornersAndUndoesItself)
{
    Screen s(false);
    const Vga before = s.pc.vga;
    xor_rect(s.pc, 10, 20, 12, 21, 175);
    int changed = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) changed += s.pc.vga.pixel(x, y) != before.pixel(x, y);
    EXPECT_EQ(changed, 6);
    EXPECT_EQ(s.pc.vga.pixel(12, 21), before.pixel(12, 21) ^ 175);
    xor_rect(s.pc, 10, 20, 12, 21, 175);
    EXPECT_EQ(s.pc.vga.frame, before.frame);
}

// Every button of both pictures as the player meets it over a room: the frame one pixel
// round the face the dialog inverts, the label inside the face with a blank column at
// each side, and the label standing out of its face in brightness, chosen or not, in
// colour and on a mono monitor.
TEST(ChoiceDialogs, ButtonLabelsFitTheirFacesAndReadChosenOrNot)
{
    struct Face {
        const char* label;
        bool quit;
        int x1, y1, x2, y2;  // in the picture
    };
    const Face faces[] = {
        {"Load", false, 54, 27, 74, 37},
        {"Nová hra", false, 90, 27, 129, 37},
        {"Konec", false, 145, 27, 170, 37},
        {"Néééééééé!!!", true, 93, 35, 148, 45},
        {"To se ví, že jo!", true, 88, 54, 153, 64},
    };
    const auto palette = dialog_test::room_palette();
    auto level = [&](unsigned index, bool mono) {
        const auto& c = palette[index];
        // Brightness as the game's own grey weighting has it; a mono monitor also lifts
        // the rooms' colours by a quarter.
        const unsigned g = grey_level(index, c[0], c[1], c[2]);
        return mono || index >= kFirstUnbrightened ? g : 4u * g / 5u;
    };
    for (const Face& f : faces) {
        SCOPED_TRACE(f.label);
        const auto img = f.quit ? assets::quit_dialog_image() : assets::end_game_dialog_image();
        const int w = img[0] | img[1] << 8;
        auto at = [&](int x, int y) { return img[4 + static_cast<std::size_t>(y * w + x)]; };
        const std::uint8_t face = at(f.x1, f.y1), frame = at(f.x1 - 1, f.y1 - 1);
        for (int x = f.x1 - 1; x <= f.x2 + 1; ++x) {
            EXPECT_EQ(at(x, f.y1 - 1), frame) << "the frame above, column " << x;
            EXPECT_EQ(at(x, f.y2 + 1), frame) << "the frame below, column " << x;
        }
        std::set<std::uint8_t> ink;
        for (int y = f.y1; y <= f.y2; ++y) {
            EXPECT_EQ(at(f.x1 - 1, y), frame) << "the frame at the left, row " << y;
            EXPECT_EQ(at(f.x2 + 1, y), frame) << "the frame at the right, row " << y;
            EXPECT_EQ(at(f.x1, y), face) << "the face's first column is blank, row " << y;
            EXPECT_EQ(at(f.x2, y), face) << "the face's last column is blank, row " << y;
            for (int x = f.x1; x <= f.x2; ++x)
                if (at(x, y) != face) ink.insert(at(x, y));
        }
        ASSERT_FALSE(ink.empty()) << "no label";
        for (const bool chosen : {false, true})
            for (const bool mono : {false, true})
                for (const std::uint8_t i : ink) {
                    const std::uint8_t a = chosen ? i ^ kButtonXor : i;
                    const std::uint8_t b = chosen ? face ^ kButtonXor : face;
                    const int diff = static_cast<int>(level(a, mono)) - static_cast<int>(level(b, mono));
                    EXPECT_GE(std::abs(diff), 16)
                        << (chosen ? "chosen" : "not chosen") << (mono ? ", mono" : ", colour") << ": letters "
                        << int{a} << " on face " << int{b};
                }
    }
}

// The pictures as the player sees them over a room, with a button chosen.
TEST(ChoiceDialogs, PicturesOnARoomScreen)
{
    Screen end(false);
    const Vga plain_end = with_picture(end.pc.vga, false);
    end.events("wait 100\nkey Right\nwait 100\nkey Enter\n");
    end_game_dialog(end.g);
    const Vga* shown = nullptr;
    for (const Vga& v : end.pc.screens)
        if (same_rect(v, plain_end, 158, 177, 197, 187, kButtonXor)) shown = &v;
    ASSERT_TRUE(shown);
    EXPECT_TRUE(dialog_test::matches_golden(*shown, "end-game-dialog.png"));

    Screen quit(false);
    quit.events("wait 100\nkey Enter\n");
    quit_dialog(quit.g);
    ASSERT_FALSE(quit.pc.screens.empty());
    EXPECT_TRUE(dialog_test::matches_golden(quit.pc.screens.back(), "quit-dialog.png"));
}

}  // namespace
