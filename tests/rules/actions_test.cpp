// The player's actions: what each offers, what it says, what it changes, and walking.
#include <gtest/gtest.h>

#include "game/graphics/room_picture.h"
#include "game/rules/actions.h"
#include "game/rules/reports.h"
#include "tests/pictures/picture_files.h"
#include "tests/rules/rules_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace marvo;
using rules_test::Exits;
using rules_test::kArrowLine;
using rules_test::kDotLine;
using Lines = std::vector<std::string>;

// Events for the tests in which the real screen draws a notice box: time passes with the box up,
// then a key arrives to answer it.
const std::string kDismiss = "wait 100\nkey x\n";

// The word is split after conversion by kam, where a letter such as ž is one byte; cutting the
// UTF-8 text byte by byte would tear it in two. Each piece is turned back to UTF-8 with the blank
// between, so the five letters of Polož get four blanks and none at the ends.
std::string spaced(const std::string& word)
{
    const std::string blank = rules_test::utf8("\xB7");
    std::string s;
    const std::string k = rules_test::kam(word);
    for (std::size_t i = 0; i < k.size(); ++i) s += (i ? blank : "") + rules_test::utf8(k.substr(i, 1));
    return s;
}

// The chooser's entry counts from 1 in the order offered, so 2 picks pero, object 20, and nůž,
// object 5, must stay in room 3.
TEST(Take, OffersWhatLiesHereAndCanBeTakenAndPutsTheChoiceInHand)
{
    rules_test::World t("", 3);
    t.chooser.entry = 2;
    take(t.game, t.chooser, t.display);
    EXPECT_EQ(t.said.lines,
              (Lines{"[pick " + spaced("Vezmi") + "] nůž | pero", "[chose pero]", kArrowLine + "Vzal jsi pero."}));
    EXPECT_EQ(t.w().location_of(20), kCarried);
    EXPECT_EQ(t.w().location_of(5), 3);
}

// Entry 0 stands for leaving the list without a choice. The empty choice must be the last line
// said, so no report of a taking may follow it.
TEST(Take, ChoosingNothingChangesNothing)
{
    rules_test::World t("", 3);
    t.chooser.entry = 0;
    take(t.game, t.chooser, t.display);
    EXPECT_EQ(t.said.lines.back(), "[chose ]");
    EXPECT_EQ(t.w().location_of(5), 3);
    EXPECT_EQ(t.w().location_of(20), 3);
}

// One action with nothing to offer, the notice it must give and the screen position where the box
// for that notice must appear.
struct NothingCase {
    const char* name;
    void (*action)(RulesParts&, ObjectChooser&, RulesDisplay&);
    const char* notice;
    int x, y;
};

TEST(ObjectActions, WithNothingToOfferEachShowsItsNotice)
{
    const std::vector<NothingCase> cases = {
        {"take", take, "[box] Zde nemáš co vzít!", 128, 27},
        {"put down", put_down, "[box] Nemáš co položit!", 160, 27},
        {"use", use, "[box] Nemáš co použít!", 190, 27},
        {"examine", examine, "[box] Nemáš co prozkoumat!", 185, 27},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Room 2 holds only the key; nothing is carried and the key is spent.
        rules_test::World t("", 2);
        // Objects 9 and 95, the map and the lamp, are carried at the start. Room 1 is neither the
        // player's hand nor room 2, so no action can offer them.
        t.w().set_location(9, 1);
        t.w().set_location(95, 1);
        t.w().set_count(4, 0);
        t.events(kDismiss);
        t.pc.watch = true;
        c.action(t.game, t.chooser, t.screen);  // the screen draws the box
        EXPECT_EQ(t.said.lines, Lines{c.notice});
        EXPECT_TRUE(t.pc.showed_box_at(c.x, c.y));
    }
}

// The rule is for object 9 in room 4 while the player stands in room 3, so it must not fire: the
// stock line is said and the map stays in the current room.
TEST(PutDown, WithoutARuleLeavesTheObjectHere)
{
    rules_test::World t("_4,9 T300;\n@300 A.;", 3);
    t.chooser.entry = 1;
    put_down(t.game, t.chooser, t.display);
    EXPECT_EQ(t.said.lines, (Lines{"[pick " + spaced("Polož") + "] mapa | lucerna", "[chose mapa]",
                                   kArrowLine + "Položil jsi mapa."}));
    EXPECT_EQ(t.w().location_of(9), 3);
}

