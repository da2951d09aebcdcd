// The script build step and the authors' commands of marvolex-tool.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "script_fixture.h"
#include "tests/support/process.h"
#include "tests/support/read_text.h"
#include "tests/support/temp_dir.h"

namespace marvo {
namespace {

namespace fs = std::filesystem;
using test_support::read_text;
using test_support::run_with_input;

// Both paths come from string macros that must be defined when this source is compiled. The tests
// start the tool as a separate process and judge it by exit status, output and the files it
// leaves.
const std::string kTool = MARVO_TOOL;
const std::string kComplete = std::string(MARVO_SCRIPT_FIXTURES) + "/complete.txt";

// The stream is a temporary, so the file is flushed and closed when the statement ends and the
// tool can read it whole. Binary mode keeps line breaks byte for byte.
void write(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

// The numbers of the byte array in a generated source.
std::vector<std::uint8_t> carried_bytes(const std::string& cpp)
{
    // The first "] = {" is taken as the start of the array, so nothing earlier in the generated
    // source may contain that text. Its five characters are what the + 5 and - 5 below leave out.
    const auto open = cpp.find("] = {");
    const auto close = cpp.find("};", open);
    std::vector<std::uint8_t> bytes;
    const std::string body = cpp.substr(open + 5, close - open - 5);
    // Numbers must be written in decimal: a byte given as 0x1F would be read as the two numbers 0
    // and 1.
    const std::regex number("[0-9]+");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), number); it != std::sregex_iterator(); ++it)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(it->str())));
    return bytes;
}

TEST(ScriptBuild, CarriesTheScrambledTextThatUnscramblesToTheSource)
{
    const test_support::TempDir scratch;
    const fs::path& dir = scratch.path;
    const auto r = run_with_input(kTool + " script build " + kComplete + " -o " + (dir / "s.cpp").string(), "");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto bytes = carried_bytes(read_text(dir / "s.cpp"));
    const std::string text = script_test::kam(read_text(kComplete));
    // The two extra bytes are the length, which stands in front of the text.
    ASSERT_EQ(bytes.size(), text.size() + 2);

    HeadlessPc pc;
    Game game(pc);
    load_stored_script(game.script, bytes);
    unscramble_script(game.script);
    // The length is the index of the last text byte, not a count: text starts at index 2, so n
    // characters end at n + 1.
    EXPECT_EQ(game.script.length, text.size() + 1);
    EXPECT_EQ(std::string(game.script.buffer.begin() + 2, game.script.buffer.end()), text);
}

TEST(ScriptBuild, ACharacterWithoutACodeStopsTheBuildWithItsPlace)
{
    const test_support::TempDir scratch;
    const fs::path& dir = scratch.path;
    write(dir / "bad.txt", script_test::kam("") + read_text(kComplete) + "@20 Cena 5 €;\n");
    // An old output is put in place first; without it the last check would pass even for a tool
    // that leaves earlier files alone.
    write(dir / "s.cpp", "old");
    const auto r =
        run_with_input(kTool + " script build " + (dir / "bad.txt").string() + " -o " + (dir / "s.cpp").string(), "");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("bad.txt:125:12: error: character '€'"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "s.cpp")) << "no stale output is left for the build to use";
}

TEST(ScriptBuild, AScriptTooLongForItsLengthStopsTheBuild)
{
    const test_support::TempDir scratch;
    const fs::path& dir = scratch.path;
    // The length has two bytes and cannot pass 65535. The dots sit in a comment, which is carried
    // like other text and so counts towards the length.
    write(dir / "long.txt", read_text(kComplete) + "{" + std::string(60000, '.') + "}\n");
    const auto r =
        run_with_input(kTool + " script build " + (dir / "long.txt").string() + " -o " + (dir / "s.cpp").string(), "");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(std::regex_search(r.err, std::regex("long\\.txt:[0-9]+:[0-9]+: error: the script is too long")))
        << r.err;
}

TEST(ScriptCheck, ReportsLikeACompilerAndFailsOnErrorsOnly)
{
    const test_support::TempDir scratch;
    const fs::path& dir = scratch.path;
    const auto good = run_with_input(kTool + " script check " + kComplete, "");
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(good.err, "");

    std::string text = read_text(kComplete);
    text.replace(text.find("#4,2 t12;"), 9, "#4,2&M1 t12;\n#4,3 T11;");
    write(dir / "warn.txt", text);
    const auto warned = run_with_input(kTool + " script check " + (dir / "warn.txt").string(), "");
    EXPECT_EQ(warned.status, 0);
    // A result of 0 from rfind with position 0 means that the output begins with this text.
    EXPECT_EQ(warned.err.rfind((dir / "warn.txt").string() + ":120:1: warning: ", 0), 0u) << warned.err;

    // The text still holds the rule that was warned about, so this run has a warning and an error
    // together, and the error decides the status.
    text.replace(text.find("t12"), 3, "t120");
    write(dir / "err.txt", text);
    const auto failed = run_with_input(kTool + " script check " + (dir / "err.txt").string(), "");
    EXPECT_EQ(failed.status, 1);
    // Column 9 is the t after "#4,2&M1 ". The message names the action in upper case although the
    // script has it in lower case.
    EXPECT_NE(failed.err.find("err.txt:119:9: error: the action 'T': there is no text record 120"), std::string::npos)
        << failed.err;
}

