// The reports about the room and the player: their pieces and how the names and the
// directions are joined.
#include <gtest/gtest.h>

#include "game/rules/reports.h"
#include "tests/rules/rules_fixture.h"

namespace {

using namespace marvo;
using rules_test::kArrowLine;
using rules_test::kDotLine;
using Lines = std::vector<std::string>;

// The field holds the six room numbers as the script writes them: north, south, east, west, up,
// down. An empty list of lines means that nothing is said.
struct ExitsCase {
    const char* field;
    Lines read;
};

// A single exit is introduced by "pouze"; with more, commas join them and "nebo" stands before the
// last. For "001,000,003,000,000,005" that gives north, east "nebo" down. The last case wraps to
// two lines, so its line counter ends at 1 + 2 + 1 = 4.
TEST(ReportExits, JoinsTheDirectionsInTheirFixedOrder)
{
    // Zeros and blanks both serve as padding: "  4" reads as room 4 just as "004" does.
    const std::vector<ExitsCase> cases = {
        {"000,000,000,000,000,000", {}},
        {"003,000,000,000,000,000", {kDotLine + "Můžeš jít pouze na sever."}},
        {"000,000,000,000,000,009", {kDotLine + "Můžeš jít pouze dolů."}},
        {"000,000,000,000,  4,  9", {kDotLine + "Můžeš jít nahoru nebo dolů."}},
        {"000,  2,003,000,000,000", {kDotLine + "Můžeš jít na jih nebo na východ."}},
        {"001,000,003,000,000,005", {kDotLine + "Můžeš jít na sever, na východ nebo dolů."}},
        {"000,002,003,004,005,000", {kDotLine + "Můžeš jít na jih, na východ, na západ nebo nahoru."}},
        {"001,002,003,004,005,006",
         // A composed line wraps at its last space before 302 pixels.
         {kDotLine + "Můžeš jít na sever, na jih, na východ, na západ,", "nahoru nebo dolů."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        rules_test::World t("", 7, {{7, c.field}});
        report_exits(t.game, t.window);
        EXPECT_EQ(t.said.lines, c.read);
        // One empty line follows, also when no exit was named.
        EXPECT_EQ(t.game.text.line_counter, 1 + c.read.size() + 1);
    }
}

TEST(ReportExits, ReadsTheRoomAgainIntoTheRoomView)
{
    rules_test::World t("", 7, {{7, "003,000,000,000,000,000"}});
    // The fixture has already filled the room view on entering. Emptying it means that the values
    // checked below can only come from the report.
    t.w().room_view = {};
    report_exits(t.game, t.window);
    // The fixture gives room k the text 1000 + k, so room 7 has 1007.
    EXPECT_EQ(t.w().room_view.text, 1007);
    EXPECT_EQ(t.w().room_view.exits[kNorth], 3);
}

struct ObjectsCase {
    const char* name;
    std::vector<std::uint16_t> objects;  // put in the report's place, in this order of numbers
    Lines visible;
    Lines inventory;
};

// With no objects the visible report stays silent, while the inventory has a sentence of its own.
// Each case runs twice, with the objects lying in room 8 and then carried.
TEST(ReportVisibleAndInventory, NameNoneOneTwoOrMoreObjects)
{
    const std::vector<ObjectsCase> cases = {
        {"none", {}, {}, {kArrowLine + "Nemáš u sebe vůbec nic!"}},
        {"one", {12}, {kDotLine + "Vidíš kámen."}, {kArrowLine + "Máš u sebe pouze kámen."}},
        {"two", {4, 12}, {kDotLine + "Vidíš klíč a kámen."}, {kArrowLine + "Máš u sebe klíč a kámen."}},
        {"three", {4, 5, 12}, {kDotLine + "Vidíš klíč, nůž a kámen."}, {kArrowLine + "Máš u sebe klíč, nůž a kámen."}},
        {"four",
         {4, 5, 12, 95},
         {kDotLine + "Vidíš klíč, nůž, kámen a lucerna."},
         {kArrowLine + "Máš u sebe klíč, nůž, kámen a lucerna."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool inventory : {false, true}) {
            rules_test::World t("", 8);
            // Everything elsewhere first; an object with count 0 is never named.
            for (std::uint16_t n = 1; n <= kObjectCount; ++n) t.w().set_location(n, 1);
            // The pero is put where the report looks but with count 0, so a report that went by
            // location alone would name it in every case.
            t.w().set_location(20, inventory ? kCarried : 8);
            t.w().set_count(20, 0);
            for (std::uint16_t n : c.objects) t.w().set_location(n, inventory ? kCarried : 8);
            if (inventory)
                report_inventory(t.game, t.window);
            else
                report_visible(t.game, t.window);
            EXPECT_EQ(t.said.lines, inventory ? c.inventory : c.visible);
        }
    }
}

TEST(ReportVisible, NamesAnObjectThatCannotBeTaken)
{
    rules_test::World t("", 3);
    // Room 3 starts with objects 5, 12 and 20. Moving two away leaves only the kámen, whose script
    // entry has "-1" where the others have a plus.
    t.w().set_location(5, 1);
    t.w().set_location(20, 1);
    report_visible(t.game, t.window);
    EXPECT_EQ(t.said.lines, Lines{kDotLine + "Vidíš kámen."});  // kámen is not takeable
}

TEST(ReportSteps, SaysTheCountInDecimal)
{
    // 65535 is the largest value the counter holds; it must be printed unsigned.
    for (std::uint16_t steps : {std::uint16_t{0}, std::uint16_t{7}, std::uint16_t{65535}}) {
        rules_test::World t("", 1);
        t.w().step_count = steps;
        report_steps(t.game, t.window);
        EXPECT_EQ(t.said.lines,
                  Lines{kArrowLine + "Celkový počet tvých kroků je " + std::to_string(steps) + ", tomu teda věř!"});
    }
}

TEST(DescribeRoom, PrintsTheRoomsTextWhatLiesThereAndTheWaysOut)
{
    // Objects 5, 12 and 20 lie in room 3 from the start and are named in order of number. The
    // room's text comes first, then the objects, then the exits.
    rules_test::World t("", 3, {{3, "000,000,000,000,004,000"}});
    describe_room(t.game);
    EXPECT_EQ(t.said.lines,
              (Lines{"Pokoj 3.", kDotLine + "Vidíš nůž, kámen a pero.", kDotLine + "Můžeš jít pouze nahoru."}));
}

}  // namespace
