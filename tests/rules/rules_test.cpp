// The rule interpreter on small scripts: which rule matches, the condition flag, and every
// action letter.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "game/graphics/room_picture.h"
#include "game/rules/reports.h"
#include "game/rules/rules.h"
#include "game/script/rooms.h"
#include "tests/pictures/picture_files.h"
#include "tests/rules/rules_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace marvo;
using rules_test::kDotLine;
using Lines = std::vector<std::string>;

// One row of the table: a script, a starting state, one call of run_rules and what it must return,
// say and leave behind.
struct RuleCase {
    const char* name;
    const char* rules;
    std::uint16_t room;
    // Runs once the world is loaded, so it overrides the locations, counts and names read from the
    // script.
    std::function<void(marvo::World&)> before;  // may be empty
    // Entry rules name a room and no object, so the '%' rows just pass 1.
    std::uint16_t object;
    // '#' is use, '_' put down, '~' examine and '%' entering a room.
    char trigger;
    // What run_rules returns: whether a rule matched, which is not the same as whether something
    // was said.
    bool matches;
    Lines read;                        // the transcript of the call
    std::function<void(Game&)> after;  // further checks, may be empty
};

// Built once on first use and handed out by reference, so the suite's size and each test's index
// refer to the same table.
const std::vector<RuleCase>& rule_cases()
{
    // Rules are tried in script order and the first match wins; room 0 holds in any room. The
    // condition flag outlives its rule: in "%7&M4 T300; %7 T301" the klíč is not carried, so the
    // first chain turns the flag false, and the second rule, having no chain to set it again,
    // fails too. In "%7&N9&E4 T300; %7&E4 T301" N9 is false because the mapa is carried. Going on
    // to E4, which is true, would have let the first rule match; the second rule's own chain sets
    // the flag anew and B is read.
    static const std::vector<RuleCase> cases = {
        {"a rule for room 0 comes first and holds in room 3",
         "#0,5 T100;\n#3,5 T200;\n@100 Sto.;\n@200 Dvěstě.;",
         3,
         {},
         5,
         '#',
         true,
         {"Sto."},
         {}},
        {"a rule for room 3 matches there when it comes first",
         "#3,5 T200;\n#0,5 T100;\n@100 Sto.;\n@200 Dvěstě.;",
         3,
         {},
         5,
         '#',
         true,
         {"Dvěstě."},
         {}},
        {"another room's rule is passed over",
         "#4,5 T200;\n#3,5 T100;\n@100 Sto.;\n@200 Dvěstě.;",
         3,
         {},
         5,
         '#',
         true,
         {"Sto."},
         {}},
        {"another object's rule is passed over",
         "#3,4 T200;\n#3,5 T100;\n@100 Sto.;\n@200 Dvěstě.;",
         3,
         {},
         5,
         '#',
         true,
         {"Sto."},
         {}},
        {"a false chain keeps a later rule without conditions from matching",
         "%7&M4 T300;\n%7 T301;\n@300 A.;\n@301 B.;",
         7,
         {},
         1,
         '%',
         false,
         {},
         {}},
        {"a true chain matches and the later rule is not looked at",
         "%7&M4 T300;\n%7 T301;\n@300 A.;\n@301 B.;",
         7,
         [](marvo::World& w) { w.set_location(4, kCarried); },
         1,
         '%',
         true,
         {"A."},
         {}},
        {"the chain of another room's entry rule still sets the flag",
         "%8&M4 T300;\n%7 T301;\n@300 A.;\n@301 B.;",
         7,
         {},
         1,
         '%',
         false,
         {},
         {}},
        {"a chain of the room's rule for another object sets the flag",
         "#3,4&M4 T300;\n#3,5 T301;\n@300 A.;\n@301 B.;",
         3,
         {},
         5,
         '#',
         false,
         {},
         {}},
        {"a chain stops at its first false condition",
         "%7&N9&E4 T300;\n%7&E4 T301;\n@300 A.;\n@301 B.;",
         7,
         {},
         1,
         '%',
         true,
         {"B."},
         {}},
        {"W and E test for out of play",
         "%7&W4&E5 T300;\n@300 A.;",
         7,
         [](marvo::World& w) { w.set_location(4, kOutOfPlay); },
         1,
         '%',
         true,
         {"A."},
         {}},
        {"an unknown condition letter is never true",
         "%7&X4 T300;\n%7 T301;\n@300 A.;\n@301 B.;",
         7,
         {},
         1,
         '%',
         false,
         {},
         {}},
        {"a D's digits run up to the next letter",
         "#2,9 D150,3T500;\n@500 Pětset.;",
         2,
         {},
         9,
         '#',
         true,
         {"Pětset."},
         [](Game& g) { EXPECT_EQ(g.world.location_of(150), 3); }},
        {"object 95 tests no condition: its chain's E acts",
         "#2,95&E12 T10;\n@10 Deset.;",
         2,
         {},
         95,
         '#',
         true,
         {"Deset."},
         [](Game& g) { EXPECT_EQ(g.world.location_of(12), kOutOfPlay); }},
        {"object 95 evaluates no chain, so a false one before its rule does not stop it",
         "#2,4&M4 T1;\n#2,95 T10;\n@10 Deset.;",
         2,
         {},
         95,
         '#',
         true,
         {"Deset."},
         {}},
        {"an entry search that reaches the end matches nothing", "%8 T300;\n@300 A.;", 7, {}, 1, '%', false, {}, {}},
        {"E, D and lower-case letters act alike",
         "#0,9 e5 d4,65535 t300;\n@300 A.;",
         3,
         {},
         9,
         '#',
         true,
         {"A."},
         [](Game& g) {
             // In an action list E puts the object out of play, whereas in a chain it is a test.
             // Object 95 is the exception: for it even the chain's E acts.
             EXPECT_EQ(g.world.location_of(5), kOutOfPlay);
             // The 65535 given to D is the location that means carried, so D can also hand an
             // object to the player.
             EXPECT_EQ(g.world.location_of(4), kCarried);
         }},
        {"Z moves, shows the room and runs its entry rules",
         "#0,9 Z5;\n%5 T105;\n@105 Pět.;",
         3,
         {},
         9,
         '#',
         true,
         {"Pokoj 5.", "Pět."},
         [](Game& g) { EXPECT_EQ(g.world.current_room, 5); }},
        {"z works like Z",
         "#0,9 z5;\n%5 T105;\n@105 Pět.;",
         3,
         {},
         9,
         '#',
         true,
         {"Pokoj 5.", "Pět."},
         [](Game& g) { EXPECT_EQ(g.world.current_room, 5); }},
        {"Z names what lies in the room and the exits",
         "#0,9 Z3;",
         1,
         {},
         9,
         '#',
         true,
         {"Pokoj 3.", kDotLine + "Vidíš nůž, kámen a pero."},
         {}},
        {"a Z whose entry rules move again; the outer list goes on after it",
         "#0,9 Z5 T600;\n%5 T105 Z6;\n%6 T106;\n@105 Pět.;\n@106 Šest.;\n@600 Šestset.;",
         3,
         {},
         9,
         '#',
         true,
         {"Pokoj 5.", "Pět.", "Pokoj 6.", "Šest.", "Šestset."},
         [](Game& g) {
             // The Z inside room 5's entry rule is carried out before the outer list goes on, so
             // T600 is printed with the player already in room 6.
             EXPECT_EQ(g.world.current_room, 6);
             // Moves made by rules do not count as the player's steps.
             EXPECT_EQ(g.world.step_count, 0);
         }},
        {"C clears the window, K and S set the game's flags",
         "#0,9 T300 C K S;\n@300 A.;",
         3,
         {},
         9,
         '#',
         true,
         {"A."},
         [](Game& g) {
             EXPECT_TRUE(g.flags.game_over);
             EXPECT_TRUE(g.flags.end_of_game);
             EXPECT_EQ(g.text.line_counter, 1);
         }},
        {"I renews an object where the player is",
         "#0,9 I5;",
         7,
         [](marvo::World& w) {
             w.set_location(5, kOutOfPlay);
             w.set_count(5, 0);
             w.name[5] = "x";
             w.takeable[5] = 0;
         },
         9,
         '#',
         true,
         {},
         [](Game& g) {
             // The player's room, not the room 3 that the script entry gives the nůž.
             EXPECT_EQ(g.world.location_of(5), 7);
             // The entry "|5nůž+1" supplies the name, the count after the sign and, through the
             // plus, that the object can be taken.
             EXPECT_EQ(g.world.count_of(5), 1);
             EXPECT_EQ(g.world.name_of(5), rules_test::kam("nůž"));
             EXPECT_EQ(g.world.takeable_of(5), 1);
         }},
        {"J renews an object into the player's hands",
         "#0,9 J20;",
         7,
         [](marvo::World& w) {
             w.set_location(20, kOutOfPlay);
             w.set_count(20, 0);
             w.carry_only[20] = 0;
         },
         9,
         '#',
         true,
         {},
         [](Game& g) {
             // J ignores the entry's own room 3 as well, but gives the object to the player. The
             // count 2 and the carry-only mark come from "+2*".
             EXPECT_EQ(g.world.location_of(20), kCarried);
             EXPECT_EQ(g.world.count_of(20), 2);
             EXPECT_EQ(g.world.carry_only_of(20), 1);
         }},
        {"operands outside the tables change nothing",
         "#0,9 D0,5 D301,5 E400 O99,2,5 G0,3;",
         3,
         {},
         9,
         '#',
         true,
         {},
         [](Game& g) { EXPECT_EQ(g.world.location_of(300), 0); }},
        {"a put-down rule",
         "#0,9 T1;\n_3,9 D9,7;",
         3,
         {},
         9,
         '_',
         true,
         {},
         [](Game& g) { EXPECT_EQ(g.world.location_of(9), 7); }},
        {"an examine rule", "~3,9 T300;\n@300 A.;", 3, {}, 9, '~', true, {"A."}, {}},
        {"a comment hides a rule", "{#0,9 T300;}\n#0,9 T301;\n@300 A.;\n@301 B.;", 3, {}, 9, '#', true, {"B."}, {}},
        {"a put down with no rule says nothing", "#0,9 T1;", 3, {}, 9, '_', false, {}, {}},
    };
    return cases;
}

