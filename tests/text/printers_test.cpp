// The two printers: wrapping, justification, the last line, scrolling and revealing.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/graphics/justify.h"
#include "game/graphics/message_window.h"
#include "game/graphics/printers.h"
#include "game/graphics/text.h"
#include "tests/text/text_support.h"

namespace {

using namespace marvo;
using text_test::band;
using text_test::kam;
using text_test::Machine;

void put_text(Game& g, const std::string& kamenicky)
{
    std::copy(kamenicky.begin(), kamenicky.end(), g.text.buffer.begin() + 2);
}

// The script buffer as the game holds it: the length in bytes 0-1, the text from 2.
void load_script(Game& g, const std::string& text)
{
    const std::size_t last = text.size() + 1;
    g.script.buffer = {static_cast<std::uint8_t>(last >> 8), static_cast<std::uint8_t>(last & 0xFF)};
    g.script.buffer.insert(g.script.buffer.end(), text.begin(), text.end());
    g.script.length = static_cast<std::uint16_t>(last);
}

std::string repeat(const std::string& s, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// What the window should show: every line but the last justified from the width it was
// counted as, the last one as it is, all revealed.
struct Line {
    std::string text;
    std::uint16_t counted = 0;  // 0: the last line, not justified
};

std::string expected_window(const std::vector<Line>& lines, std::uint8_t monitor = 1)
{
    Machine m(monitor);
    clear_message_window(m.game);
    for (const auto& l : lines) {
        std::string s = l.text;
        if (l.counted) {
            std::uint16_t w = l.counted;
            justify_line(s, w);
        }
        place_line(m.game, s, kShownTextColour);
    }
    return band(m.pc.vga, 80, 120);
}

bool no_new_text_left(const Vga& vga)
{
    return std::none_of(vga.frame.begin(), vga.frame.end(), [](std::uint8_t p) { return p == 254 || p == 255; });
}

// Words "iiii " are 21 pixels wide: fourteen make 294.
const std::string kWord = "iiii ";

TEST(PrintTextBuffer, AShortTextIsOneUnpaddedLineRevealedInTheTextColour)
{
    for (std::uint8_t monitor : {std::uint8_t{1}, std::uint8_t{2}}) {
        Machine m(monitor);
        clear_message_window(m.game);
        put_text(m.game, kam("Dobrý večer, pane agente.;"));
        print_text_buffer(m.game, 254);
        EXPECT_EQ(band(m.pc.vga, 80, 120), expected_window({{kam("Dobrý večer, pane agente."), 0}}));
        EXPECT_EQ(m.game.text.line_counter, 2);
        EXPECT_TRUE(no_new_text_left(m.pc.vga));
        EXPECT_EQ(m.pc.vga.colour(254), m.pc.vga.colour(252));
        EXPECT_EQ(m.pc.vga.colour(252), text_colour(m.game));
    }
}

TEST(Printers, RecordsWrapBefore299PixelsComposedTextsBefore302)
{
    // Fourteen words and "i;": 301 pixels counted.
    const std::string text = repeat(kWord, 14) + "i;";
    Machine composed;
    clear_message_window(composed.game);
    put_text(composed.game, text);
    print_text_buffer(composed.game, 254);
    EXPECT_EQ(band(composed.pc.vga, 80, 120), expected_window({{repeat(kWord, 14) + "i", 0}}));

    Machine record;
    load_script(record.game, "@3 " + text + "\n");
    clear_message_window(record.game);
    print_text_record(record.game, 3);
    // Eleven of the thirteen gaps of the first line get one pixel each.
    const std::string first = repeat("iiii\xBC ", 11) + "iiii iiii iiii";
    EXPECT_EQ(band(record.pc.vga, 80, 120), expected_window({{first, 0}, {"i", 0}}));
    EXPECT_EQ(record.game.text.line_counter, 3);
}

TEST(PrintTextRecord, AMissingRecordPrintsNothing)
{
    Machine m;
    load_script(m.game, "@1 Jedna;\n");
    clear_message_window(m.game);
    put_text(m.game, "Stary text;");
    print_text_record(m.game, 2);
    EXPECT_EQ(band(m.pc.vga, 80, 120), expected_window({}));
    EXPECT_EQ(m.game.text.line_counter, 1);
    print_text_record(m.game, 1);
    EXPECT_EQ(band(m.pc.vga, 80, 120), expected_window({{"Jedna", 0}}));
}

TEST(Printers, AWordEndingInACommaMovesDownWithItsNeighbourOnlyInComposedTexts)
{
    // Thirteen words (273), "ii," (11) fits, "iiii;" (19) does not.
    const std::string text = repeat(kWord, 13) + "ii,iiii;";

    Machine composed;
    clear_message_window(composed.game);
    put_text(composed.game, text);
    print_text_buffer(composed.game, 254);
    // Cut at the last space: the line counts its own width plus 5.
    const std::string line1 = repeat(kWord, 12) + "iiii";
    EXPECT_EQ(band(composed.pc.vga, 80, 120),
              expected_window({{line1, static_cast<std::uint16_t>(text_width(line1) + 5)}, {"ii,iiii", 0}}));

    Machine record;
    load_script(record.game, "@9 " + text + "\n");
    clear_message_window(record.game);
    print_text_record(record.game, 9);
    EXPECT_EQ(band(record.pc.vga, 80, 120), expected_window({{repeat(kWord, 13) + "ii,", 284}, {"iiii", 0}}));
}

TEST(PrintTextRecord, ASpaceAfterACommaThatDoesNotFitBeginsTheNextLine)
{
    // "iiiii," ends a word (296 pixels counted); the space after it is a word of its own.
    Machine m;
    load_script(m.game, "@4 " + repeat(kWord, 13) + "iiiii, ii;\n");
    clear_message_window(m.game);
    print_text_record(m.game, 4);
    EXPECT_EQ(band(m.pc.vga, 80, 120), expected_window({{repeat(kWord, 13) + "iiiii,", 296}, {" ii", 0}}));
}

TEST(PrintTextBuffer, ALongBlockScrollsAndEndsWithAFullWindow)
{
    // Sixteen lines of fourteen words: the first five scroll away.
    std::string text;
    std::vector<Line> lines;
    for (int n = 0; n < 16; ++n) {
        text += repeat(kWord, 14);
        lines.push_back({repeat(kWord, 13) + "iiii", 294});
    }
    text.back() = ';';
    lines.back() = {repeat(kWord, 13) + "iiii", 0};
    Machine m;
    clear_message_window(m.game);
    put_text(m.game, text);
    print_text_buffer(m.game, 254);
    EXPECT_EQ(band(m.pc.vga, 80, 120), expected_window(lines));
    EXPECT_EQ(m.game.text.line_counter, 12);
    EXPECT_TRUE(no_new_text_left(m.pc.vga));
}

TEST(PrintTextBuffer, TextWithoutItsEndOrWiderThanTheWindowStillEnds)
{
    Machine m;
    clear_message_window(m.game);
    m.game.text.buffer.fill('m');  // no `;` anywhere: the buffer's last byte ends the text
    print_text_buffer(m.game, 254);
    EXPECT_EQ(m.game.text.line_counter, 2);

    Machine wide;
    clear_message_window(wide.game);
    put_text(wide.game, std::string(60, 'm') + " konec;");  // one word of 480 pixels
    print_text_buffer(wide.game, 254);
    EXPECT_EQ(band(wide.pc.vga, 80, 120), expected_window({{std::string(60, 'm'), 0}, {"konec", 0}}));
}

}  // namespace
