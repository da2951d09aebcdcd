// The game program's start and end through marvolex-headless: the checks' lines and exit
// codes, a driver file that will not load, and konec from the menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/program_sessions/session_support.h"
#include "tests/support/closing_screen.h"

namespace {

using session_test::put_game_files;
using session_test::run_session;
using test_support::TempDir;

struct Missing {
    const char* what;
    std::vector<std::string> removed;
    std::string out;
};

void PrintTo(const Missing& m, std::ostream* os) { *os << m.what; }

class MissingFiles : public ::testing::TestWithParam<Missing> {};

TEST_P(MissingFiles, EachPrintsItsLineInOrderAndTheProgramEndsWithOne)
{
    TempDir dir;
    put_game_files(dir);
    for (const auto& name : GetParam().removed) std::filesystem::remove(dir.path / name);
    const auto r = run_session(dir, "key Esc\n");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, GetParam().out);
}

const std::string k2 = "Chyba 02: Chybi soubor SETUP.CFG. Nastavte parametry souborem SETUP.EXE.\n";
const std::string k3 = "Chyba 03: Chybi soubor VGA256.BGI.\n";
const std::string k4 = "Chyba 04: Chybi soubor MARVODAT.FIL.\n";

INSTANTIATE_TEST_SUITE_P(Cases, MissingFiles,
                         ::testing::Values(Missing{"config", {"SETUP.CFG"}, k2}, Missing{"driver", {"VGA256.BGI"}, k3},
                                           Missing{"pictures", {"MARVODAT.FIL"}, k4},
                                           Missing{"driver_and_pictures", {"MARVODAT.FIL", "VGA256.BGI"}, k3 + k4},
                                           Missing{"config_and_pictures", {"SETUP.CFG", "MARVODAT.FIL"}, k2 + k4},
                                           Missing{
                                               "all_three", {"VGA256.BGI", "MARVODAT.FIL", "SETUP.CFG"}, k2 + k3 + k4}),
                         [](const auto& param_info) { return std::string(param_info.param.what); });

TEST(StartupSession, ADamagedDriverFileEndsWithTheKernelsMessageAndZero)
{
    TempDir dir;
    put_game_files(dir);
    std::string driver = session_test::driver_bytes();
    driver[30] ^= 0x55;  // inside the description: the checksum no longer holds
    dir.write("VGA256.BGI", driver);
    const auto r = run_session(dir, "key Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Error: Invalid device driver file (VGA256.BGI)\n");
}

// Esc in the menu (on a mono monitor, so straight from the dissolve to the menu) is konec.
TEST(StartupSession, EscInTheMenuShowsTheClosingScreenAndEndsWithZero)
{
    TempDir dir;
    put_game_files(dir, 2);
    const auto r = run_session(dir, "wait 1000\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test_support::closing_screen_fault(r.out), "");
}

}  // namespace
