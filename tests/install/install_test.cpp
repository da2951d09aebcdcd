// `cmake --install` into a scratch prefix: the layout, the menu entry and the metainfo as
// their validators see them, the manual pages as man renders them, and the installed game
// played to a save from an empty current folder (the player's folder) and from a folder
// with the game's files (the DOS way).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/install/install_support.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using install_test::quote;
using test_support::run_with_input;
using test_support::TempDir;

// One install for the whole suite, into a scratch prefix that goes with it.
class Installed : public ::testing::Test {
protected:
    // gtest runs this once, before the first test here. root_ must be set before prefix() is
    // called, since prefix() dereferences it. The result is only stored, and SetUp judges it for
    // each test.
    static void SetUpTestSuite()
    {
        root_ = new TempDir();
        const auto r = run_with_input(std::string(MARVO_CMAKE) + " --install " + quote(MARVO_BUILD_DIR) + " --prefix " +
                                          quote((prefix()).string()),
                                      "");
        install_status_ = r.status;
        install_output_ = r.out + r.err;
    }
    static void TearDownTestSuite()
    {
        delete root_;
        root_ = nullptr;
    }
    // A fatal failure in SetUp keeps the test body from running, so a failed install shows up in
    // each test with the installer's own output instead of as a string of missing files.
    void SetUp() override { ASSERT_EQ(install_status_, 0) << install_output_; }
    // Usable only between SetUpTestSuite and TearDownTestSuite. All tests share this one tree, so
    // a test that has to change installed files works on a copy.
    static fs::path prefix() { return root_->path / "prefix"; }

    static TempDir* root_;
    static int install_status_;
    static std::string install_output_;
};
TempDir* Installed::root_ = nullptr;
// Starts as a failure, so only a real exit status of 0 lets a test past SetUp.
int Installed::install_status_ = -1;
std::string Installed::install_output_;

TEST_F(Installed, EveryFileIsInItsPlace)
{
    for (const auto& f : install_test::expected_files(MARVO_DESKTOP_BUILT))
        EXPECT_TRUE(fs::is_regular_file(prefix() / f)) << f;
    // The programs are the four, and they answer from their installed place.
    for (const char* p : {"marvolex-setup", "marvolex-tool", "marvolex-headless"}) {
        // The path goes through a shell, hence quote(): a scratch path with a space or an
        // apostrophe stays one word.
        const auto r = run_with_input(quote((prefix() / "bin" / p).string()) + " --version", "");
        EXPECT_EQ(r.status, 0) << p;
        // The whole output is compared, so an extra line or a missing newline fails too.
        EXPECT_EQ(r.out, std::string(p) + " " + MARVO_PROJECT_VERSION + "\n");
    }
    // The icon's sizes are what their folders say.
    const auto file =
        run_with_input("file -b " + quote((prefix() / "share/icons/hicolor/48x48/apps/marvolex.png").string()), "");
    // These numbers come from the image itself: -b leaves the file name out of the answer, so the
    // folder's 48x48 cannot satisfy the check.
    EXPECT_NE(file.out.find("48 x 48"), std::string::npos) << file.out;
}

TEST_F(Installed, TheMenuEntryAndTheMetainfoPassTheirValidators)
{
    // Either tool missing skips the whole test, including the plain text checks below that need
    // neither.
    if (!test_support::have_program("desktop-file-validate") || !test_support::have_program("appstreamcli"))
        GTEST_SKIP() << "desktop-file-validate or appstreamcli missing (scripts/install-deps.sh --test)";
    for (const auto& [file, lines] : install_test::menu_entries()) {
        SCOPED_TRACE(file);
        const auto desktop = prefix() / "share/applications" / file;
        const auto d = run_with_input("desktop-file-validate " + quote(desktop.string()), "");
        EXPECT_EQ(d.status, 0) << d.out << d.err;
        // The validator can exit with 0 and still print hints, so the status alone is not enough.
        EXPECT_EQ(d.out + d.err, "") << "not even a hint";
        const std::string entry = test_support::read_text(desktop);
        // A plain substring search. A line that ends in \n fixes the end of the value:
        // "Exec=marvolex\n" is not found in "Exec=marvolex-setup\n". One that stops at "=" only
        // asks that the key be there.
        for (const auto& line : lines) EXPECT_NE(entry.find(line), std::string::npos) << line;
    }

    const auto metainfo = prefix() / "share/metainfo" / (std::string(MARVO_APP_ID) + ".metainfo.xml");
    // --no-net keeps the validator from checking web addresses, so the result does not depend on a
    // connection.
    const auto a = run_with_input("appstreamcli validate --no-net " + quote(metainfo.string()), "");
    EXPECT_EQ(a.status, 0) << a.out << a.err;
    const std::string xml = test_support::read_text(metainfo);
    // The literals join at compile time, so both macros must be string literals. The closing quote
    // is part of the match: version 1.2 is not satisfied by an entry for 1.2.1. Raising the
    // project's version without adding a release entry fails here.
    EXPECT_NE(xml.find("<release version=\"" MARVO_PROJECT_VERSION "\""), std::string::npos);
    EXPECT_NE(xml.find("<launchable type=\"desktop-id\">" MARVO_APP_ID ".desktop</launchable>"), std::string::npos);
    EXPECT_NE(xml.find("<screenshot type=\"default\">"), std::string::npos);
}

