// The setup program as a user meets it: the real binary in a terminal (tmux), keys sent
// to it, and its screen, colours, files, exit status and terminal modes read back.
#include <gtest/gtest.h>

#include <sys/types.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/setup/terminal_screen.h"
#include "tests/setup/tmux_session.h"
#include "tests/support/process.h"
#include "tests/support/read_text.h"

using namespace setup_test;
using test_support::read_text;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> read_lines(const fs::path& p)
{
    std::ifstream in(p);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The start screen of a missing file, and its colours (legend in terminal_screen.cpp).
const std::vector<std::string>& menu_screen()
{
    static const auto lines = read_lines(fs::path(MARVO_SETUP_FIXTURES) / "menu_screen.txt");
    return lines;
}
const std::vector<std::string>& menu_colours()
{
    static const auto lines = read_lines(fs::path(MARVO_SETUP_FIXTURES) / "menu_colours.txt");
    return lines;
}

void replace_once(std::string& s, const std::string& from, const std::string& to)
{
    auto at = s.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
}

// A value name as the menu shows it: padded to 18 characters.
std::string padded_name(const std::string& name)
{
    std::size_t characters = 0;
    for (unsigned char c : name) characters += (c & 0xC0) != 0x80;
    return name + std::string(18 - characters, ' ');
}

// The menu screen with these value names.
std::vector<std::string> expected_screen(const std::string& monitor, const std::string& control)
{
    auto lines = menu_screen();
    replace_once(lines[10], padded_name("VGA color"), padded_name(monitor));
    replace_once(lines[11], padded_name("Klávesnice"), padded_name(control));
    return lines;
}

// The menu colours with item `marked` on cyan.
std::vector<std::string> expected_colours(int marked)
{
    auto lines = menu_colours();
    const int rows[4] = {10, 11, 13, 14};  // rows 11, 12, 14, 15 counted from 0
    for (int n = 1; n <= 4; ++n) {
        std::string& l = lines[static_cast<std::size_t>(rows[n - 1])];
        for (std::size_t c = 8; c <= 70; ++c) {
            const bool name = n <= 2 && c >= 53;
            l[c] = n == marked ? (name ? 'Y' : 'c') : (name ? 'y' : 'b');
        }
    }
    return lines;
}

bool is_menu(const ScreenRows& s)
{
    return screen_text(s).size() > 10 && screen_text(s)[8].find("Proveďte") != std::string::npos;
}

std::function<bool(const ScreenRows&)> marked_item_is(int n)
{
    return [n](const ScreenRows& s) { return screen_colours(s, 25, 80) == expected_colours(n); };
}

std::vector<std::string> blank_screen(int rows) { return std::vector<std::string>(static_cast<std::size_t>(rows)); }

const std::vector<std::string> kClosingNotice = {
    "",
    "Konfigurace hardware provedena v poradku.",
    "Pokud chcete hru spustit, napiste prikaz:",
    "",
    "MARVOLEX",
    "",
    "Chcete-li predefinovat konfiguraci, staci",
    "znovu spustit SETUP. Konfigurace je vzdy",
    "zapisovana do souboru SETUP.CFG.",
};

// Waits until the screen shows `text` in `colours`; if it never does, shows the difference.
void expect_screen(TmuxSession& t, const std::vector<std::string>& text, const std::vector<std::string>& colours)
{
    const int rows = t.options().rows, columns = t.options().columns;
    if (t.wait_for_screen(
            [&](const ScreenRows& s) { return screen_text(s) == text && screen_colours(s, rows, columns) == colours; }))
        return;
    const ScreenRows last = t.screen();
    EXPECT_EQ(screen_text(last), text);
    EXPECT_EQ(screen_colours(last, rows, columns), colours) << colour_legend();
}

std::vector<std::string> padded_to(std::vector<std::string> lines, int rows)
{
    lines.resize(static_cast<std::size_t>(rows));
    return lines;
}

class SetupInTerminal : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test_support::have_program("tmux"))
            GTEST_SKIP() << "tmux is not installed (scripts/install-deps.sh --test)";
        root_ = fs::temp_directory_path() / ("marvo-setup-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fresh_folders();
    }
    void TearDown() override { fs::remove_all(root_); }

    // An empty working folder and an empty folder for the program's output, for each case.
    void fresh_folders() const
    {
        fs::remove_all(root_);
        fs::create_directories(work());
        fs::create_directories(out());
    }

    fs::path work() const { return root_ / "work"; }
    fs::path out() const { return root_ / "out"; }
    void write_file(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(work() / name, std::ios::binary) << bytes;
    }
    std::vector<std::string> work_files() const
    {
        std::vector<std::string> names;
        if (fs::exists(work()))
            for (auto& e : fs::directory_iterator(work())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::unique_ptr<TmuxSession> start(const SessionOptions& options = {})
    {
        return std::make_unique<TmuxSession>(MARVO_SETUP, work(), out(), options);
    }
    // The program has ended with `status` and left the terminal as it found it.
    void expect_ended(TmuxSession& t, int status)
    {
        EXPECT_EQ(t.wait_for_exit(), status);
        EXPECT_EQ(t.pane_format("#{alternate_on} #{cursor_flag} #{keypad_cursor_flag}"), "0 1 0")
            << "alternate screen left, cursor visible, cursor keys in normal mode";
        EXPECT_TRUE(t.input_modes_restored()) << "the terminal's input modes differ from before";
    }

    fs::path root_;
};

}  // namespace