struct ShowCase {
    const char* what;
    const char* out;
};

TEST(ScriptShow, PrintsWhatTheEngineLooksUp)
{
    // A text is printed with its closing semicolon, a description without it.
    const ShowCase cases[] = {
        {"text 1", "Stojíš před vilou. Brána je zamčená, za ní svítí okno.;\n"},
        {"description 1", "Starý železný klíč.\n"},
        {"room 2", "room 2 text 2 exits 0 1 0 0 3 4\n"},
        {"room 3", "room 3 text 3 exits 0 0 0 0 0 2\n"},
        {"object 1", "object 1 name \" klíč\" takeable 1 count 1 carry-only 1 location 65535\n"},
        {"object 4", "object 4 name \" sejf\" takeable 0 count 0 carry-only 0 location 65000\n"},
    };
    for (const auto& c : cases) {
        const auto r = run_with_input(kTool + " script show " + kComplete + " " + c.what, "");
        EXPECT_EQ(r.status, 0) << c.what << r.err;
        EXPECT_EQ(r.out, c.out) << c.what;
    }
    // A record that is not there gives status 1 and nothing on standard output; a number that
    // cannot be read, as in "room x" below, gives status 2.
    for (const char* missing : {"text 77", "room 9", "object 50", "description 50"}) {
        const auto r = run_with_input(kTool + " script show " + kComplete + " " + missing, "");
        EXPECT_EQ(r.status, 1) << missing;
        EXPECT_EQ(r.out, "") << missing;
    }
    EXPECT_EQ(run_with_input(kTool + " script show " + kComplete + " room x", "").status, 2);
}

TEST(ScriptMap, DrawsTwoWayExitsAsLinesAndOneWayExitsAsArrows)
{
    const test_support::TempDir scratch;
    const fs::path& dir = scratch.path;
    // The three digits after the S are the north exit, so 000 becomes 001. The replaced part is 11
    // characters long on both sides, which keeps the rest of the record in place.
    std::string text = read_text(kComplete);
    // Room 4 gets a way out north to room 1 that does not lead back.
    text.replace(text.find("$4 T4 S 000"), 11, "$4 T4 S 001");
    write(dir / "s.txt", text);
    const auto r =
        run_with_input(kTool + " script map " + (dir / "s.txt").string() + " -o " + (dir / "m.dot").string(), "");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string dot = read_text(dir / "m.dot");
    // The \\n is a backslash and an n in the file, which DOT itself turns into a line break. The
    // room text is cut short and ends in three dots.
    EXPECT_NE(dot.find("r1 [label=\"1\\nStojíš před vilou. Brána...\"]"), std::string::npos) << dot;
    // The label gives the direction from room 1 first (sever, north), then the way back (jih,
    // south).
    EXPECT_NE(dot.find("r1 -> r2 [dir=none, label=\"sever / jih\"]"), std::string::npos) << dot;
    EXPECT_NE(dot.find("r4 -> r1 [label=\"sever\", style=dashed]"), std::string::npos) << dot;
    EXPECT_EQ(dot.find("r2 -> r1"), std::string::npos) << "a two-way exit is drawn once";

    // The DOT checks come before this point because they need no Graphviz; only the SVG part is
    // skipped without it.
    if (!test_support::have_program("dot")) GTEST_SKIP() << "Graphviz's dot is not installed";
    const auto svg = run_with_input(kTool + " script map " + kComplete + " -o " + (dir / "m.svg").string(), "");
    ASSERT_EQ(svg.status, 0) << svg.err;
    EXPECT_NE(read_text(dir / "m.svg").find("<svg"), std::string::npos);
}

}  // namespace
}  // namespace marvo

namespace marvo {
namespace {

TEST(GameScript, ShowAndMapWorkOnTheGamesOwnScript)
{
    const std::string script = MARVO_GAME_SCRIPT;
    if (!std::filesystem::exists(script)) GTEST_SKIP() << "no game/data/marvolex.txt yet";
    const auto room = run_with_input(kTool + " script show " + script + " room 1", "");
    EXPECT_EQ(room.status, 0) << room.err;
    // Just the start of the line is compared, so the room may change its text number without
    // breaking the test.
    EXPECT_EQ(room.out.rfind("room 1 text ", 0), 0u) << room.out;
    // The dark room needs its light.
    EXPECT_EQ(run_with_input(kTool + " script show " + script + " room 30", "").status, 0);
    EXPECT_EQ(run_with_input(kTool + " script show " + script + " object 95", "").status, 0);

    const test_support::TempDir scratch;
    const fs::path& dir = scratch.path;
    const auto map = run_with_input(kTool + " script map " + script + " -o " + (dir / "m.dot").string(), "");
    ASSERT_EQ(map.status, 0) << map.err;
    EXPECT_NE(read_text(dir / "m.dot").find("r1 [label=\"1\\n"), std::string::npos);
}

}  // namespace
}  // namespace marvo