// Here the rule's room matches. Its text replaces the stock line, and since the rule moves
// nothing, the map remains carried.
TEST(PutDown, ARuleOfTheRoomDecidesInstead)
{
    rules_test::World t("_3,9 T300;\n@300 A.;", 3);
    t.chooser.entry = 1;
    put_down(t.game, t.chooser, t.display);
    EXPECT_EQ(t.said.lines.back(), "A.");
    EXPECT_EQ(t.w().location_of(9), kCarried);
}

// The list mixes carried things with those lying here. kámen is offered although take does not
// offer it, while pero joins the list only once it is in hand.
TEST(Use, OffersWhatIsCarriedAndWhatLiesHereUnlessItMustBeCarried)
{
    rules_test::World t("#3,9 T300;\n@300 A.;\n@9942 Nic.;", 3);
    t.chooser.entry = 0;
    use(t.game, t.chooser, t.display);
    // pero lies here but can be used only in hand.
    EXPECT_EQ(t.said.lines.front(), "[pick " + spaced("Použij") + "] nůž | mapa | kámen | lucerna");
    t.w().set_location(20, kCarried);
    // Cleared so that front() is the list from the second call, not the one from the first.
    t.said.lines.clear();
    t.chooser.entry = 0;
    use(t.game, t.chooser, t.display);
    EXPECT_EQ(t.said.lines.front(), "[pick " + spaced("Použij") + "] nůž | mapa | kámen | pero | lucerna");
}

// Entry 2 is the map, which starts with one use. The matched rule brings its count from 1 to 0,
// and the inventory then names the lamp alone.
TEST(Use, AMatchedRuleCostsAUseAndTheLastUseTakesTheObjectAway)
{
    rules_test::World t("#3,9 T300;\n@300 A.;", 3);
    t.chooser.entry = 2;
    use(t.game, t.chooser, t.display);
    EXPECT_EQ(t.said.lines.back(), "A.");
    EXPECT_EQ(t.w().count_of(9), 0);
    t.said.lines.clear();
    report_inventory(t.game, t.window);
    EXPECT_EQ(t.said.lines, Lines{kArrowLine + "Máš u sebe pouze lucerna."});
}

TEST(Use, AStockReplyKeepsTheObject)
{
    // All these replies get the same text, so the test holds whichever of them is picked when no
    // rule matches.
    std::string texts;
    for (int n : {9942, 9943, 9944, 9945, 9946, 9947, 9948, 9949, 9999})
        texts += "@" + std::to_string(n) + " To nejde.;\n";
    rules_test::World t(texts, 3);
    t.chooser.entry = 2;
    use(t.game, t.chooser, t.display);
    EXPECT_EQ(t.said.lines.back(), "To nejde.");
    EXPECT_EQ(t.w().count_of(9), 1);
    EXPECT_EQ(t.w().location_of(9), kCarried);
}

// The rule names object 12, kámen, the third entry. The first choice, nůž, has no rule and gets
// its own description after the stock words; the second gets the rule's text instead.
TEST(Examine, OffersWhatIsHereOrCarriedAndDescribesItWithoutARule)
{
    rules_test::World t("~3,12 T300;\n@300 A.;", 3);
    t.chooser.entry = 1;
    examine(t.game, t.chooser, t.display);
    EXPECT_EQ(t.said.lines, (Lines{"[pick " + spaced("Prozkoumej") + "] nůž | mapa | kámen | pero | lucerna",
                                   "[chose nůž]", kArrowLine + "Prozkoumal jsi nůž. Ostrý."}));
    t.said.lines.clear();
    t.chooser.entry = 3;
    examine(t.game, t.chooser, t.display);
    EXPECT_EQ(t.said.lines.back(), "A.");
}

struct GoCase {
    Direction direction;
    const char* notice;
    int x, y;
};

