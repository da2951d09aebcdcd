// The rule reader: each rule's header, condition links and actions as the interpreter
// reads them, and where their numbers stand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_fixture.h"
#include "tools/script/rule_reader.h"

namespace marvo {
namespace {

using script_test::GameWithScript;

// "#4,2&M5 | T12 D3,4": trigger, room, object, the links as written, the actions performed.
std::string describe(const ScriptRule& r)
{
    // The trigger and letters are stored as character codes; without the casts to char they would
    // not join the string as letters.
    std::string s =
        std::string(1, static_cast<char>(r.trigger)) + std::to_string(r.room) + "," + std::to_string(r.object);
    for (const RuleCondition& c : r.conditions)
        s += "&" + std::string(1, static_cast<char>(c.letter)) + std::to_string(c.number.kept);
    s += " |";
    for (const RuleAction& a : r.actions) {
        s += " " + std::string(1, static_cast<char>(a.letter));
        // An action without operands adds its letter alone, as in "R C"; the comma goes before the
        // second and later operands.
        for (int k = 0; k < a.count; ++k) s += (k ? "," : "") + std::to_string(a.operand(k));
    }
    return s;
}

// The expected rules are in the form that describe gives, in script order.
struct ReadCase {
    const char* what;
    const char* script;
    std::vector<std::string> rules;
};

// Most scripts begin with a space because the search does not test the first character for a
// trigger. T70000 becomes 70000 - 65536 = 4464. In "D;5" the first operand finds no digit and
// reads as 0, then the second steps past the semicolon to 5.
const ReadCase kReadCases[] = {
    {"a use rule: its conditions, then its actions", " #4,2&M5&N99 T12 D3,4;", {"#4,2&M5&N99 | T12 D3,4"}},
    {"letters act in either case", " ~0,7&E120 t5 r c;", {"~0,7&E120 | T5 R C"}},
    {"an entry rule writes no object: it is object 1's", " %7&W120 Z8;", {"%7,1&W120 | Z8"}},
    {"objects 91..98 test no conditions: their chain runs as actions", " #4,93&E5 T1;", {"#4,93&E5 | E5 T1"}},
    {"a letter that is no condition ends the chain", " #1,2&X5 T3;", {"#1,2&X5 | T3"}},
    {"a number keeps its low 16 bits", " _3,4 T70000 O1,2,3;", {"_3,4 | T4464 O1,2,3"}},
    {"a missing operand reads as 0 and the next is read past the ';'", " #1,2 D;5 T1;", {"#1,2 | D0,5"}},
    {"a rule in a comment is no rule", " {#1,2 T3;} #1,3 T4;", {"#1,3 | T4"}},
    {"the search goes on after the chain: a trigger among the actions starts a rule",
     " #1,2 T3#9,4 T5;",
     {"#1,2 | T3 T5", "#9,4 | T5"}},
    {"the search starts after the first character", "#1,2 T3; #1,4 T5;", {"#1,4 | T5"}},
    {"records are no rules", " @5 Text;\n$1 T5 S000000 O1;\n|1 lano+1;Lano.;0\n%0 C;", {"%0,1 | C"}},
};

TEST(RuleReader, ReadsEachRuleAsTheInterpreterDoes)
{
    for (const ReadCase& c : kReadCases) {
        GameWithScript at(c.script);
        std::vector<std::string> got;
        for (const ScriptRule& r : read_rules(at.script())) got.push_back(describe(r));
        // Comparing whole vectors also catches a rule too many, a rule missing or a wrong order.
        EXPECT_EQ(got, c.rules) << c.what;
    }
}

TEST(RuleReader, GivesThePlacesOfTheNumbersAndWhereTheChainEnds)
{
    // Buffer index 2 holds the first character, the space.
    GameWithScript at(" #12,345&M7&Q8 T123456;");
    const auto rules = read_rules(at.script());
    ASSERT_EQ(rules.size(), 1u);
    const ScriptRule& r = rules[0];
    // Positions are buffer indices, and the end of a number is one past its last digit: the # is
    // at 3, the room's 12 at 4 and 5, the comma at 6, the object's 345 at 7 to 9.
    EXPECT_EQ(r.marker, 3u);
    EXPECT_EQ(r.room_digits.start, 4u);
    EXPECT_EQ(r.room_digits.end, 6u);
    EXPECT_EQ(r.object_digits.start, 7u);
    EXPECT_EQ(r.object_digits.end, 10u);
    EXPECT_EQ(r.header_end, 10u);
    // The Q link is listed as a condition too, although the chain stops there. Each position is
    // that of the & in front: 10 for M7 and 13 for Q8.
    ASSERT_EQ(r.conditions.size(), 2u);
    EXPECT_EQ(r.conditions[1].pos, 13u);
    EXPECT_EQ(r.chain_end, 14u) << "on the Q, which is never true";
    EXPECT_EQ(r.links_end, 16u);
    ASSERT_EQ(r.actions.size(), 1u);
    const ScriptNumber& n = r.actions[0].operands[0];
    EXPECT_EQ(n.start, 18u);
    EXPECT_EQ(n.end, 24u);
    // The value is capped at 100000, while kept is what remains in 16 bits: 123456 - 65536 =
    // 57920. From kept alone an oversized number could pass for a valid one.
    EXPECT_EQ(n.value, 100000u) << "too big stays too big";
    EXPECT_EQ(n.kept, static_cast<std::uint16_t>(123456 & 0xFFFF));
}

TEST(RuleReader, TheLastByteOfTheTextIsNeverADigit)
{
    // Nine characters give length 10, and index 10 holds the 4. The number starts at index 9, so
    // it is 3 and ends on the 4 without taking it in.
    GameWithScript at(" #1,2 T34");
    const ScriptNumber n = number_at(at.script(), 9);
    EXPECT_EQ(n.start, 9u);
    EXPECT_EQ(n.end, 10u);
    EXPECT_EQ(n.kept, 3);
}

}  // namespace
}  // namespace marvo