TEST_F(Installed, EveryManualPageRendersWithoutAWarning)
{
    if (!test_support::have_program("man")) GTEST_SKIP() << "man missing (scripts/install-deps.sh --test)";
    for (const char* page :
         {"man6/marvolex.6.gz", "man6/marvolex-setup.6.gz", "man1/marvolex-tool.1.gz", "man1/marvolex-headless.1.gz"}) {
        // -l renders the given file instead of searching the manual path. The fixed locale and
        // width keep the output the same on every terminal, and --warnings sends the formatter's
        // complaints to stderr, which must stay empty below.
        const auto r = run_with_input(
            "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l " + quote((prefix() / "share/man" / page).string()), "");
        EXPECT_EQ(r.status, 0) << page << ": " << r.err;
        EXPECT_EQ(r.err, "") << page;
        EXPECT_NE(r.out.find("NAME"), std::string::npos) << page;
        EXPECT_NE(r.out.find("marvolex " MARVO_PROJECT_VERSION), std::string::npos) << page << ": no version";
    }
}

// The first 53 steps of the walkthrough, saved into slot 2, then quit: the recorded session
// (tests/sessions/save_half_way.events), which leaves SaveGame.002.
test_support::ProcessResult play_to_a_save(const fs::path& program, const fs::path& cwd, const fs::path& home,
                                           const fs::path& transcript)
{
    // env -u drops any XDG_DATA_HOME inherited from whoever runs the tests; otherwise it would
    // take the place of HOME. The fixed seed and the recorded events make runs repeatable, which
    // the comparison of two saved games relies on.
    return run_with_input("env -u XDG_DATA_HOME HOME=" + quote(home.string()) + " " + quote(program.string()) +
                              " --seed 7 --events " + quote(std::string(MARVO_SESSIONS) + "/save_half_way.events") +
                              " --transcript " + quote(transcript.string()),
                          "", cwd.string());
}