// The start screen shows the values of the file, in every kind of terminal the program
// accepts; Esc then clears it and touches no file.
TEST_F(SetupInTerminal, StartScreenShowsTheFileThenEscLeavesItAlone)
{
    struct Case {
        const char* what;
        std::optional<std::string> file;
        const char* monitor;
        const char* control;
        SessionOptions terminal;
    };
    const Case cases[] = {
        {"missing file", std::nullopt, "VGA color", "Klávesnice", {}},
        {"2 and 2", std::string("\x02\x02", 2), "VGA mono", "Myš", {}},
        {"7 and 0", std::string("\x07\x00", 2), "VGA color", "Klávesnice", {}},
        {"8-colour terminal", std::string("\x02\x01", 2), "VGA mono", "Klávesnice", {80, 25, "screen", false}},
        {"larger terminal", std::nullopt, "VGA color", "Klávesnice", {100, 30, "tmux-256color", false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_folders();
        if (c.file) write_file("SETUP.CFG", *c.file);

        auto t = start(c.terminal);
        const int rows = c.terminal.rows, columns = c.terminal.columns;
        std::vector<std::string> expected = expected_screen(c.monitor, c.control);
        expected.resize(static_cast<std::size_t>(rows));
        auto expected_cols = expected_colours(1);
        for (auto& l : expected_cols) l.resize(static_cast<std::size_t>(columns), ' ');
        expected_cols.resize(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), ' '));
        expect_screen(*t, expected, expected_cols);

        t->send_keys("Escape");
        const std::vector<std::string> uncoloured(static_cast<std::size_t>(rows),
                                                  std::string(static_cast<std::size_t>(columns), ' '));
        ASSERT_TRUE(t->wait_for_screen([&](const ScreenRows& s) {
            return screen_text(s) == blank_screen(rows) && screen_colours(s, rows, columns) == uncoloured;
        })) << "the screen is not cleared to the terminal's own colours";
        expect_ended(*t, 1);
        EXPECT_EQ(work_files(), c.file ? std::vector<std::string>{"SETUP.CFG"} : std::vector<std::string>{});
        if (c.file) {
            EXPECT_EQ(read_text(work() / "SETUP.CFG"), *c.file);
        }
    }
}