// The parameter is an index into rule_cases().
class RunRules : public ::testing::TestWithParam<std::size_t> {};

TEST_P(RunRules, Case)
{
    const RuleCase& c = rule_cases()[GetParam()];
    SCOPED_TRACE(c.name);
    rules_test::World t(c.rules, c.room);
    // Must follow the construction of the world, which sets the locations from the script and
    // would overwrite these changes.
    if (c.before) c.before(t.w());
    // Played through the text display, so no row needs keys or pictures.
    EXPECT_EQ(run_rules(t.game, t.display, c.object, c.trigger), c.matches);
    EXPECT_EQ(t.said.lines, c.read);
    if (c.after) c.after(t.game);
}

// The range ends before size(), so a row added to the table becomes a test by itself.
INSTANTIATE_TEST_SUITE_P(Table, RunRules, ::testing::Range<std::size_t>(0, rule_cases().size()));

TEST(RunRulesExits, OClosesAnExitInTheScriptAndTheExitsReportNoLongerOffersIt)
{
    // The operands of O are room, exit and target. Exits count from 1 in the order of the field,
    // so 2 is south, and target 0 closes it.
    rules_test::World t("#0,9 O14,2,0;", 14, {{14, "001,002,000,000,000,000"}});
    // The report before the rule shows that the south exit was there to be closed.
    report_exits(t.game, t.window);
    EXPECT_EQ(t.said.lines, Lines{kDotLine + "Můžeš jít na sever nebo na jih."});
    t.said.lines.clear();
    ASSERT_TRUE(run_rules(t.game, t.display, 9, '#'));
    // Reading starts at the cursor, so it goes back to the start first, as the fixture's enter()
    // does.
    t.game.script.cursor = kScriptStart;
    const RoomRecord r = read_room(t.game.script, 14, RoomStart::kFrom7600);
    // Read from the script anew, which shows that O changed the script itself and not just the
    // room view.
    EXPECT_EQ(r.exits, (std::array<std::uint16_t, 6>{1, 0, 0, 0, 0, 0}));
    report_exits(t.game, t.window);
    EXPECT_EQ(t.said.lines, Lines{kDotLine + "Můžeš jít pouze na sever."});
}