// A refused move must leave the room, the step count and the text's line counter as they were. A
// successful one counts one step, then gives the room's description, its exits and the entry
// rule's text, in that order.
TEST(Go, EachDirectionWithAnExitMovesAndWithoutOneOnlySaysSo)
{
    const std::vector<GoCase> cases = {
        {kNorth, "[box] Na sever se jít nedá!", 146, 77}, {kSouth, "[box] Na jih se jít nedá!", 181, 77},
        {kEast, "[box] Na východ se jít nedá!", 177, 77}, {kWest, "[box] Na západ se jít nedá!", 117, 77},
        {kUp, "[box] Nahoru se jít nedá!", 185, 53},      {kDown, "[box] Dolů se jít nedá!", 214, 53},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        rules_test::World closed("", 10);
        closed.events(kDismiss);
        const std::uint8_t lines_before = closed.game.text.line_counter;
        closed.pc.watch = true;
        go(closed.game, closed.screen, c.direction);  // the screen draws the box
        EXPECT_EQ(closed.said.lines, Lines{c.notice});
        EXPECT_TRUE(closed.pc.showed_box_at(c.x, c.y));
        EXPECT_EQ(closed.w().current_room, 10);
        EXPECT_EQ(closed.w().step_count, 0);
        EXPECT_EQ(closed.game.text.line_counter, lines_before);

        // Exits are listed north, south, east, west, up, down, and the directions count from 0 in
        // the same order. So kNorth leads to room 11 and kDown, which is 5, to room 16.
        const std::uint16_t to = static_cast<std::uint16_t>(11 + c.direction);
        // The new room's only exit is down, back to room 10, which keeps the exits line the same
        // for all six directions.
        rules_test::World open("%" + std::to_string(to) + " T300;\n@300 A.;", 10,
                               {{10, "011,012,013,014,015,016"}, {to, "000,000,000,000,000,010"}});
        go(open.game, open.display, c.direction);
        EXPECT_EQ(open.w().current_room, to);
        EXPECT_EQ(open.w().step_count, 1);
        EXPECT_EQ(open.w().room_view.text, 1000 + to);
        EXPECT_EQ(open.said.lines,
                  (Lines{"Pokoj " + std::to_string(to) + ".", kDotLine + "Můžeš jít pouze dolů.", "A."}));
    }
}

// The first move goes from 65534 to the largest 16-bit value; the second must not wrap it to 0,
// yet still takes the player back to room 10.
TEST(Go, TheStepCountStopsAt65535)
{
    rules_test::World t("", 10, {{10, "011,000,000,000,000,000"}, {11, "000,010,000,000,000,000"}});
    t.w().step_count = 65534;
    go(t.game, t.display, kNorth);
    EXPECT_EQ(t.w().step_count, 65535);
    go(t.game, t.display, kSouth);
    EXPECT_EQ(t.w().step_count, 65535);
    EXPECT_EQ(t.w().current_room, 10);
}

TEST(Go, TheDarkRoomIsBlackFromTheEastOrFromAboveWithoutTheLamp)
{
    using namespace picture_test;
    test_support::TempDir dir;
    std::vector<Bytes> records;
    // Picture p is made with the start value p + 1, so a pixel tells which room's picture is on
    // the screen: room 30 begins with 31.
    for (int p = 1; p <= 40; ++p)
        records.push_back(literal_pack(unpacked(sample_picture(138, 60, static_cast<std::uint8_t>(p + 1))), 0xFE));
    write_file(dir.path / "MARVODAT.FIL", picture_file(records));

    struct DarkCase {
        std::uint16_t from;
        Direction direction;
        bool lamp;
        bool dark;
    };
    const Exits ways = {{29, "000,000,000,030,000,000"},
                        {31, "000,000,000,000,000,030"},
                        {32, "000,000,000,000,030,000"},
                        {33, "000,000,030,000,000,000"}};
    // Going west from 29 enters from the east, and going down from 31 enters from above. The lamp
    // lights the first of these, and entering from below or from the west is lit even without it.
    for (const DarkCase& c : std::vector<DarkCase>{{29, kWest, false, true},
                                                   {31, kDown, false, true},
                                                   {29, kWest, true, false},
                                                   {32, kUp, false, false},
                                                   {33, kEast, false, false}}) {
        SCOPED_TRACE(c.from);
        rules_test::World t("", c.from, ways);
        t.pc.dir = dir.path;
        // The lamp is carried from the start, so the cases without it must put it elsewhere.
        if (!c.lamp) t.w().set_location(95, 1);
        // The room being left is drawn first, so the dark has to black out a picture that is
        // already there; a frame merely left alone would fail.
        show_room_picture(t.game, c.from);
        go(t.game, t.screen, c.direction);  // the screen draws the picture or the dark
        EXPECT_EQ(t.w().current_room, 30);
        EXPECT_EQ(t.pc.vga.pixel(kPictureX, kPictureY), c.dark ? 0 : 31);
        // The picture's last pixel, column 137 of row 59: 31 + 137 + 177 is 345, which is 89 in a
        // byte. Neither this nor the first pixel's 31 is 0, so a lit picture cannot pass for the
        // dark.
        EXPECT_EQ(t.pc.vga.pixel(146, 59), c.dark ? 0 : static_cast<std::uint8_t>(31 + 137 + 3 * 59));
        EXPECT_EQ(t.said.lines.front(), "Pokoj 30.");  // the description is there either way
    }
}

}  // namespace