TEST_F(SetupInTerminal, TheMarkStopsAtTheFirstAndTheLastItem)
{
    auto t = start();
    ASSERT_TRUE(t->wait_for_screen(marked_item_is(1)));
    t->send_keys("Up");
    t->send_keys("Down");
    EXPECT_TRUE(t->wait_for_screen(marked_item_is(2))) << "Up on item 1 moved the mark";
    t->send_keys("Down");
    t->send_keys("Down");
    ASSERT_TRUE(t->wait_for_screen(marked_item_is(4)));
    t->send_keys("Down");
    t->send_keys("Up");
    EXPECT_TRUE(t->wait_for_screen(marked_item_is(3))) << "Down on item 4 moved the mark";
    expect_screen(*t, expected_screen("VGA color", "Klávesnice"), expected_colours(3));
    t->send_keys("Escape");
    expect_ended(*t, 1);
}

// A terminal sends Alt with a key as Esc followed at once by the key; on the PC such a key
// is an extended key, which the menu ignores, not Esc.
TEST_F(SetupInTerminal, AltWithAKeyIsNotEsc)
{
    auto t = start();
    ASSERT_TRUE(t->wait_for_screen(is_menu));
    for (const char* alt : {"M-x", "M-Enter", "M-1", "M-Up"}) {
        SCOPED_TRACE(alt);
        t->send_keys(alt);
        t->send_keys("Down");
        ASSERT_TRUE(t->wait_for_screen(marked_item_is(2))) << "the menu did not go on";
        t->send_keys("Up");
        ASSERT_TRUE(t->wait_for_screen(marked_item_is(1)));
    }
    expect_screen(*t, expected_screen("VGA color", "Klávesnice"), expected_colours(1));
    t->send_keys("Escape");
    expect_ended(*t, 1);
    EXPECT_TRUE(work_files().empty());
}

TEST_F(SetupInTerminal, EnterOnItem1TwiceBringsTheValueBack)
{
    auto t = start();
    ASSERT_TRUE(t->wait_for_screen(is_menu));
    t->send_keys("Enter");
    expect_screen(*t, expected_screen("VGA mono", "Klávesnice"), expected_colours(1));
    t->send_keys("Enter");
    expect_screen(*t, expected_screen("VGA color", "Klávesnice"), expected_colours(1));
    t->send_keys("Escape");
    expect_ended(*t, 1);
}

