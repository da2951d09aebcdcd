// The load and save dialogs and the name editor: the panel with the slots' names,
// choosing a row with the keys and the mouse, typing a name, and what is loaded or saved.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "game/popups/choice_dialogs.h"
#include "game/popups/slot_dialogs.h"
#include "game/saves/saves.h"
#include "game/script/objects.h"
#include "game/script/rooms.h"
#include "tests/saves/save_fixture.h"
#include "tests/support/temp_dir.h"
#include "tools/script/script_source.h"

namespace {

using dialog_test::kam;
using dialog_test::Screen;
using namespace marvo;

// A game screen whose machine works in a fresh folder, with the game's script loaded.
struct Slots : Screen {
    test_support::TempDir dir;
    explicit Slots(bool mouse) : Screen(mouse)
    {
        pc.dir = dir.path;
        g.script = make_script_store(convert_script_source(test_support::read_text(MARVO_GAME_SCRIPT)).text);
        // Both calls read the store made just before, so the script has to be converted first.
        build_picture_table(g.script, g.world);
        load_objects(g.script, g.world);
        g.world.current_room = 1;
    }
    // A saved game in slot n named `name`, the player in `room`.
    void saved(unsigned n, std::string_view name_utf8, std::uint16_t room)
    {
        // save_game takes the room from the world, so the room is switched for the save and put
        // back; a load then shows as a change from room 1 to `room`.
        const std::uint16_t was = g.world.current_room;
        g.world.current_room = room;
        g.saves.name[n] = kam(name_utf8);
        // A failed save returns from this helper only: the room stays switched and the calling
        // test runs on.
        ASSERT_TRUE(save_game(g, g.saves, n));
        g.world.current_room = was;
    }
};

TEST(LoadDialog, KeysChooseASlotAndEnterLoadsIt)
{
    Slots s(false);
    s.saved(2, "U brány", 7);
    const Vga before = s.pc.vga;
    // The list opens on row 1, where Up has nowhere to go, so the rows visited are 1, 1, 2, 3, 2
    // and Enter loads slot 2. Wrapping round to row 5 would not end there.
    s.events("key Up\nkey Down\nkey Down\nkey Up\nkey Enter\n");
    EXPECT_EQ(load_dialog(s.g), SlotOutcome::loaded);
    EXPECT_EQ(s.g.world.current_room, 7);
    EXPECT_EQ(s.pc.vga.frame, before.frame) << "the screen beneath comes back";
}

TEST(LoadDialog, AnEmptySlotLoadsNothingAndEscCancels)
{
    struct Case {
        const char* keys;
        SlotOutcome outcome;
    };
    const Case cases[] = {
        {"key Enter\n", SlotOutcome::nothing_chosen},  // slot 1 is empty
        {"key Up\nkey Down\nkey Esc\n", SlotOutcome::cancelled},
        {"key Esc\n", SlotOutcome::cancelled},
    };
    for (const Case& c : cases) {
        Slots s(false);
        // Slot 3 is filled to give a wrong load something to show: the room would become 9.
        s.saved(3, "tři", 9);
        s.events(c.keys);
        EXPECT_EQ(load_dialog(s.g), c.outcome) << c.keys;
        EXPECT_EQ(s.g.world.current_room, 1) << c.keys;
    }
}

TEST(LoadDialog, ADamagedFileIsReportedAndNothingLoads)
{
    Slots s(false);
    s.saved(1, "rozbitý", 9);
    std::string bytes = s.dir.read("SaveGame.001");
    // A single flipped bit has to be enough for the file to be refused. The index is not checked,
    // so a save must be longer than 100 bytes.
    bytes[100] = static_cast<char>(bytes[100] ^ 1);
    s.dir.write("SaveGame.001", bytes);
    s.events("key Enter\n");
    EXPECT_EQ(load_dialog(s.g), SlotOutcome::damaged);
    EXPECT_EQ(s.g.world.current_room, 1);
}

TEST(LoadDialog, TheMouseChoosesARowAndALeftClickOutsideCancels)
{
    Slots s(true);
    s.saved(4, "sklep", 11);
    // A right click on row 4 does nothing; the left click loads it.
    s.events("move 150 106\nwait 100\nclick right\nwait 100\nclick left\n");
    EXPECT_EQ(load_dialog(s.g), SlotOutcome::loaded);
    EXPECT_EQ(s.g.world.current_room, 11);

    Slots out(true);
    out.saved(4, "sklep", 11);
    // The pointer rests on row 4 first, the row of a saved game; the click at (40, 40) must still
    // cancel and not load it.
    out.events("move 150 106\nwait 100\nclick 40 40\n");
    EXPECT_EQ(load_dialog(out.g), SlotOutcome::cancelled);
    EXPECT_EQ(out.g.world.current_room, 1);
}

TEST(LoadDialog, AClickOnALineBetweenRowsWithNothingChosenLoadsNothing)
{
    Slots s(true);
    // The filled slot is the row just above the line, so a click counted to that row would load it
    // and change the room to 5.
    s.saved(2, "dvě", 5);
    s.pc.move_mouse(150, 90);  // the line between rows 2 and 3, straight from the start
    s.events("wait 100\nclick\n");
    EXPECT_EQ(load_dialog(s.g), SlotOutcome::nothing_chosen);
    EXPECT_EQ(s.g.world.current_room, 1);
}

TEST(SaveDialog, ANameTypedIntoAnEmptySlotIsSaved)
{
    Slots s(false);
    s.g.world.current_room = 12;
    const Vga before = s.pc.vga;
    // Two Downs from row 1 reach row 3, hence the file SaveGame.003.
    s.events("key Down\nkey Down\nkey Enter\ntype Žluťoučký kůň\nkey Enter\n");
    save_dialog(s.g);
    EXPECT_EQ(s.dir.names(), std::vector<std::string>{"SaveGame.003"});
    std::string name;
    ASSERT_TRUE(read_slot_name(s.g.pc, 3, name));
    EXPECT_EQ(name, kam("Žluťoučký kůň"));
    EXPECT_EQ(s.g.saves.name[3], name);
    EXPECT_EQ(s.pc.vga.frame, before.frame);
}

TEST(SaveDialog, EscOrAnEmptyNameLeavesTheSlotAsItWas)
{
    // Esc in the editor, an emptied name, and Esc in the list. Four Backspaces for the two letters
    // of "ab" also cover erasing when nothing is left.
    for (const char* keys :
         {"key Enter\ntype ab\nkey Esc\n",
          "key Enter\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Enter\n", "key Esc\n"}) {
        Slots s(false);
        s.saved(1, "ab", 4);
        const std::string file = s.dir.read("SaveGame.001");
        // The room differs from the saved 4, so a save that went through after all would change
        // the file even under the same name.
        s.g.world.current_room = 20;
        s.events(keys);
        save_dialog(s.g);
        EXPECT_EQ(s.dir.read("SaveGame.001"), file) << keys;
        EXPECT_EQ(s.g.saves.name[1], "ab") << keys;
    }
}

TEST(SaveDialog, TheNameKeepsTwentyTwoCharacters)
{
    Slots s(false);
    // The 23 letters a to w are typed; the last one, w, finds no room and is dropped.
    s.events("key Enter\ntype abcdefghijklmnopqrstuvw\nkey Enter\n");
    save_dialog(s.g);
    std::string name;
    ASSERT_TRUE(read_slot_name(s.g.pc, 1, name));
    EXPECT_EQ(name, "abcdefghijklmnopqrstuv");
}

TEST(SaveDialog, AFailedSaveIsToldAndTheGameGoesOn)
{
    Slots s(false);
    std::filesystem::create_directory(s.dir.path / "SaveGame.001");
    s.events("key Enter\ntype nová\nkey Enter\nwait 100\nkey x\n");
    save_dialog(s.g);
    EXPECT_TRUE(std::filesystem::is_directory(s.dir.path / "SaveGame.001"));
    EXPECT_EQ(s.g.saves.name[1], std::string(kEmptySlotText));
    bool box = false;
    // Once box is true the inner loop is skipped for the remaining screens, so a later screen
    // without the notice cannot set it back to false.
    for (const Vga& v : s.pc.screens)
        for (int x = 100; x < 200 && !box; ++x) box = v.pixel(x, 94) == 12 || v.pixel(x, 95) == 12;
    EXPECT_TRUE(box) << "the notice in colour 12";
}

TEST(EditLine, BackspaceErasesExactlyWhatTypingDrew)
{
    // On the black message window: what is left is the name as draw_text would draw it.
    Screen s(false);
    Screen expected(false);
    std::string text = "ab";
    // Three Backspaces on "ab" include one too many. Then ž, two bytes in UTF-8, must go with a
    // single Backspace: two of them take "xyž" to "x".
    s.events(
        "key Backspace\nkey Backspace\nkey Backspace\ntype xyž\nkey Backspace\nkey Backspace\nkey Left\nkey Enter\n");
    // The editor is given x = 98 but its text stands from x = 90, so the expected screen is drawn
    // at 90.
    edit_line(s.g, 98, 150, text, 23);
    EXPECT_EQ(text, "x");
    draw_text(expected.g, 90, 150, "x", 245);
    EXPECT_EQ(s.pc.vga.frame, expected.pc.vga.frame);
}

TEST(SlotPanels, NamesOnTheLoadAndSavePanels)
{
    Slots s(false);
    s.saved(1, "Před vilou", 2);
    s.saved(2, "Garáž, baterka", 5);
    s.saved(4, "Sklep - trezor?", 9);
    s.events("key Down\nwait 100\nkey Esc\n");
    load_dialog(s.g);
    ASSERT_FALSE(s.pc.screens.empty());
    EXPECT_TRUE(dialog_test::matches_golden(s.pc.screens.back(), "load-panel.png"));

    // Without this, back() could still return the load panel if the save dialog recorded no
    // screen.
    s.pc.screens.clear();
    s.events("key Down\nkey Down\nkey Enter\nwait 100\ntype Noční zahrada\nwait 400\nkey Esc\n");
    save_dialog(s.g);
    ASSERT_FALSE(s.pc.screens.empty());
    EXPECT_TRUE(dialog_test::matches_golden(s.pc.screens.back(), "save-panel.png"));
}

}  // namespace

namespace {

TEST(DialogTranscript, TheDialogsTellWhatTheyOfferAndWhatWasChosen)
{
    Slots s(false);
    s.saved(2, "Garáž", 5);
    dialog_test::Lines lines;
    s.g.transcript = &lines;
    // One list feeds the three dialogs in turn: Down and Enter pick slot 2, Down and Enter the
    // second answer, Right and Enter the second of three choices.
    s.events("key Down\nkey Enter\nwait 100\nkey Down\nkey Enter\nwait 100\nkey Right\nkey Enter\n");
    load_dialog(s.g);
    quit_dialog(s.g);
    end_game_dialog(s.g);
    EXPECT_EQ(lines.text,
              "pick Load:       Prázdné místo    | Garáž |       Prázdné místo    |       Prázdné místo    |       "
              "Prázdné místo   \n"
              "chose Garáž\n"
              "pick Skutečně chceš hru ukončit?: Néééééééé!!! | To se ví, že jo!\n"
              "chose To se ví, že jo!\n"
              "pick Chceš hrát od začátku nebo rozehranou hru ?: Load | Nová hra | Konec\n"
              "chose Nová hra\n");
}

}  // namespace