TEST(RunRulesExits, OOpensAnExitWithATwoDigitRoom)
{
    // Exit 6 is down and becomes 27. There is no exit 7, so the second O must leave the field as
    // it is. The player stands in room 3, so O also reaches rooms other than the current one.
    rules_test::World t("#0,9 O14,6,27 O14,7,5;", 3, {{14, "001,002,000,000,000,000"}});
    ASSERT_TRUE(run_rules(t.game, t.display, 9, '#'));
    t.game.script.cursor = kScriptStart;
    EXPECT_EQ(read_room(t.game.script, 14, RoomStart::kFrom7600).exits,
              (std::array<std::uint16_t, 6>{1, 2, 0, 0, 0, 27}));
}

// Every room k from 2 on sends the player on to k + 1 on entry; a rule moves them to 2.
std::string chain_of_moves(int last)
{
    // The room numbered last gets no entry rule, so the chain ends there: for 12 the final rule is
    // "%11 Z12".
    std::string s = "#0,9 Z2;\n";
    for (int k = 2; k < last; ++k) s += "%" + std::to_string(k) + " Z" + std::to_string(k + 1) + ";\n";
    return s;
}

TEST(RunRulesMoves, SixteenNestedMovesRunEntryRulesAndTheSeventeenthStops)
{
    // Move n leads to room n + 1, so the sixteenth reaches 17, whose entry rule makes the
    // seventeenth, to 18. Had the entry rules of 18 run, "%18 Z19" would have come first and taken
    // the player on to 19.
    rules_test::World t(chain_of_moves(40) + "%18 T300;\n@300 A.;", 3);
    ASSERT_TRUE(run_rules(t.game, t.display, 9, '#'));
    EXPECT_EQ(t.game.world.current_room, 18);
    EXPECT_EQ(t.said.lines.back(), "Pokoj 18.");
    // Every nested move has given its level back, so the next run starts with the full depth.
    EXPECT_EQ(t.game.rules.move_depth, 0u);
}