// Item 3 writes exactly the two bytes, monitor first, under the name the file has;
// item 4 writes nothing. Both end with the closing notice.
TEST_F(SetupInTerminal, ItemsThreeAndFourEndWithTheClosingNotice)
{
    struct Case {
        const char* what;
        const char* existing_name;  // nullptr: no file
        std::string existing;
        int item;
        const char* written_name;  // nullptr: the files stay as they were
        std::string written;
    };
    const Case cases[] = {
        {"save, new file", nullptr, "", 3, "SETUP.CFG", std::string("\x02\x01", 2)},
        {"save over a lower-case file", "setup.cfg", std::string("\x01\x02\x05", 3), 3, "setup.cfg",
         std::string("\x02\x02", 2)},
        {"leave, no file", nullptr, "", 4, nullptr, ""},
        {"leave, a file", "SETUP.CFG", std::string("\x01\x02", 2), 4, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_folders();
        if (c.existing_name) write_file(c.existing_name, c.existing);

        auto t = start();
        ASSERT_TRUE(t->wait_for_screen(is_menu));
        t->send_keys("Enter");  // monitor: colour becomes mono
        ASSERT_TRUE(t->wait_for_screen(
            [](const ScreenRows& s) { return screen_text(s)[10].find("VGA mono") != std::string::npos; }));
        for (int i = 1; i < c.item; ++i) t->send_keys("Down");
        ASSERT_TRUE(t->wait_for_screen(marked_item_is(c.item)));
        t->send_keys("Enter");
        EXPECT_TRUE(t->wait_for_screen([](const ScreenRows& s) {
            return screen_text(s) == padded_to(kClosingNotice, 25);
        })) << "no closing notice";
        EXPECT_EQ(screen_colours(t->screen(), 25, 80), std::vector<std::string>(25, std::string(80, ' ')))
            << "the notice is not on a screen cleared to the terminal's own colours";
        expect_ended(*t, 1);
        if (c.written_name) {
            EXPECT_EQ(work_files(), std::vector<std::string>{c.written_name});
            EXPECT_EQ(read_text(work() / c.written_name), c.written);
        } else if (c.existing_name) {
            EXPECT_EQ(work_files(), std::vector<std::string>{c.existing_name});
            EXPECT_EQ(read_text(work() / c.existing_name), c.existing);
        } else {
            EXPECT_TRUE(work_files().empty());
        }
    }
}

TEST_F(SetupInTerminal, OneByteFileEndsWithRuntimeError100BeforeDrawing)
{
    write_file("SETUP.CFG", "\x02");
    auto t = start();
    const auto status = t->wait_for_exit();
    EXPECT_EQ(status, 100);
    const auto text = screen_text(t->screen());
    EXPECT_EQ(text[0].rfind("Runtime error 100 at ", 0), 0u) << text[0];
    std::string all;
    for (const auto& l : text) all += l;
    EXPECT_EQ(all.back(), '.');
    EXPECT_EQ(all.find("▒"), std::string::npos) << "the menu was drawn";
    EXPECT_EQ(t->pane_format("#{alternate_on} #{cursor_flag}"), "0 1");
    EXPECT_TRUE(t->input_modes_restored());
    EXPECT_EQ(read_text(work() / "SETUP.CFG"), "\x02");
}

TEST_F(SetupInTerminal, FileThatCannotBeCreatedShowsTheBoxAndEnds103)
{
    SessionOptions in_removed_folder;
    in_removed_folder.remove_work_dir = true;
    auto t = start(in_removed_folder);
    ASSERT_TRUE(t->wait_for_screen(is_menu));
    t->send_keys("Down");
    t->send_keys("Down");
    ASSERT_TRUE(t->wait_for_screen(marked_item_is(3)));
    t->send_keys("Enter");
    expect_ended(*t, 103);
    const auto text = screen_text(t->screen());
    EXPECT_EQ(text[0], "╔══════════════════════╗");
    EXPECT_EQ(text[1], "║ Chyba pri ukládání ! ║");
    EXPECT_EQ(text[2], "╚══════════════════════╝");
    EXPECT_EQ(text[3].rfind("Runtime error 103 at ", 0), 0u) << text[3];
    EXPECT_EQ(std::vector<std::string>(text.begin() + 4, text.end()), blank_screen(21))
        << "the box and the report on a cleared screen, no closing notice";
}

// Under a file size limit the write of the new file fails as on a full disk: the run-time
// report of a disk write error, the terminal as it was, the old file whole and no new file
// left beside it. The program is not killed by the limit's signal.
TEST_F(SetupInTerminal, AFileSizeLimitEndsWithRuntimeError101AndKeepsTheOldFile)
{
    write_file("SETUP.CFG", std::string("\x01\x02", 2));
    SessionOptions limited;
    limited.no_file_may_grow = true;
    auto t = start(limited);
    ASSERT_TRUE(t->wait_for_screen(is_menu));
    t->send_keys("Enter");  // monitor: colour becomes mono
    ASSERT_TRUE(t->wait_for_screen(
        [](const ScreenRows& s) { return screen_text(s)[10].find("VGA mono") != std::string::npos; }));
    t->send_keys("Down");
    t->send_keys("Down");
    ASSERT_TRUE(t->wait_for_screen(marked_item_is(3)));
    t->send_keys("Enter");
    expect_ended(*t, 101);
    const auto text = screen_text(t->screen());
    std::string all;
    for (const auto& l : text) all += l;
    EXPECT_NE(all.find("Runtime error 101 at "), std::string::npos) << all;
    EXPECT_EQ(work_files(), std::vector<std::string>{"SETUP.CFG"});
    EXPECT_EQ(read_text(work() / "SETUP.CFG"), std::string("\x01\x02", 2));
}

// The real reason first, in Czech and in English; the old line of the VGA card only where
// the terminal falls short of a VGA card's colour text screen.
TEST_F(SetupInTerminal, TerminalWithoutRoomOrColoursIsRefused)
{
    const struct {
        SessionOptions terminal;
        const char* czech;
        const char* english;
        bool vga_line;
    } terminals[] = {
        {{79, 25, "tmux-256color", false},
         "setup: terminál 79 x 25 je příliš malý, nutno aspoň 80 x 25",
         "setup: the terminal is 79 x 25; at least 80 x 25 is needed",
         true},
        {{60, 20, "tmux-256color", false},
         "setup: terminál 60 x 20 je příliš malý, nutno aspoň 80 x 25",
         "setup: the terminal is 60 x 20; at least 80 x 25 is needed",
         true},
        {{80, 25, "vt100", false},
         "setup: terminál typu vt100 má 0 barev; setup potřebuje aspoň 8",
         "setup: the terminal type vt100 has 0 colours; setup needs at least 8",
         true},
        {{80, 25, "dumb", false},
         "setup: terminál typu dumb neumí umístit kurzor",
         "setup: the terminal type dumb cannot place the cursor",
         false},
        {{80, 25, "no-such-terminal", false},
         "setup: typ terminálu no-such-terminal není známý (TERM)",
         "setup: the terminal type no-such-terminal is not known (TERM)",
         false},
    };
    for (const auto& [terminal, czech, english, vga_line] : terminals) {
        SCOPED_TRACE(std::to_string(terminal.columns) + "x" + std::to_string(terminal.rows) + " " + terminal.term);
        fs::remove_all(out());
        fs::create_directories(out());
        auto t = start(terminal);
        expect_ended(*t, 1);
        auto expected = blank_screen(terminal.rows);
        expected[0] = czech;
        expected[1] = english;
        if (vga_line) expected[2] = "*** Tento program pracuje pouze s videokartou VGA. ***";
        EXPECT_EQ(screen_text(t->screen()), expected);
    }
}

TEST(SetupWithoutTerminal, OutputThatIsNotATerminalIsRefused)
{
    auto r = test_support::run_with_input(std::string("TERM=tmux-256color ") + MARVO_SETUP, "");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "setup: standardní vstup a výstup musí být terminál\n"
              "setup: standard input and output must be a terminal\n");
}

