/*
 * Checks how the game finds its files by name and how file errors reach the player. Lookups go
 * through HeadlessPc with its folder set to a temporary one, and must ignore case while refusing
 * folders and paths that lead out. Failed reads and writes throw a RuntimeError with a number: 100
 * for reading past the end, 101 for a full disk, 103 for a file that is not open. The last test
 * starts a child program for each of these and checks that the same number becomes its exit code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dos_file.h"
#include "platform/headless/headless_pc.h"
#include "platform/runtime_error.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

using namespace marvo;
namespace fs = std::filesystem;

using test_support::TempDir;

TEST(Files, NamesAreFoundWhateverTheirCase)
{
    TempDir d;
    d.write("MARVODAT.FIL", "x");
    d.write("Setup.Cfg", "y");
    fs::create_directories(d.path / "vga256.bgi");  // a folder is not a file
    HeadlessPc pc;
    pc.dir = d.path;
    EXPECT_EQ(pc.find_file("marvodat.fil"), d.path / "MARVODAT.FIL");
    EXPECT_EQ(pc.find_file("setup.cfg"), d.path / "Setup.Cfg");
    EXPECT_FALSE(pc.find_file("vga256.bgi"));
    // The file exists inside the folder under this name, but a name that climbs out of the folder
    // must not be found.
    EXPECT_FALSE(pc.find_file("../marvodat.fil"));
    EXPECT_FALSE(pc.find_file(""));
    // Creating under another case must reuse the existing file; otherwise a case-sensitive disk
    // would end up with two files whose names differ only in case.
    EXPECT_EQ(pc.path_for_create("setup.cfg"), d.path / "Setup.Cfg") << "an existing file keeps its name";
    EXPECT_EQ(pc.path_for_create("SAVEGAME.001"), d.path / "SAVEGAME.001");
}

TEST(Files, UncheckedOperationsRaiseTheRuntimeErrors)
{
    TempDir d;
    d.write("one", "A");
    DosFile f;
    ASSERT_TRUE(f.open_read(d.path / "one"));
    std::uint8_t two[2];
    // The file holds one byte and two are asked for. FAIL() leaves the test at once, so the catch
    // block is reached only by a real exception.
    try {
        f.read(two);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code, 100);
        // The location must name the file that called read, which is this one.
        EXPECT_NE(e.location.find("files_test.cpp:"), std::string::npos) << e.location;
    }
    DosFile closed;
    try {
        closed.read(two);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code, 103);
    }
    // The same short file read with read_some: it returns the 1 byte there is, and the caller has
    // to look at the count.
    DosFile counted;
    ASSERT_TRUE(counted.open_read(d.path / "one"));
    EXPECT_EQ(counted.read_some(two), 1u) << "a counted read is no error";
    EXPECT_FALSE(DosFile().open_read(d.path / "missing"));
}

TEST(Files, AFullDiskIsDiskWriteError)
{
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    DosFile f;
    ASSERT_TRUE(f.create("/dev/full"));
    std::vector<std::uint8_t> big(1 << 16, 7);
    try {
        // The error may come from the write or, if bytes are still buffered, only from the close,
        // so both stand inside the try.
        f.write(big);
        f.close();
        FAIL() << "writing to a full disk succeeded";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code, 101);
    }
}

// The report as a player sees it: one console line, and the number as the exit code.
TEST(Files, TheReportLineAndExitCodeOfAProgram)
{
    TempDir d;
    d.write("short.bin", "A");
    struct Case {
        const char* what;
        int code;
    };
    for (const Case& c : {Case{"read-past-end", 100}, Case{"not-open", 103}, Case{"disk-full", 101}}) {
        // Skips only the full-disk case where the device is missing; the other two still run.
        if (c.code == 101 && !fs::exists("/dev/full")) continue;
        auto r =
            test_support::run_with_input(std::string(MARVO_RUNTIME_ERROR_CHILD) + " " + c.what, "", d.path.string());
        EXPECT_EQ(r.status, c.code) << c.what;
        std::string prefix = "Runtime error " + std::to_string(c.code) + " at tests/platform/runtime_error_child.cpp:";
        // Searching backwards from position 0 can match only at the start, so this means "begins
        // with the prefix". The line number after the colon is left open.
        EXPECT_EQ(r.out.rfind(prefix, 0), 0u) << r.out;
        EXPECT_EQ(r.out.back(), '\n');
        // The first line feed must also be the last character, so the output cannot hold a second
        // line.
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "exactly one line";
        EXPECT_EQ(r.out[r.out.size() - 2], '.');
    }
}