TEST(RunRulesMoves, AShorterChainIsFollowedToItsEnd)
{
    // Eleven moves, to rooms 2 to 12, stay below the sixteen allowed.
    rules_test::World t(chain_of_moves(12), 3);
    ASSERT_TRUE(run_rules(t.game, t.display, 9, '#'));
    EXPECT_EQ(t.game.world.current_room, 12);
}

TEST(RunRulesMoves, TwoRoomsThatSendThePlayerToEachOtherEnd)
{
    // Odd moves lead to room 5 and even ones to 6, so where the player ends tells which move was
    // the last.
    rules_test::World t("#0,9 Z5;\n%5 Z6;\n%6 Z5;", 3);
    ASSERT_TRUE(run_rules(t.game, t.display, 9, '#'));
    EXPECT_EQ(t.game.world.current_room, 5);  // the seventeenth move, to 5, runs no entry rules
    EXPECT_EQ(t.game.rules.move_depth, 0u);
}

TEST(RunRulesMoves, EntryRulesThatBranchOutEndSoon)
{
    // Without a bound on the moves inside one move this would be 2^16 moves and more.
    rules_test::World t("#0,9 Z2 T300;\n%2 Z3 Z4;\n%3 Z2 Z4;\n%4 Z2 Z3;\n@300 A.;", 3);
    ASSERT_TRUE(run_rules(t.game, t.display, 9, '#'));
    EXPECT_LT(t.said.lines.size(), 200u);
    // The bound cuts off nested moves but not the rule that began them: its T300 still follows the
    // Z2.
    EXPECT_EQ(t.said.lines.back(), "A.");
    EXPECT_FALSE(t.game.rules.entry_rules_stopped);
}

TEST(RunRulesMoves, ARuleThatMovesOverAndOverStopsMovingAndTheNextRuleMovesAgain)
{
    // Two hundred moves into rooms that send the player back and forth: each would begin a
    // circle of its own, tens of thousands of moves in all, without a bound on the whole run.
    std::string use = "#0,9 ";
    // The moves are written without spaces, as an operand's digits end at the next letter.
    for (int i = 0; i < 200; ++i) use += "Z2";
    rules_test::World t(use + " T300;\n#0,4 Z5;\n%2 Z3 Z3;\n%3 Z2 Z2;\n%5 T301;\n@300 A.;\n@301 B.;", 3);
    ASSERT_TRUE(run_rules(t.game, t.display, 9, '#'));
    // Each move prints its room's text, "Pokoj k.", so counting those lines counts the moves.
    const auto moves = std::count_if(t.said.lines.begin(), t.said.lines.end(),
                                     [](const std::string& l) { return l.rfind("Pokoj ", 0) == 0; });
    // The rule's own 200 moves must all happen, and some entry rules have to add moves of their
    // own.
    EXPECT_GT(moves, 200);
    // The bound over the whole run, entry rules included.
    EXPECT_LE(moves, 256);
    EXPECT_EQ(t.said.lines.back(), "A.");  // the rule's actions after the moves still run
    // The next rule run has its moves and entry rules again.
    t.w().set_location(4, kCarried);
    ASSERT_TRUE(run_rules(t.game, t.display, 4, '#'));
    // The move alone would not show that entry rules are back; the "B." checked next comes from
    // room 5's entry rule.
    EXPECT_EQ(t.game.world.current_room, 5);
    EXPECT_EQ(t.said.lines.back(), "B.");
}

