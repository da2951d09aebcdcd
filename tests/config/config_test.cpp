/*
 * Checks the two readers and the writer of the two-byte SETUP.CFG, monitor first and control
 * second. The same contents go through read_config_setup and read_config_game because the two
 * disagree: the setup reader raises a RuntimeError on a short file and turns out-of-range bytes
 * into 1, while the game reader raises nothing here and takes odd values as they are. The writer
 * tests call write_config and then inspect the folder itself, so a leftover temporary file, a
 * changed mode or a replaced link shows up. Each test, and each table row, works in a fresh
 * TempDir.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime_error.h"
#include "shared/config.h"
#include "tests/support/temp_dir.h"

using namespace marvo;
namespace fs = std::filesystem;

namespace {

using test_support::TempDir;

struct ReadCase {
    const char* what;
    std::optional<std::string> file;  // nothing: no file at all
    int setup_error;                  // the run-time error the setup program's reader raises, or 0
    int setup_monitor, setup_control;
    int game_monitor, game_control;  // the game starts with control 0
};

// Lengths are given explicitly because a literal holding \x00 would otherwise be cut there:
// "\x00\x02" would become an empty string. Where setup_error is not 0, the setup_monitor and
// setup_control columns are not compared. The bytes 7 and 0 show the two rules side by side: the
// setup reader gives 1 and 1, the game reader 7 and 0.
const ReadCase kReadCases[] = {
    {"missing", std::nullopt, 0, 1, 1, 1, 0},
    {"empty", std::string(), io_error::kReadPastEnd, 0, 0, 1, 1},
    {"one byte", std::string("\x02", 1), io_error::kReadPastEnd, 0, 0, 2, 1},
    {"mono and mouse", std::string("\x02\x02", 2), 0, 2, 2, 2, 2},
    {"colour and keyboard", std::string("\x01\x01", 2), 0, 1, 1, 1, 1},
    {"out of range", std::string("\x07\x00", 2), 0, 1, 1, 7, 0},
    {"first out of range", std::string("\x00\x02", 2), 0, 1, 2, 0, 2},
    {"bytes after the second", std::string("\x02\x01\x09\x09", 4), 0, 2, 1, 2, 1},
};

}  // namespace

TEST(ConfigReaders, FollowEachProgramsRules)
{
    for (const auto& c : kReadCases) {
        SCOPED_TRACE(c.what);
        TempDir d;
        if (c.file) d.write("SETUP.CFG", *c.file);

        SetupConfig setup;
        if (c.setup_error != 0) {
            try {
                read_config_setup(d.path, setup);
                // Reached only when the reader returns normally; without it such a case would pass
                // with nothing checked.
                ADD_FAILURE() << "no run-time error";
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.code, c.setup_error);
                // Only the prefix is compared, so what follows the colon may change as the source
                // is edited.
                EXPECT_EQ(e.location.rfind("shared/config.cpp:", 0), 0u) << e.location;
            }
        } else {
            read_config_setup(d.path, setup);
            EXPECT_EQ(setup.monitor, c.setup_monitor);
            EXPECT_EQ(setup.control, c.setup_control);
        }

        SetupConfig game;
        read_config_game(d.path, game);
        EXPECT_EQ(game.monitor, c.game_monitor);
        EXPECT_EQ(game.control, c.game_control);
    }
}

// Control starts at 2 because the table above starts it at 0, where a reader that cleared the
// field would look the same as one that left it alone. Monitor starts at 9, so the 1 must have
// been written by the reader.
TEST(ConfigReaders, GameLeavesControlAsItWasWhenTheFileIsMissing)
{
    TempDir d;
    SetupConfig game{9, 2};
    read_config_game(d.path, game);
    EXPECT_EQ(game.monitor, 1);
    EXPECT_EQ(game.control, 2);
}

TEST(ConfigReaders, FindTheFileWhateverTheCaseOfItsName)
{
    TempDir d;
    d.write("Setup.Cfg", "\x02\x02");
    fs::create_directories(d.path / "other" / "setup.cfg");  // a folder of that name is no file
    SetupConfig setup, game;
    read_config_setup(d.path, setup);
    read_config_game(d.path, game);
    EXPECT_EQ(setup.monitor, 2);
    EXPECT_EQ(game.control, 2);

    SetupConfig in_folder;
    read_config_setup(d.path / "other", in_folder);
    EXPECT_EQ(in_folder.monitor, 1) << "a folder called setup.cfg is read as a missing file";
    EXPECT_EQ(in_folder.control, 1);
}

struct WriteCase {
    const char* what;
    const char* existing_name;  // nullptr: no file yet
    std::string existing;
    const char* written_name;
};

// The third case starts from six bytes, so overwriting in place without shortening would leave
// "junk" behind the two new ones. Comparing the whole list of names also catches a second
// SETUP.CFG created beside setup.cfg.
TEST(ConfigWriter, WritesTheTwoBytesUnderTheNameTheFileHas)
{
    const WriteCase cases[] = {
        {"new file", nullptr, "", "SETUP.CFG"},
        {"lower case", "setup.cfg", std::string("\x01\x01", 2), "setup.cfg"},
        {"mixed case, longer", "Setup.cfg", "\x01\x01junk", "Setup.cfg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir d;
        if (c.existing_name) d.write(c.existing_name, c.existing);
        ASSERT_TRUE(write_config(d.path, SetupConfig{2, 1}));
        EXPECT_EQ(d.names(), std::vector<std::string>{c.written_name}) << "no second file, no temporary left";
        EXPECT_EQ(d.read(c.written_name), std::string("\x02\x01", 2)) << "exactly two bytes, monitor first";

        SetupConfig back;
        read_config_setup(d.path, back);
        EXPECT_EQ(back.monitor, 2);
        EXPECT_EQ(back.control, 1);
    }
}

TEST(ConfigWriter, KeepsTheFilesPermissions)
{
    TempDir d;
    d.write("SETUP.CFG", "\x01\x01");
    // Mode 0600 is narrower than what a new file commonly gets, so a replacement made without
    // carrying the mode over would be noticed.
    fs::permissions(d.path / "SETUP.CFG", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(write_config(d.path, SetupConfig{1, 2}));
    EXPECT_EQ(fs::status(d.path / "SETUP.CFG").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(ConfigWriter, ReportsAFileThatCannotBeCreated)
{
    TempDir d;
    fs::create_directories(d.path / "taken" / "SETUP.CFG");
    EXPECT_FALSE(write_config(d.path / "taken", SetupConfig{1, 1})) << "the name is a folder";
    EXPECT_FALSE(write_config(d.path / "gone", SetupConfig{1, 1})) << "the folder does not exist";

    // Refused by the file's own permission bits, for root as for anyone.
    d.write("SETUP.CFG", "\x02\x02");
    // A rename over the file needs write access only to the folder, and root can open the file
    // regardless of its mode, so neither would refuse by itself.
    fs::permissions(d.path / "SETUP.CFG", fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(write_config(d.path, SetupConfig{1, 1})) << "a read-only file";
    EXPECT_EQ(d.read("SETUP.CFG"), "\x02\x02");
}

TEST(ConfigWriter, ALinkedFileIsWrittenWhereTheLinkPoints)
{
    TempDir d;
    fs::create_directories(d.path / "keep");
    d.write("keep/my-settings.cfg", "\x01\x01");
    fs::create_directories(d.path / "game");
    // The relative target is resolved from the folder holding the link, not from the working
    // directory, hence the "../".
    fs::create_symlink("../keep/my-settings.cfg", d.path / "game" / "setup.cfg");
    ASSERT_TRUE(write_config(d.path / "game", SetupConfig{2, 2}));
    EXPECT_TRUE(fs::is_symlink(d.path / "game" / "setup.cfg")) << "the link stays a link";
    EXPECT_EQ(d.read("keep/my-settings.cfg"), "\x02\x02");
    EXPECT_EQ(d.names(), (std::vector<std::string>{"game", "keep"}));
    // names() gives just the top level of the temporary folder, so the target's own folder is
    // counted separately.
    EXPECT_EQ(std::distance(fs::directory_iterator(d.path / "keep"), fs::directory_iterator{}), 1)
        << "no temporary left beside the target";
}

// A write that fails once the file is open (here: the file size limit) ends with the
// run-time error report and leaves the file that was there as it was.
TEST(ConfigWriter, FailedWriteLeavesThePreviousFileWhole)
{
    TempDir d;
    d.write("setup.cfg", "\x02\x02");
    // The size limit and the ignored signal belong to a whole process, so they are set in a child
    // and the test runner keeps its own.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ kills the process; ignored, it lets the write fail with an error that
        // the writer can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // One byte still fits and the second does not, so the failure comes in the middle of the
        // two-byte file. The child leaves through _exit, carrying the error code as its status,
        // and never returns into the test framework.
        rlimit one_byte{1, 1};
        ::setrlimit(RLIMIT_FSIZE, &one_byte);
        try {
            write_config(d.path, SetupConfig{1, 1});
        } catch (const RuntimeError& e) {
            ::_exit(e.code);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit status means something only after a normal exit; a child killed by a signal stops
    // the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), io_error::kDiskWrite);
    EXPECT_EQ(d.names(), std::vector<std::string>{"setup.cfg"}) << "the temporary file is gone";
    EXPECT_EQ(d.read("setup.cfg"), "\x02\x02");
}