TEST_F(Installed, FromAnEmptyFolderTheGameSavesInThePlayersFolderOnly)
{
    TempDir scratch;
    // cwd and home are created because fs::is_empty throws on a missing path. data_home is left
    // out on purpose of the setup: the run has to make it, with the player's folder inside.
    const fs::path cwd = scratch.path / "cwd", home = scratch.path / "home", data_home = scratch.path / "xdg";
    fs::create_directories(cwd);
    fs::create_directories(home);
    const auto install_before = install_test::snapshot(prefix());

    // With XDG_DATA_HOME set, the player's folder is under it.
    const auto r = run_with_input("HOME=" + quote(home.string()) + " XDG_DATA_HOME=" + quote(data_home.string()) + " " +
                                      quote((prefix() / "bin/marvolex-headless").string()) + " --seed 7 --events " +
                                      quote(std::string(MARVO_SESSIONS) + "/save_half_way.events"),
                                  "", cwd.string());
    EXPECT_EQ(r.status, 0) << r.err;
    const fs::path player = data_home / "marvolex";
    // Position 0 means the output opens with this message; finding it further down would not do.
    EXPECT_EQ(r.out.find("Prvni spusteni: nastaveni VGA color a Klavesnice je ulozeno v souboru\n" +
                         (player / "SETUP.CFG").string() + ".\n"),
              0u)
        << r.out;
    EXPECT_EQ(test_support::read_text(player / "SETUP.CFG"), std::string("\x01\x01", 2));
    // fs::file_size throws when the file is missing, so this line also proves that slot 2 was
    // written.
    EXPECT_EQ(fs::file_size(player / "SaveGame.002"), 3914u);
    // snapshot counts folders as well as files, so a stray empty subfolder would raise the count
    // above 2.
    EXPECT_EQ(install_test::snapshot(player).size(), 2u) << "only SETUP.CFG and the saved game";
    EXPECT_TRUE(fs::is_empty(cwd)) << "the current folder stays empty";
    EXPECT_TRUE(fs::is_empty(home)) << "HOME is not used when XDG_DATA_HOME is set";
    // Compares names and bytes, so a file rewritten with other contents is noticed as well as one
    // added or removed.
    EXPECT_EQ(install_test::snapshot(prefix()), install_before) << "the install is left as it was";

    // Without it, under HOME; a second start finds the settings and says nothing of them.
    const auto again = play_to_a_save(prefix() / "bin/marvolex-headless", cwd, home, scratch.path / "t.txt");
    EXPECT_EQ(again.status, 0) << again.err;
    const fs::path home_player = home / ".local/share/marvolex";
    EXPECT_EQ(fs::file_size(home_player / "SaveGame.002"), 3914u);
    // Same seed and same events must give the same bytes whichever folder they land in.
    // EXPECT_TRUE on == keeps a failure from printing the binary contents.
    EXPECT_TRUE(test_support::read_text(home_player / "SaveGame.002") ==
                test_support::read_text(player / "SaveGame.002"))
        << "the same game saved";
    EXPECT_TRUE(fs::is_empty(cwd));
    // The previous run left its settings under the same home, so this start must not print the
    // first-start message.
    const auto third = play_to_a_save(prefix() / "bin/marvolex-headless", cwd, home, scratch.path / "t.txt");
    EXPECT_EQ(third.status, 0) << third.err;
    EXPECT_EQ(third.out.find("Prvni spusteni"), std::string::npos) << third.out;
}

TEST_F(Installed, InAFolderWithTheGamesFilesItPlaysTheDosWay)
{
    TempDir scratch;
    const fs::path cwd = scratch.path / "game", home = scratch.path / "home";
    fs::create_directories(cwd);
    fs::create_directories(home);
    for (const char* f : {"VGA256.BGI", "MARVODAT.FIL"}) fs::copy_file(prefix() / "share/marvolex" / f, cwd / f);
    // The temporary stream closes at the end of this statement, so both bytes are on disk before
    // the game starts. With the settings already there, no first-start message is expected.
    std::ofstream(cwd / "SETUP.CFG", std::ios::binary) << std::string("\x01\x01", 2);

    const auto r = play_to_a_save(prefix() / "bin/marvolex-headless", cwd, home, scratch.path / "t.txt");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("Prvni spusteni"), std::string::npos) << r.out;
    EXPECT_EQ(fs::file_size(cwd / "SaveGame.002"), 3914u);
    EXPECT_TRUE(fs::is_empty(home)) << "no player's folder the DOS way";

    // Without its files there, the same folder's check lines are the DOS way's own.
    fs::remove(cwd / "MARVODAT.FIL");
    const auto missing = play_to_a_save(prefix() / "bin/marvolex-headless", cwd, home, scratch.path / "t.txt");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "Chyba 04: Chybi soubor MARVODAT.FIL.\n");
}

TEST_F(Installed, AMissingDataFileIsNamedByItsFullPath)
{
    TempDir scratch;
    // A moved copy of the install: the data are still found from the program's place.
    const fs::path moved = scratch.path / "moved";
    // A copy, because deleting a data file from the shared prefix would break the other tests. The
    // recursive option is needed to bring the subfolders along.
    fs::copy(prefix(), moved, fs::copy_options::recursive);
    fs::remove(moved / "share/marvolex/VGA256.BGI");
    fs::create_directories(scratch.path / "cwd");
    const auto r = play_to_a_save(moved / "bin/marvolex-headless", scratch.path / "cwd", scratch.path / "home",
                                  scratch.path / "t.txt");
    EXPECT_EQ(r.status, 1);
    // The path must lie under the moved copy. The original prefix still has this file, so a
    // program that looked there would start normally and fail this test.
    EXPECT_NE(r.out.find("Chyba 03: Chybi soubor " + (moved / "share/marvolex/VGA256.BGI").string() + ".\n"),
              std::string::npos)
        << r.out;
}

}  // namespace