TEST(RunRulesPicture, GShowsTheNewPictureAtOnce)
{
    using namespace picture_test;
    test_support::TempDir dir;
    // Three pictures that differ in their base colour. The pixel at the picture's corner tells
    // them apart: 10 for picture 1, 60 for 2 and 110 for 3.
    std::vector<Bytes> records;
    for (std::uint8_t base : {std::uint8_t{10}, std::uint8_t{60}, std::uint8_t{110}})
        records.push_back(literal_pack(unpacked(sample_picture(20, 10, base)), 0xFE));
    write_file(dir.path / "MARVODAT.FIL", picture_file(records));

    rules_test::World t("#0,9 G3,2;\n#0,4 G7,1;", 3);
    // The directory has to be set before the first picture is shown, since the pictures are read
    // from the file there.
    t.pc.dir = dir.path;
    show_room_picture(t.game, 3);
    // Room 3 starts with picture 3, as the fixture gives room k picture k.
    EXPECT_EQ(t.pc.vga.pixel(kPictureX, kPictureY), 110);
    ASSERT_TRUE(run_rules(t.game, t.screen, 9, '#'));  // the screen draws the picture
    EXPECT_EQ(t.game.world.picture_of(3), 2);
    EXPECT_EQ(t.pc.vga.pixel(kPictureX, kPictureY), 60);
    // Another room's picture changes its table entry; the screen keeps this room's.
    t.w().set_location(4, kCarried);
    ASSERT_TRUE(run_rules(t.game, t.screen, 4, '#'));
    // Picture 1 would show as 10, so the 60 below means that the change to room 7 left the screen
    // alone.
    EXPECT_EQ(t.game.world.picture_of(7), 1);
    EXPECT_EQ(t.pc.vga.pixel(kPictureX, kPictureY), 60);
}

TEST(RunRulesWait, RWaitsForAKeyAndLeavesItForTheGame)
{
    rules_test::World t("#0,9 T300 R T301;\n@300 A.;\n@301 B.;", 3);
    // The key comes only after a delay, so R finds none at first and has to wait.
    t.events("wait 100\nkey x\n");
    ASSERT_TRUE(run_rules(t.game, t.screen, 9, '#'));  // the screen's wait
    EXPECT_EQ(t.said.lines, (Lines{"A.", "B."}));
    // R looks for the key without taking it out; the game's next read still gets the x.
    EXPECT_TRUE(t.pc.key_waiting());
    EXPECT_EQ(t.pc.read_key(), 'x');
}

TEST(RunRulesStock, AnUnmatchedUseGivesEachOfTheNineRepliesAndMatchesNothing)
{
    // Each reply text holds its own number, so a transcript line tells which one was picked.
    std::string texts;
    for (int n : {9942, 9943, 9944, 9945, 9946, 9947, 9948, 9949, 9999})
        texts += "@" + std::to_string(n) + " R" + std::to_string(n) + ";\n";
    rules_test::World t(texts, 3);
    std::set<std::string> seen;
    // The reply varies from call to call. If the nine are about equally likely, 300 calls leave
    // practically no chance that one is missed.
    for (int i = 0; i < 300; ++i) {
        t.said.lines.clear();
        // False although a reply is printed: the stock reply does not count as a match.
        EXPECT_FALSE(run_rules(t.game, t.display, 5, '#'));
        ASSERT_EQ(t.said.lines.size(), 1u);
        seen.insert(t.said.lines[0]);
    }
    // Comparing whole sets also rules out any reply besides the nine.
    EXPECT_EQ(seen,
              (std::set<std::string>{"R9942", "R9943", "R9944", "R9945", "R9946", "R9947", "R9948", "R9949", "R9999"}));
}

TEST(RunRulesStock, AnUnmatchedExamineDescribesTheObjectByThePickedName)
{
    // The only examine rule is for object 4, so examining 5 falls through to the stock sentence.
    rules_test::World t("~3,4 T1;", 3);
    t.game.rules.candidate_count = 1;
    // The candidate list counts from 1, and picker_choice 1 points at this entry. The name differs
    // from the script's "nůž" on purpose: the sentence must use the picked name, while "Ostrý."
    // comes from the entry of object 5.
    t.game.rules.candidate_names[1] = rules_test::kam("nožík");
    t.game.rules.picker_choice = 1;
    EXPECT_FALSE(run_rules(t.game, t.display, 5, '~'));
    EXPECT_EQ(t.said.lines, Lines{rules_test::kArrowLine + "Prozkoumal jsi nožík. Ostrý."});
}

TEST(RunRulesStock, AnEmptyDescriptionLeavesTheSentenceOpen)
{
    // Nothing stands between the two semicolons, so the description is empty.
    rules_test::World t("|30drát+1;;3\n", 3);
    t.w().name[30] = rules_test::kam("drát");
    EXPECT_FALSE(run_rules(t.game, t.display, 30, '~'));
    // The space that would precede the description stays at the end of the line.
    EXPECT_EQ(t.said.lines, Lines{rules_test::kArrowLine + "Prozkoumal jsi drát. "});
}

}  // namespace
