// Czech typography of the texts: the checker breaks a text record into lines exactly as the
// message window does, and warns of a line ending on a one-letter word and of a line that
// starts with the space after a comma the window broke at.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "game/game.h"
#include "game/graphics/message_window.h"
#include "game/graphics/printers.h"
#include "game/graphics/wrap.h"
#include "game/script/text_lookup.h"
#include "platform/headless/headless_pc.h"
#include "tests/support/read_text.h"
#include "tools/script/checker.h"
#include "tools/script/script_source.h"

namespace marvo {
namespace {

std::string read(const std::string& path)
{
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    return test_support::read_text(path);
}

class Lines : public Transcript {
public:
    std::vector<std::string> lines;
    void window_line(std::string_view line) override
    {
        std::string s;
        for (char c : line)
            if (c != '\xBC') s += c;  // the justification's padding
        lines.push_back(s);
    }
    void window_block_end() override {}
    void box(std::string_view) override {}
    void pick(std::string_view, const std::vector<std::string>&) override {}
    void chose(std::string_view) override {}
};

std::string trimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Every text record of the game's script, printed by the game and broken by the checker.
TEST(Typography, TheCheckerBreaksLinesWhereTheMessageWindowDoes)
{
    const std::string utf8 = read(MARVO_GAME_SCRIPT);
    HeadlessPc pc;
    Game game(pc);
    game.script = make_script_store(convert_script_source(utf8).text);
    Lines lines;
    game.transcript = &lines;
    clear_message_window(game);
    const std::regex record(R"((^|\n)@(\d+))");
    int compared = 0, broken = 0;
    for (auto it = std::sregex_iterator(utf8.begin(), utf8.end(), record); it != std::sregex_iterator(); ++it) {
        const auto n = static_cast<std::uint16_t>(std::stoi((*it)[2]));
        TextBuffer buffer{};
        ASSERT_TRUE(lookup_text(game.script, n, buffer)) << n;
        std::string text;
        for (std::size_t i = 2; i < buffer.size() && buffer[i] != ';'; ++i) text += static_cast<char>(buffer[i]);
        lines.lines.clear();
        print_text_record(game, n);
        std::vector<std::string> want, got;
        for (const auto& l : lines.lines) want.push_back(trimmed(l));
        for (const auto& l : wrap_text_record(text)) got.push_back(trimmed(l));
        EXPECT_EQ(got, want) << "text record " << n;
        ++compared;
        broken += want.size() > 1;
    }
    EXPECT_GT(compared, 150);
    EXPECT_GT(broken, 100) << "most texts run over several lines";
}

TEST(Typography, WrappingCases)
{
    // A word that does not fit goes to the next line with the space before it left behind;
    // after a comma the space comes along.
    const std::string a(59, 'a');  // 59 x 6 = 354 pixels: alone on a line
    EXPECT_EQ(wrap_text_record(a + " b"), (std::vector<std::string>{a + " ", "b"}));
    const std::string m(37, 'm');  // 37 x 8 + 3 for the comma = 299 pixels: the space overflows
    EXPECT_EQ(wrap_text_record(m + ", ab"), (std::vector<std::string>{m + ",", " ab"}));
    EXPECT_EQ(wrap_text_record(""), (std::vector<std::string>{""}));
}

struct Warning {
    std::size_t line;
    const char* says;
};

// The fixture has a text with each fault and a text that just avoids them.
TEST(Typography, TheCheckerWarnsOfBothFaultsAndOfWideNames)
{
    const auto ds = check_script(read(std::string(MARVO_SCRIPT_FIXTURES) + "/typography.txt"));
    const std::vector<Warning> want = {
        {3, "text record 2: line 1 ends on the one-letter word 'v'"},
        {4, "text record 3: line 2 starts with a space: the window broke the line after a comma"},
        {6, "text record 10: line 1 ends on the one-letter word 'A'"},
        {22, "the name of object 2 is 70 pixels wide; a picker with a scroll bar shows 69"},
    };
    std::string all;
    for (const auto& d : ds) all += format_diagnostic("f", d) + "\n";
    ASSERT_EQ(ds.size(), want.size()) << all;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(ds[i].severity, Severity::kWarning) << all;
        EXPECT_EQ(ds[i].line, want[i].line) << all;
        EXPECT_NE(ds[i].message.find(want[i].says), std::string::npos) << all;
    }
}

}  // namespace
}  // namespace marvo
