// marvolex-tool script preview, and the screenshot of a justified message window.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/graphics/message_window.h"
#include "game/graphics/printers.h"
#include "tests/support/process.h"
#include "tests/text/text_support.h"

namespace {

namespace fs = std::filesystem;
using namespace marvo;
using text_test::kam;
using text_test::Machine;

const std::string kFixture = std::string(MARVO_TEXT_TESTS) + "/fixtures/preview.mvs";

// The arguments go to the shell as one string and are split there, so options and paths are
// written as on a command line. The tool gets an empty standard input.
test_support::ProcessResult preview(const std::string& args)
{
    return test_support::run_with_input(std::string(MARVO_TOOL) + " script preview " + args, "");
}

TEST(ScriptPreview, PrintsTheRecordIntoAClearedWindow)
{
    const fs::path out = fs::path(MARVO_TEXT_OUT) / "preview1.png";
    // A picture left by an earlier run could otherwise pass for the tool's new output.
    fs::remove(out);
    const auto r = preview(kFixture + " 1 -o " + out.string());
    ASSERT_EQ(r.status, 0) << r.err;
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    ASSERT_TRUE(read_png_rgb(out, w, h, rgb));

    // The same record printed by the game itself.
    Machine m;
    // This must match record 1 of the fixture, since the two screens are compared pixel by pixel.
    // The record opens with its number after @ and ends at the semicolon.
    const std::string text =
        "@1 " + kam("Stojíš u vysoké zdi vily. Přes mříže brány vidíš osvětlený dvůr, kde se pomalu "
                    "prochází hlídač se psem. Noc je chladná, ticho ruší jen šumění lesa a "
                    "vzdálené štěkání.;");
    // The index of the buffer's last byte: two length bytes come before the text, so it is the
    // text's size plus one. It is stored high byte first; a text of 300 bytes gives 301, stored as
    // 01h 2Dh.
    const std::size_t last = text.size() + 1;
    m.game.script.buffer = {static_cast<std::uint8_t>(last >> 8), static_cast<std::uint8_t>(last & 0xFF)};
    m.game.script.buffer.insert(m.game.script.buffer.end(), text.begin(), text.end());
    m.game.script.length = static_cast<std::uint16_t>(last);
    clear_message_window(m.game);
    print_text_record(m.game, 1);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    EXPECT_EQ(rgb, screen_rgb(m.pc.vga));
    // The counter stands at 1 after clearing and names the next free line.
    EXPECT_EQ(m.game.text.line_counter, 5);  // four lines
}

TEST(ScriptPreview, MonoShowsGreyText)
{
    const fs::path out = fs::path(MARVO_TEXT_OUT) / "preview2.png";
    const auto r = preview(kFixture + " 2 -o " + out.string() + " --mono");
    ASSERT_EQ(r.status, 0) << r.err;
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    ASSERT_TRUE(read_png_rgb(out, w, h, rgb));
    // Three bytes a pixel, 320 pixels a row: this is column 9 of row 89, inside the first text
    // line, which begins at row 85.
    const std::size_t at = 3 * (320 * 89 + 9);  // "N" of "Nic": its left stem
    // The palette holds six-bit values and the picture eight-bit ones, so 24 has to be scaled.
    // Equal red, green and blue make the grey.
    EXPECT_EQ(rgb[at], six_to_eight(24));
    EXPECT_EQ(rgb[at + 1], six_to_eight(24));
    EXPECT_EQ(rgb[at + 2], six_to_eight(24));
}

TEST(ScriptPreview, ReportsWhatItCannotDo)
{
    const std::string out = (fs::path(MARVO_TEXT_OUT) / "preview3.png").string();
    // Status 1 stands for a proper request that fails, on a record or file that is not there;
    // status 2 for a malformed one, with a bad number or no output path.
    struct Case {
        std::string args;
        int status;
        std::string message;
    } cases[] = {
        {kFixture + " 7 -o " + out, 1, "there is no text record 7"},
        {"/no/such/file.mvs 1 -o " + out, 1, "/no/such/file.mvs: cannot open: No such file or directory"},
        {kFixture + " x1 -o " + out, 2, "usage:"},
        {kFixture + " 1", 2, "usage:"},
    };
    for (const auto& c : cases) {
        const auto r = preview(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    }
}

TEST(MessageWindowScreenshot, ARoomDescriptionAndAReportJustified)
{
    Machine m;
    clear_message_window(m.game);
    auto print = [&](const std::string& kamenicky) {
        // The semicolon ends the text in the buffer, so whatever a longer text before it left
        // behind is not printed.
        const std::string k = kamenicky + ";";
        std::copy(k.begin(), k.end(), m.game.text.buffer.begin() + 2);
        print_text_buffer(m.game, kNewTextColour);
    };
    // Justification leaves the gaps up to and just after the arrow alone, so the report lines keep
    // an even left edge.
    const std::string bullet = "  \xBA ";  // two spaces, the arrow, a space: how report lines open
    print(
        kam("Stojíš u vysoké kamenné zdi, která obklopuje celou vilu. Přes mříže brány vidíš osvětlený dvůr, "
            "kde se pomalu prochází hlídač se psem. Noc je chladná a ticho ruší jen šumění lesa. Vlevo od "
            "brány roste starý dub, jehož větve sahají až nad zeď."));
    // Leaves an empty line between the description and the report.
    message_newline(m.game);
    print(kam("Vidíš:"));
    print(bullet +
          kam("starý rezavý žebřík, opřený o kmen dubu, který vypadá, že by unesl i těžšího muže, než jsi ty"));
    print(bullet + kam("malý kámen"));
    EXPECT_TRUE(text_test::matches_golden(m.pc.vga, "message-window.png"));
    // Written even when the comparison above fails, since EXPECT lets the test go on, so the
    // actual screen can be looked at.
    write_screen_png(m.pc.vga, fs::path(MARVO_TEXT_OUT) / "message-window.png");
}

}  // namespace
