// The start of the game program: the checks and their lines, the graphics kernel's refusal,
// and the state the start-up leaves for the menu.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/fonts.h"
#include "game/graphics/palette.h"
#include "game/shell/startup.h"
#include "tests/startup/startup_fixture.h"

namespace marvo {
namespace {

using startup_test::Machine;
using startup_test::put_game_files;
using test_support::TempDir;

const std::string kLine1 = "Chyba 01: Jina graficka karta. Tento program je pouze pro kartu VGA.\n";
const std::string kLine2 = "Chyba 02: Chybi soubor SETUP.CFG. Nastavte parametry souborem SETUP.EXE.\n";
const std::string kLine3 = "Chyba 03: Chybi soubor VGA256.BGI.\n";
const std::string kLine4 = "Chyba 04: Chybi soubor MARVODAT.FIL.\n";

struct CheckCase {
    const char* what;
    std::vector<std::string> removed;  // of SETUP.CFG, VGA256.BGI, MARVODAT.FIL
    bool vga;
    std::string lines;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.what; }

class StartupChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(StartupChecks, PrintEveryFailedCheckInOrderAndEndWithOne)
{
    const CheckCase& c = GetParam();
    TempDir dir;
    put_game_files(dir);
    for (const auto& name : c.removed) std::filesystem::remove(dir.path / name);
    Machine m(dir);
    m.pc.set_vga_bios(c.vga);
    m.pc.vga.frame.fill(9);
    EXPECT_EQ(m.run(), 1);
    EXPECT_EQ(m.console(), c.lines);
    // Nothing of graphics happened: the screen is as the program found it.
    EXPECT_FALSE(m.game->bgi.in_graphics());
    EXPECT_EQ(m.pc.video_mode(), Pc::kTextMode) << "the monitor stays on the console";
    EXPECT_EQ(m.pc.vga.frame[31999], 9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupChecks,
    ::testing::Values(
        CheckCase{"config", {"SETUP.CFG"}, true, kLine2}, CheckCase{"driver", {"VGA256.BGI"}, true, kLine3},
        CheckCase{"pictures", {"MARVODAT.FIL"}, true, kLine4},
        CheckCase{"driver_and_pictures", {"VGA256.BGI", "MARVODAT.FIL"}, true, kLine3 + kLine4},
        CheckCase{"all_three", {"MARVODAT.FIL", "SETUP.CFG", "VGA256.BGI"}, true, kLine2 + kLine3 + kLine4},
        CheckCase{"no_vga", {}, false, kLine1},
        CheckCase{"everything", {"SETUP.CFG", "VGA256.BGI", "MARVODAT.FIL"}, false, kLine1 + kLine2 + kLine3 + kLine4}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

TEST(Startup, FindsTheFilesWhateverTheCaseOfTheirNamesButNotFolders)
{
    TempDir dir;
    dir.write("Setup.Cfg", std::string{1, 1});
    dir.write("vga256.bgi", startup_test::driver_bytes());
    std::filesystem::create_directory(dir.path / "MARVODAT.FIL");
    Machine m(dir);
    EXPECT_EQ(run_startup_checks(*m.game), 4);
    EXPECT_EQ(m.console(), kLine4);
}

// Installed, the settings are looked for in the player's folder and the data in the data
// folder, each only there; a missing one is named by its full path.
TEST(Startup, InstalledLooksInThePlayersAndTheDataFolderAndNamesFullPaths)
{
    struct Case {
        const char* what;
        std::vector<std::string> player, data;  // the files each folder holds
        std::vector<int> missing;               // the checks that fail
    } cases[] = {
        {"all_in_place", {"SETUP.CFG"}, {"VGA256.BGI", "MARVODAT.FIL"}, {}},
        {"nothing", {}, {}, {2, 3, 4}},
        {"data_in_the_players_folder", {"SETUP.CFG", "VGA256.BGI", "MARVODAT.FIL"}, {}, {3, 4}},
        {"settings_in_the_data_folder", {}, {"SETUP.CFG", "VGA256.BGI", "MARVODAT.FIL"}, {2}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::filesystem::create_directories(dir.path / "player");
        std::filesystem::create_directories(dir.path / "share");
        auto put = [&](const std::string& folder, const std::string& name) {
            dir.write(folder + "/" + name, name == "VGA256.BGI" ? startup_test::driver_bytes() : std::string{1, 1});
        };
        for (const auto& name : c.player) put("player", name);
        for (const auto& name : c.data) put("share", name);
        Machine m(dir);
        m.pc.dir = dir.path / "player";
        m.pc.data_dir = dir.path / "share";
        std::string lines;
        for (int check : c.missing) {
            if (check == 2)
                lines += "Chyba 02: Chybi soubor " + (dir.path / "player/SETUP.CFG").string() +
                         ". Nastavte parametry programem marvolex-setup.\n";
            if (check == 3) lines += "Chyba 03: Chybi soubor " + (dir.path / "share/VGA256.BGI").string() + ".\n";
            if (check == 4) lines += "Chyba 04: Chybi soubor " + (dir.path / "share/MARVODAT.FIL").string() + ".\n";
        }
        EXPECT_EQ(run_startup_checks(*m.game), c.missing.empty() ? 0 : c.missing.back()) << c.what;
        EXPECT_EQ(m.console(), lines) << c.what;
    }
}

struct DriverCase {
    const char* what;
    std::string bytes;
    std::string line;
};

void PrintTo(const DriverCase& c, std::ostream* os) { *os << c.what; }

class DamagedDriver : public ::testing::TestWithParam<DriverCase> {};

// A driver file that is there but will not load: the kernel's message, and the program ends
// with 0, as the graphics start-up always did.
TEST_P(DamagedDriver, PrintsTheKernelsMessageAndEndsWithZero)
{
    TempDir dir;
    put_game_files(dir);
    dir.write("VGA256.BGI", GetParam().bytes);
    Machine m(dir);
    EXPECT_EQ(m.run(), 0);
    EXPECT_EQ(m.console(), GetParam().line + "\n");
    EXPECT_FALSE(m.game->bgi.in_graphics());
    EXPECT_EQ(m.pc.video_mode(), Pc::kTextMode);
}

std::string with_byte(std::string s, std::size_t at, char v)
{
    s[at] = v;
    return s;
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedDriver,
                         ::testing::Values(DriverCase{"empty", "", "Error: Invalid device driver file (VGA256.BGI)"},
                                           DriverCase{"text", "not a driver at all, just some words in a file",
                                                      "Error: Invalid device driver file (VGA256.BGI)"},
                                           DriverCase{"one_byte_changed",
                                                      with_byte(startup_test::driver_bytes(), 40, 'x'),
                                                      "Error: Invalid device driver file (VGA256.BGI)"},
                                           DriverCase{"cut_short", startup_test::driver_bytes().substr(0, 63),
                                                      "Error: Invalid device driver file (VGA256.BGI)"},
                                           DriverCase{"other_version", with_byte(startup_test::driver_bytes(), 8, 2),
                                                      "Error: Invalid File Version Number"}),
                         [](const auto& param_info) { return std::string(param_info.param.what); });

TEST(Startup, DetectAcceptsTheVgaBios)
{
    TempDir dir;
    Machine m(dir);
    EXPECT_EQ(detect_vga256(*m.game), 0);
    m.pc.set_vga_bios(false);
    EXPECT_EQ(detect_vga256(*m.game), -11);
}

struct ControlCase {
    int control;
    bool driver;
    bool mouse;
};

void PrintTo(const ControlCase& c, std::ostream* os)
{
    *os << "control " << c.control << (c.driver ? ", driver" : ", no driver");
}

class StartupState : public ::testing::TestWithParam<ControlCase> {};

// Mono, so that no animation plays: what the start-up leaves for the menu.
TEST_P(StartupState, GraphicsPaletteWorldSeedAndMouse)
{
    TempDir dir;
    put_game_files(dir, 2, GetParam().control);
    Machine m(dir);
    m.pc.set_mouse_installed(GetParam().driver);
    m.pc.set_seed(4242);
    Game& g = *m.game;
    m.pc.vga.frame.fill(77);
    for (int i = 0; i < 256; ++i) m.pc.vga.set_register(static_cast<std::uint8_t>(i), 10, 20, 30);
    g.world.location.fill(3);
    g.world.takeable.fill(1);
    g.world.carry_only.fill(1);

    EXPECT_EQ(start_up(g), std::nullopt);
    EXPECT_EQ(m.console(), "");
    EXPECT_TRUE(g.bgi.in_graphics());
    EXPECT_EQ(g.config.monitor, 2);
    EXPECT_EQ(g.pointer.present, GetParam().mouse);
    EXPECT_TRUE(g.shell.break_handler);
    // INT 1Fh: the BIOS draws codes 128..255 with the system font's upper half.
    EXPECT_EQ(g.shell.graphics_chars.data(), assets::system_font().data() + 128 * 8);
    EXPECT_EQ(g.shell.graphics_chars.size(), 128u * 8);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(m.pc.vga.colour(static_cast<std::uint8_t>(i)), Rgb6{}) << i;
    for (std::uint8_t b : m.pc.vga.frame) ASSERT_EQ(b, 0);
    for (unsigned k = 1; k <= kStateCount; ++k) {
        ASSERT_EQ(g.world.location[k], 0) << k;
        ASSERT_EQ(g.world.takeable[k], 0) << k;
        ASSERT_EQ(g.world.carry_only[k], 0) << k;
    }
    // Seeded from the machine's clock: the same numbers as a generator seeded with it.
    Random expected;
    expected.seed(4242);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(g.random.below(1000), expected.below(1000));
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupState,
                         ::testing::Values(ControlCase{1, true, false},  // keyboard chosen: the driver is left alone
                                           ControlCase{2, true, true},   // mouse chosen and there
                                           ControlCase{2, false, false}  // mouse chosen, no driver
                                           ));

// A machine that notes the time of every switch of video mode.
class ModeWatchingPc : public HeadlessPc {
public:
    std::vector<std::pair<std::uint8_t, std::uint64_t>> switches;

protected:
    void video_mode_changed() override { switches.emplace_back(video_mode(), clock_us()); }
};

// The card switches to graphics as soon as the checks have passed, before the third of a
// second of dissolve (a desktop opens its window then, black); quitting from the menu
// switches back to text for the closing screen.
TEST(Startup, GraphicsStartBeforeTheDissolveAndEndBeforeTheClosingScreen)
{
    TempDir dir;
    put_game_files(dir, 2);  // mono: no logo, the menu follows the dissolve
    ModeWatchingPc pc;
    pc.dir = dir.path;
    Game game(pc);
    load_stored_script(game.script, assets::stored_script());
    pc.set_events(parse_event_list("wait 1000\nkey Esc\n"));
    EXPECT_EQ(run_program(game), 0);
    ASSERT_EQ(pc.switches.size(), 2u);
    EXPECT_EQ(pc.switches[0].first, Pc::kGraphicsMode);
    EXPECT_LT(pc.switches[0].second, 10'000u) << "graphics start at once, not after the dissolve";
    EXPECT_EQ(pc.switches[1].first, Pc::kTextMode);
    EXPECT_GE(pc.switches[1].second, 1'000'000u) << "after the menu's key";
    EXPECT_EQ(pc.video_mode(), Pc::kTextMode);
}

// The screen is cleared 7 bytes at a time round the video window, spread by the clock over
// about a third of a second: never at once, never in a busy loop.
TEST(Startup, DissolveTakesAThirdOfASecondAndClearsEveryByte)
{
    TempDir dir;
    Machine m(dir);
    m.pc.vga.frame.fill(200);
    const std::uint64_t t0 = m.pc.clock_us();
    dissolve_screen(*m.game);
    const std::uint64_t took = m.pc.clock_us() - t0;
    EXPECT_GE(took, 330'000u);
    EXPECT_LE(took, 360'000u);
    for (std::uint8_t b : m.pc.vga.frame) ASSERT_EQ(b, 0);
}

// A machine that keeps the screen as it was when its clock first passed a moment.
class WatchedPc : public HeadlessPc {
public:
    std::uint64_t look_at_us = 0;
    std::optional<std::array<std::uint8_t, kFrameBytes>> seen;

protected:
    void wait_events(std::uint64_t until_us) override
    {
        HeadlessPc::wait_events(until_us);
        if (!seen && clock_us() >= look_at_us) seen = vga.frame.bytes();
    }
};

// Half way through, the bytes cleared are exactly the first writes of the walk 0, 7, 14, ...
// round the 64 KB window, and about half of them.
TEST(Startup, DissolveClearsInScatteredOrder)
{
    WatchedPc pc;
    Game g(pc);
    pc.vga.frame.fill(200);
    pc.look_at_us = pc.clock_us() + 166'000;
    dissolve_screen(g);
    ASSERT_TRUE(pc.seen);
    const auto& f = *pc.seen;
    auto at = [&](unsigned k) { return static_cast<std::uint16_t>(7u * k); };
    unsigned n = 0;
    while (n < 65536 && (at(n) >= kFrameBytes || f[at(n)] == 0)) ++n;
    for (unsigned k = n; k < 65536; ++k)
        if (at(k) < kFrameBytes) {
            ASSERT_EQ(f[at(k)], 200) << "write " << k << " of " << n << " done";
        }
    EXPECT_GT(n, 65536u * 4 / 10);
    EXPECT_LT(n, 65536u * 6 / 10);
}

}  // namespace
}  // namespace marvo