// The file is read before the screen is tested: a short file ends with its run-time error
// even where the screen would be refused.
TEST(SetupWithoutTerminal, ShortFileIsReportedBeforeTheScreenIsRefused)
{
    const fs::path dir = fs::temp_directory_path() / ("marvo-setup-short-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "setup.cfg", std::ios::binary) << std::string("\x02", 1);
    auto r = test_support::run_with_input(std::string("TERM=tmux-256color ") + MARVO_SETUP, "", dir.string());
    EXPECT_EQ(r.status, 100);
    EXPECT_EQ(r.out.rfind("Runtime error 100 at ", 0), 0u) << r.out;
    EXPECT_EQ(r.out.find("VGA"), std::string::npos) << r.out;
    EXPECT_EQ(read_text(dir / "setup.cfg"), std::string("\x02", 1));
    fs::remove_all(dir);
}

// Ctrl+C does nothing; a hang-up or a termination ends the program with the terminal
// put back as it was.
TEST_F(SetupInTerminal, SignalsLeaveTheTerminalAsItWas)
{
    for (int signo : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signo);
        fs::remove_all(out());
        fs::create_directories(out());
        auto t = start();
        ASSERT_TRUE(t->wait_for_screen(is_menu));
        t->send_keys("C-c");
        t->send_keys("Down");
        ASSERT_TRUE(t->wait_for_screen(marked_item_is(2))) << "Ctrl+C ended the menu";
        auto pid = t->program_pid();
        ASSERT_TRUE(pid);
        ::kill(*pid, signo);
        expect_ended(*t, 128 + signo);
        EXPECT_TRUE(work_files().empty());
    }
}
