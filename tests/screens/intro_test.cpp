#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/data/screens.h"
#include "game/screens/intro.h"
#include "platform/kamenicky.h"
#include "platform/keys.h"
#include "screens_fixture.h"

namespace {

using screens_test::Machine;

constexpr std::uint64_t kMs = 1000;

// Records the lines the intro types.
struct Lines : marvo::Transcript {
    std::vector<std::string> typed;
    void window_line(std::string_view) override {}
    void window_block_end() override {}
    void box(std::string_view) override {}
    void pick(std::string_view, const std::vector<std::string>&) override {}
    void chose(std::string_view) override {}
    void screen_line(std::string_view line) override { typed.push_back(marvo::kamenicky::to_utf8(line)); }
};

std::size_t characters(const std::string& utf8) { return marvo::kamenicky::from_utf8(utf8).bytes.size(); }

std::size_t leading_spaces(const std::string& s) { return s.find_first_not_of(' '); }

// Keys at these times (ms) while the intro runs.
void keys_at(Machine& m, std::initializer_list<std::uint64_t> times_ms)
{
    for (auto t : times_ms) m.pc.timed.emplace_back(t * kMs, *marvo::key_by_name("x"));
}

std::size_t total_characters(const std::vector<std::string>& lines, std::size_t from, std::size_t count)
{
    std::size_t n = 0;
    for (std::size_t i = from; i < from + count; ++i) n += characters(lines[i]);
    return n;
}

TEST(Intro, TypesTheStoryAndTheCreditsAsTheyStand)
{
    Machine m;
    Lines lines;
    m.g.transcript = &lines;
    keys_at(m, {30'000, 60'000});
    marvo::run_intro(m.g);
    ASSERT_EQ(lines.typed.size(), 18u + 13u);
    // The story: 36 cells a line, the fourth 15 spaces, the last 27 cells.
    for (std::size_t i = 0; i < 18; ++i) {
        const std::size_t want = i == 3 ? 15 : i == 17 ? 27 : 36;
        EXPECT_EQ(characters(lines.typed[i]), want) << "story line " << i + 1;
    }
    EXPECT_EQ(lines.typed[0], "JE NOC 28.BŘEZNA ROKU 1998, 2:47 AM,");
    EXPECT_EQ(lines.typed[4].front(), '"');
    EXPECT_EQ(lines.typed[17], "ČEKÁ TĚ VYSOKÁ ODMĚNA!\"    ");
    // The credits: the roles as they stand; under each, what was made for it, each line
    // indented to sit under its role; the team signs once, on the last line.
    EXPECT_EQ(lines.typed[18], "              CREDITS:");
    EXPECT_EQ(lines.typed[19], "SCÉNÁŘ HRY:     ");
    EXPECT_EQ(lines.typed[21], "     GRAFIKA:     ");
    EXPECT_EQ(lines.typed[25], "          TECHNICKÁ SPOLUPRÁCE:");
    EXPECT_EQ(lines.typed[27], "               HLAVNÍ TESTER:");
    const std::pair<std::size_t, std::size_t> names[] = {{20, 0},  {22, 5},  {23, 5}, {24, 5},
                                                         {26, 10}, {28, 15}, {30, 19}};
    for (auto [line, indent] : names) {
        EXPECT_EQ(leading_spaces(lines.typed[line]), indent) << "credit line " << line - 17;
        EXPECT_EQ(lines.typed[line].find("TÝM MARVO LEX") != std::string::npos, line == 30)
            << "credit line " << line - 17;
    }
    EXPECT_EQ(leading_spaces(lines.typed[29]), 19u);
    for (const auto& l : lines.typed) EXPECT_LE(characters(l), 38u) << l;  // 38 cells fit across the screen
}

TEST(Intro, EveryCharacterTakes40MsAndKeysDuringTheTypingChangeNothing)
{
    Machine m;
    Lines lines;
    m.g.transcript = &lines;
    // Keys while the story is typed, one after it (ends the story), one while the credits
    // are typed, one after them (ends the intro).
    keys_at(m, {1'000, 12'000, 24'000, 30'000, 31'000, 35'000, 60'000});
    marvo::run_intro(m.g);

    const std::size_t story = total_characters(lines.typed, 0, 18);
    const std::size_t credits = total_characters(lines.typed, 18, 13);
    ASSERT_EQ(m.pc.delays.size(), 1 + story + credits);  // the first wait, then one a character
    EXPECT_EQ(m.pc.delays[1], 100 * kMs);
    for (std::size_t i = 1; i < story; ++i)
        ASSERT_EQ(m.pc.delays[i + 1] - m.pc.delays[i], 40 * kMs) << "story character " << i;
    // The whole story took 40 ms a character, and it stayed until the key after it.
    const std::uint64_t credits_start = m.pc.delays[1 + story];
    EXPECT_GE(credits_start, 30'000 * kMs);
    EXPECT_LT(credits_start, 30'000 * kMs + 100 * kMs);
    for (std::size_t i = 1; i < credits; ++i)
        ASSERT_EQ(m.pc.delays[1 + story + i] - m.pc.delays[story + i], 40 * kMs) << "credit character " << i;
    // The key that ended the story and those during the credits did not end the credits.
    EXPECT_GE(m.pc.clock_us(), 60'000 * kMs);
    EXPECT_FALSE(m.pc.key_waiting());  // the last key was taken, too
}

TEST(Intro, KeysPressedBeforeItStartsAreDropped)
{
    Machine m;
    m.pc.type_key(*marvo::key_by_name("Enter"));
    m.pc.type_key(*marvo::key_by_name("Esc"));
    keys_at(m, {40'000, 80'000});
    marvo::run_intro(m.g);
    EXPECT_GE(m.pc.clock_us(), 80'000 * kMs);
}

TEST(IntroFont, StoredColumnByColumn)
{
    // L: its stem is column 0, rows 1-7; its foot is row 7, columns 0-5.
    const auto l = marvo::assets::intro_font().subspan('L' * 64, 64);
    auto ink = [&](int col, int r) { return l[static_cast<std::size_t>(col * 8 + r)] != 0; };
    for (int r = 1; r < 8; ++r) EXPECT_TRUE(ink(0, r)) << r;
    for (int col = 0; col < 6; ++col) EXPECT_TRUE(ink(col, 7)) << col;
    EXPECT_FALSE(ink(5, 1));
    EXPECT_FALSE(ink(0, 0));
}

TEST(IntroFont, HasEveryLetterTheIntroTypes)
{
    Machine m;
    Lines lines;
    m.g.transcript = &lines;
    keys_at(m, {30'000, 60'000});
    marvo::run_intro(m.g);
    const auto font = marvo::assets::intro_font();
    for (const auto& l : lines.typed)
        for (char c : marvo::kamenicky::from_utf8(l).bytes) {
            if (c == ' ') continue;
            const auto glyph = font.subspan(static_cast<std::size_t>(static_cast<std::uint8_t>(c)) * 64, 64);
            EXPECT_TRUE(std::any_of(glyph.begin(), glyph.end(), [](std::uint8_t b) { return b != 0; }))
                << "no ink for the character code " << int(static_cast<std::uint8_t>(c)) << " in \"" << l << "\"";
        }
}

TEST(TypeLine, A36CharacterLineTakes1440Ms)
{
    Machine m;
    const std::uint64_t before = m.pc.clock_us();
    marvo::type_line(m.g, 14, 20, std::string(36, 'A'));
    EXPECT_EQ(m.pc.clock_us() - before, 1'440 * kMs);
}

TEST(TypeLine, TheLetterStandsOneRightOfThePenWithABlackEdge)
{
    Machine m;
    m.pc.vga.frame.fill(7);
    marvo::type_line(m.g, 40, 50, "A");
    const auto glyph = marvo::assets::intro_font().subspan('A' * 64, 64);
    auto ink = [&](int col, int r) {
        return col >= 0 && col < 8 && r >= 0 && r < 8 && glyph[static_cast<std::size_t>(col * 8 + r)] != 0;
    };
    int inked = 0;
    for (int y = 45; y < 65; ++y)
        for (int x = 35; x < 55; ++x) {
            const int col = x - 41, r = y - 50;  // the letter's own cell
            const std::uint8_t got = m.pc.vga.pixel(x, y);
            if (ink(col, r)) {
                ++inked;
                EXPECT_EQ(got, 245 + r) << x << "," << y;
            } else if (ink(col - 1, r) || ink(col + 1, r) || ink(col, r - 1) || ink(col, r + 1)) {
                EXPECT_EQ(got, 0) << "edge at " << x << "," << y;
            } else {
                EXPECT_EQ(got, 7) << "untouched at " << x << "," << y;
            }
        }
    EXPECT_GT(inked, 10);
}

struct GlowCase {
    const char* name;
    std::uint8_t monitor;
    bool grey;
};
void PrintTo(const GlowCase& c, std::ostream* os) { *os << c.name; }

class Glow : public ::testing::TestWithParam<GlowCase> {};

TEST_P(Glow, RampsUpToFullAndDownAgain)
{
    Machine m(GetParam().monitor);
    marvo::type_line(m.g, 14, 10, " ");
    const int levels[9] = {33, 43, 53, 63, 53, 43, 38, 35, 33};
    for (int k = 0; k < 9; ++k) {
        const auto v = static_cast<std::uint8_t>(levels[k]);
        const std::uint8_t other = GetParam().grey ? v : 0;
        EXPECT_EQ(m.pc.vga.colour(static_cast<std::uint8_t>(245 + k)), (marvo::Rgb6{v, other, other})) << 245 + k;
    }
}

INSTANTIATE_TEST_SUITE_P(Monitors, Glow,
                         ::testing::Values(GlowCase{"RedInColour", 1, false}, GlowCase{"GreyInMono", 2, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Intro, MonoShowsTheBackgroundInGreyAndStaysSo)
{
    Machine m(2);
    keys_at(m, {30'000, 50'000, 100'000, 130'000});
    marvo::run_intro(m.g);
    const auto stored = marvo::assets::story_palette();
    const auto first = m.pc.vga.dac();
    for (std::size_t i = 0; i < 245; ++i) {
        const auto mean = static_cast<std::uint8_t>((stored[3 * i] + stored[3 * i + 1] + stored[3 * i + 2]) / 3);
        EXPECT_EQ(first[i], (marvo::Rgb6{mean, mean, mean})) << "entry " << i;
    }
    marvo::run_intro(m.g);
    EXPECT_EQ(m.pc.vga.dac(), first);
}

TEST(Intro, StoryAndCreditsLookAsGolden)
{
    Machine m;
    keys_at(m, {30'000, 60'000});
    marvo::run_intro(m.g);
    // The screens the player looked at while the intro waited for a key.
    ASSERT_GE(m.pc.screens.size(), 2u);
    EXPECT_TRUE(screens_test::matches_golden(m.pc.screens.front(), "intro-story"));
    EXPECT_TRUE(screens_test::matches_golden(m.pc.screens.back(), "intro-credits"));
    // The intro returns with the credits still on the screen.
    EXPECT_EQ(m.pc.vga.frame, m.pc.screens.back().frame);
}

}  // namespace
