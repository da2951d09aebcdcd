// The authors' checker: a script with every kind of record and action passes; broken
// scripts fail with the place and the reason.
#include <gtest/gtest.h>

#include <filesystem>

#include "script_fixture.h"
#include "tests/support/read_text.h"
#include "tools/script/checker.h"

namespace marvo {
namespace {

// EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
// that returns a string. With a missing file the test is marked failed and still goes on to the
// read.
std::string fixture(const std::string& name)
{
    const std::filesystem::path path = std::filesystem::path(MARVO_SCRIPT_FIXTURES) / name;
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << name;
    return test_support::read_text(path);
}

// Changes the first occurrence only, so the pattern must be long enough to hit the intended
// record: a bare "T4" could match somewhere earlier. A pattern that is not found fails the test;
// otherwise an edit of the fixture could leave a case checking the unbroken script.
std::string replaced(std::string s, const std::string& from, const std::string& to)
{
    const auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

// Attached to the assertions so that a failure shows the whole list of diagnostics, not just the
// one field that differed.
std::string listing(const std::vector<Diagnostic>& ds)
{
    std::string s;
    for (const auto& d : ds) s += format_diagnostic("f", d) + "\n";
    return s;
}

// The ground the broken cases stand on: the unchanged script gives no diagnostics, not even a
// warning, so whatever a broken case reports comes from its one replacement.
TEST(ScriptChecker, AScriptWithEveryRecordAndActionPasses)
{
    const auto ds = check_script(fixture("complete.txt"));
    EXPECT_TRUE(ds.empty()) << listing(ds);
}

// Lines and columns count from 1. Columns count characters, not UTF-8 bytes: in "|3 brána;" the
// semicolon is at column 9, though the á before it takes two bytes.
struct Expected {
    std::size_t line, column;
    Severity severity;
    const char* says;  // a part of the message
};

// One edit of the complete script and the full list of what the checker must then say. The list
// has to be complete and in the checker's order, by line and then by column; a follow-up error
// left out of it fails the case just as a wrong one does.
struct BrokenCase {
    const char* name;
    const char* from;  // in the complete script
    // A std::string, unlike the pattern, because some replacements are built by repeated().
    std::string to;
    std::vector<Expected> expected;
};

// Used to pass a length limit by a known amount: "ab " 667 times is 2001 characters, two over the
// 1999 a text may have.
std::string repeated(const std::string& s, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

constexpr auto E = Severity::kError;
constexpr auto W = Severity::kWarning;

// One edit may bring follow-up errors: with room 3 renumbered to 5, an object, an exit, an action
// and three rules lose their room, and records 5 and 4 are both out of order, eight in all. The
// place is where the trouble shows, not always where the record starts: text 12 without its
// semicolon is reported at 9:1, where the next record opens. An object name counts from the space
// after the number, so 25 visible characters and that space make 26. Adding or removing a line in
// the fixture shifts the expected lines below it.
const BrokenCase kBroken[] = {
    {"first character", "{ Zkušební", "X{ Zkušební", {{1, 1, E, "must begin with a comment, a space or a line break"}}},
    {"stray closing brace", "@10 Odemkl", "} @10 Odemkl", {{6, 1, E, "'}' without its '{'"}}},
    {"comment left open", "T13 K;", "T13 K; {", {{124, 20, E, "comment left open"}}},
    {"reserved in text",
     "Nic se nestalo.",
     "Nic se @ nestalo.",
     {{8, 12, E, "'@' opens text records and cannot stand inside text record 12"}}},
    {"percent in text", "Nic se nestalo.", "Nic 50 % nestalo.", {{8, 12, E, "'%' opens rules"}}},
    {"text without its end",
     "@12 Nic se nestalo.;",
     "@12 Nic se nestalo.",
     {{9, 1, E, "text record 12 has no ending ';'"}}},
    {"semicolon as separator", "@12 Nic", "@12;Nic", {{8, 4, E, "the ';' right after the number is stepped over"}}},
    {"letter as separator", "@12 Nic", "@12Nic", {{8, 4, E, "'N' would be lost"}}},
    {"text number twice",
     "@13 Chlap",
     "@12 Chlap",
     {{9, 1, W, "text record 12 again: lookup_text finds the first one, at 8:1"},
      {124, 13, E, "the action 'T': there is no text record 13"}}},
    {"word wider than the window",
     "Nic se nestalo.",
     "Nic WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW nestalo.",
     {{8, 9, E, "is 313 pixels wide; the message window wraps at 299"}}},
    {"text too long", "Nic se nestalo.", repeated("ab ", 667), {{8, 1, E, "2001 characters; at most 1999"}}},
    {"no Kamenický code",
     "Nic se nestalo.",
     "Nic € nestalo.",
     {{8, 9, E, "'€' (U+20AC) has no code in the Kamenický code page"}}},
    {"room out of order",
     "$3 T3",
     "$5 T3",
     {{22, 31, E, "object 2: location 3 is not a room"},
      {115, 25, E, "the up exit of room 2: there is no room 3"},
      {116, 2, E, "room record 5 out of order"},
      {117, 2, E, "room record 4 out of order"},
      {118, 10, E, "the action 'G': there is no room 3"},
      {120, 2, E, "the room of rule '~': there is no room 3"},
      {121, 2, E, "the room of rule '_': there is no room 3"},
      {122, 2, E, "the room of rule '%': there is no room 3"}}},
    {"room text missing", "$3 T3", "$3 T33", {{116, 5, E, "room 3: there is no text record 33"}}},
    {"S straight after the text number",
     "$4 T4 S",
     "$4 T4S",
     {{117, 6, E, "the field letter S straight after the text number is stepped over"}}},
    {"T straight after the room number",
     "$4 T4",
     "$4T4",
     {{117, 3, E, "the field letter T straight after the number is stepped over"}}},
    {"T missing",
     "$4 T4 S",
     "$4 S",
     {{117, 3, E, "room record 4 has no T field before the next record (the reader would take the one at 118:6)"}}},
    {"another field letter", "$4 T4 S", "$4 Sklep T4 S", {{117, 4, E, "room record 4: another 'S' among its fields"}}},
    {"exit not a number",
     "$4 T4 S 000,000,000",
     "$4 T4 S 000,000,0 0",
     {{117, 17, E, "the east exit '0 0' is not a right-aligned"}}},
    {"exit comma", "$4 T4 S 000,000,000", "$4 T4 S 000;000,000", {{117, 12, E, "',' expected after the north exit"}}},
    {"exit to no room",
     "$4 T4 S 000,000,000",
     "$4 T4 S 000,000,009",
     {{117, 17, E, "the east exit of room 4: there is no room 9"}}},
    {"no O field", "O4 sklep", "sklep", {{117, 3, E, "room record 4 has no O field before the next record"}}},
    {"room before 7600",
     "@9999 Nevím jak.;",
     "@9999 Nevím jak.;\n$9 T1 S 000,000,000,000,000,000 O1",
     {{21, 1, E, "room record 9 is at byte 526; room records must come after byte 7600"}}},
    {"more than 155 rooms",
     "$4 T4 S 000,000,000,000,002,000  O4 sklep",
     "$4 T4 S 000,000,000,000,002,000  O4 sklep\n$156 T4 S 000,000,000,000,000,000 O1",
     {{118, 2, E, "room record 156 out of order"}, {118, 2, E, "there are at most 155 rooms"}}},
    {"objects not ascending",
     "|3 brána",
     "|5 brána",
     {{23, 2, E, "object 5 after object 2: the objects between are missing"},
      {24, 2, E, "object 4 after object 5: object records must come in ascending order"}}},
    {"object name too long",
     "|3 brána-1",
     "|3 velmi dlouhá kovaná brána-1",
     {{23, 3, E, "has 26 characters; at most 20"}}},
    {"object without a sign", "|3 brána-1;", "|3 brána;", {{23, 9, E, "must end with '+' (it can be taken) or '-'"}}},
    {"object name with a dash", "|3 brána-1", "|3 zadní-brána-1", {{23, 9, E, "a name cannot hold '+', '-' or ';'"}}},
    {"object count without its semicolon",
     "|3 brána-1;",
     "|3 brána-1 ;",
     {{23, 11, E, "';' expected right after the count"}}},
    {"empty description",
     "|4 sejf-0;Těžký sejf ve zdi.;",
     "|4 sejf-0;;",
     {{24, 11, E, "the description of object 4 is empty"}}},
    {"description stretch wider than the window",
     "Těžký sejf ve zdi.",
     "Těžký WWWWWWWWWWWWWWWWWWWW,WWWWWWWWWWWWWWWWWWWW,WWWWW sejf.",
     {{24, 17, E, "is 326 pixels wide; the message window wraps at 302"}}},
    {"object location",
     "Kovaná brána.;1",
     "Kovaná brána.;7",
     {{23, 26, E, "location 7 is not a room, 0, 65535 or 65000"}}},
    {"text right after a number",
     "@12 Nic se nestalo.;",
     "@1@12 Nic se nestalo.;",
     {{8, 1, W, "text record 1 again: lookup_text finds the first one, at 2:1"},
      {8, 3, E, "'@' opens text records and cannot stand inside a text"},
      {8, 3, E, "lookup_text does not see this text record 12: it finds nothing"}}},
    {"object right after a location",
     "Kovaná brána.;1\n|4",
     "Kovaná brána.;1|4",
     {{23, 27, E, "load_objects does not reach this object record 4"}}},
    {"rule room", "#4,2 t12;", "#7,2 t12;", {{119, 2, E, "the room of rule '#': there is no room 7"}}},
    {"rule object", "#4,2 t12;", "#4,99 t12;", {{119, 4, E, "object 99 is outside 1…98"}}},
    {"condition letter", "#1,1&M1", "#1,1&X1", {{123, 6, E, "the condition X is never true"}}},
    {"condition state", "#1,1&M1", "#1,1&M301", {{123, 7, E, "state 301 is outside 1…300"}}},
    {"action right after the header",
     "#4,2 t12;",
     "#4,2t12;",
     {{119, 5, E, "'t' right after the header is stepped over"}, {119, 6, W, "the number 12 belongs to no action"}}},
    {"semicolon right after the header",
     "#4,2 t12;",
     "#4,2;",
     {{119, 5, E, "the ';' right after the header is stepped over"}}},
    {"not an action", "#4,2 t12;", "#4,2 t12 X;", {{119, 10, E, "'X' is not an action"}}},
    {"operand missing", "D150,1;", "D150;", {{123, 24, E, "the action 'D' needs 2 operands; operand 2 is missing"}}},
    {"space before an operand",
     "D150,1;",
     "D150, 1;",
     {{123, 25, E, "operand 2 of the action 'D' is missing"}, {123, 26, W, "the number 1 belongs to no action"}}},
    {"direction", "O1,1,2", "O1,7,2", {{123, 13, E, "direction 7 is not 1…6"}}},
    {"state out of range", "D150,1;", "D301,1;", {{123, 20, E, "the action 'D': state 301 is outside 1…300"}}},
    {"object put nowhere", "D150,1;", "D2,9;", {{123, 20, E, "location 9 is not a room"}}},
    {"revived object missing", "J2;", "J5;", {{120, 10, E, "the action 'J': there is no object record 5"}}},
    {"text of an action", "t12", "t120", {{119, 6, E, "the action 'T': there is no text record 120"}}},
    {"conditions on object 95",
     "#4,2 t12;",
     "#4,95&E1 t12;",
     {{119, 1, E, "conditions on object 95 are never evaluated"}, {119, 4, W, "there is no object record 95"}}},
    {"rule shadowed by a condition",
     "#4,2 t12;",
     "#4,2&M1 t12;\n#4,3 T11;",
     {{120, 1, W, "comes after the conditional rule at 119:1"}}},
    {"moves in a cycle",
     "%3 T14 Z2 S;",
     "%3 T14 Z2 S;\n%2 Z3;",
     {{122, 8, E, "the move to room 2 runs entry rules that lead back without end: 3 → 2 → 3"},
      {123, 4, E, "the move to room 3 runs entry rules that lead back without end: 2 → 3 → 2"}}},
    {"entry rule of every room moving", "%3 T14 Z2 S;", "%0 T14 Z2 S;", {{122, 8, E, "lead back without end: 2 → 2"}}},
    {"rule without its end", "%4&N2&E1&W4 T13 K;", "%4&N2&E1&W4 T13 K", {{124, 1, E, "rule '%' has no ending ';'"}}},
    {"stock text missing", "@9997 Konec hry.;", "", {{1, 1, E, "stock text 9997 is missing"}}},
};

// Adds nothing to the gtest base; it is there to give the table its own suite name.
class BrokenScript : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenScript, FailsAtThePlaceWithTheReason)
{
    const BrokenCase& c = GetParam();
    // The fixture is read anew for each case, so no edit carries over to another.
    const auto ds = check_script(replaced(fixture("complete.txt"), c.from, c.to));
    // Must stop the test on a mismatch: the loop below indexes both lists with the same i, and a
    // shorter expected list would be read past its end.
    ASSERT_EQ(ds.size(), c.expected.size()) << listing(ds);
    for (std::size_t i = 0; i < ds.size(); ++i) {
        EXPECT_EQ(ds[i].line, c.expected[i].line) << listing(ds);
        EXPECT_EQ(ds[i].column, c.expected[i].column) << listing(ds);
        EXPECT_EQ(ds[i].severity, c.expected[i].severity) << listing(ds);
        // Only a part of the message is compared, so the wording around it can change without
        // touching the table.
        EXPECT_NE(ds[i].message.find(c.expected[i].says), std::string::npos) << listing(ds);
    }
    // Warnings alone must not count as errors. The case "rule shadowed by a condition" expects a
    // single warning, so has_errors has to return false there; a case that mixes both kinds has to
    // give true.
    EXPECT_EQ(has_errors(ds),
              std::any_of(c.expected.begin(), c.expected.end(), [](const Expected& e) { return e.severity == E; }));
}

// gtest takes only letters, digits and underscores in these names, so the readable ones are
// converted. Two case names that differ only in punctuation would become equal here, and gtest
// refuses duplicates.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenScript, ::testing::ValuesIn(kBroken), [](const auto& param_info) {
    std::string n = param_info.param.name;
    // The cast below matters: isalnum is undefined for negative values, which the bytes of a
    // letter such as ý are where char is signed. Such a letter becomes one underscore for each of
    // its bytes.
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(ScriptChecker, ATextRecordMayBreakItsLinesAtCommas)
{
    // The record printer ends a word at a comma too, so only the parts between commas must
    // fit; composed text (a description) is cut at spaces alone.
    const std::string stretch = "WWWWWWWWWWWWWWWWWWWW,WWWWWWWWWWWWWWWWWWWW,WWWWW";
    // The same stretch in an object's description is an error in the table above, at 326 pixels.
    // In a text record it passes, because each part between commas fits by itself.
    const auto ds = check_script(replaced(fixture("complete.txt"), "Nic se nestalo.", "Nic " + stretch + " se."));
    EXPECT_TRUE(ds.empty()) << listing(ds);
    // The other side of the rule: 43 letters before the first comma leave nowhere to break, and
    // the comma is measured with them, which gives 304 pixels against a limit of 299.
    const auto wide =
        check_script(replaced(fixture("complete.txt"), "Nic se nestalo.", "Nic " + std::string(43, 'W') + ", se."));
    ASSERT_EQ(wide.size(), 1u) << listing(wide);
    EXPECT_NE(wide[0].message.find("is 304 pixels wide; the message window wraps at 299"), std::string::npos)
        << listing(wide);
}

TEST(ScriptChecker, EveryGameNeedsRoom1AndTheStockTexts)
{
    // The leading space meets the rule for the first character, and text 9942 is given, so neither
    // adds an error and the list of missing stock texts starts at 9943.
    const auto ds = check_script(" @9942 a;\n");
    std::vector<std::string> errors;
    for (const auto& d : ds) {
        EXPECT_EQ(d.severity, E);
        errors.push_back(d.message);
    }
    // One error for room 1 and nine for stock texts. The count comes first because the lines below
    // index into the list.
    ASSERT_EQ(errors.size(), 10u) << listing(ds);
    EXPECT_EQ(errors[0], "there is no room 1, where every game begins");
    EXPECT_EQ(errors[1], "stock text 9943 is missing (a reply to using an object without a rule)");
    EXPECT_EQ(errors[8], "stock text 9997 is missing (the end-of-game text)");
}

TEST(ScriptChecker, ARuleCutOffByTheEndOfTheScript)
{
    // The last byte is never read as part of a number; the check must still move on.
    const auto ds = check_script(" %0 T1 7");
    // The messages are joined because such a small script also lacks room 1 and the stock texts;
    // the test looks for its two messages among the others and leaves their number and order open.
    std::string messages;
    for (const auto& d : ds) messages += d.message + "\n";
    EXPECT_NE(messages.find("the number 7 belongs to no action"), std::string::npos) << messages;
    EXPECT_NE(messages.find("rule '%' has no ending ';'"), std::string::npos) << messages;
}

TEST(ScriptChecker, AScriptTooLongForItsLengthStopsThere)
{
    // 4 + 70000 + 1 = 70005 characters on one line, more than the 65535 a 16-bit length can hold.
    const std::string text = " @1 " + std::string(70000, 'a') + ";";
    const auto ds = check_script(text);
    // Exactly one, although the text record is also far over its own limit and room 1 and the
    // stock texts are missing: nothing else is checked once the length does not fit.
    ASSERT_EQ(ds.size(), 1u) << listing(ds);
    EXPECT_EQ(ds[0].line, 1u);
    EXPECT_EQ(ds[0].column, 65535u) << "the first character past the last index the length can hold";
    EXPECT_NE(ds[0].message.find("too long"), std::string::npos);
}

TEST(ScriptChecker, AFieldLetterInACommentIsWhatTheReaderFinds)
{
    // The search for a field letter does not step over comments, so the T inside the braces is
    // taken as the field of room 4 before the real T4 is reached. A comment here is therefore an
    // error, not decoration.
    const std::string text = replaced(fixture("complete.txt"), "$4 T4", "$4 {T9} T4");
    const auto ds = check_script(text);
    ASSERT_FALSE(ds.empty());
    EXPECT_TRUE(has_errors(ds)) << listing(ds);
    // Only the line of the first diagnostic is fixed; the column, the wording and what follows
    // from the misread field are left open.
    EXPECT_EQ(ds[0].line, 117u) << listing(ds);
}

}  // namespace
}  // namespace marvo
