// marvolex-headless itself: its command line, its exit statuses, the script checker's
// messages for an author's script, and the transcript's lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "programs/headless/state_file.h"
#include "programs/headless/transcript_file.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kHeadless = std::string("'") + MARVO_HEADLESS + "'";

TEST(Runner, RefusesABadCommandLineOrEventListWithStatus2)
{
    struct Case {
        const char* what;
        std::string args;
        std::string events;  // written as e.events when not empty
        std::string message;
    };
    const Case cases[] = {
        {"an unknown option", "--fast", "", "unknown option '--fast'"},
        {"an option without its value", "--events", "", "--events needs a value"},
        {"a seed that is no number", "--seed x1", "", "--seed needs a number"},
        {"a missing event list", "--events missing.events", "",
         "the event list missing.events: cannot open: No such file or directory"},
        {"an unknown event", "--events e.events", "key Enter\njump 3\n", "e.events:2:"},
        {"an unknown key", "--events e.events", "key Hyper\n", "e.events:1:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempDir dir;
        if (!c.events.empty()) dir.write("e.events", c.events);
        const auto r = test_support::run_with_input(kHeadless + " --play " + c.args, "", dir.path.string());
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(dir.names(), c.events.empty() ? std::vector<std::string>{} : std::vector<std::string>{"e.events"})
            << "nothing written";
    }
}

TEST(Runner, AScriptWithErrorsStopsWithTheCheckersPlacesAndStatus1)
{
    test_support::TempDir dir;
    dir.write("bad.txt", "{ zkouška }\n@1 Dvůr.;\n$1 T1 S 000,000,000,000,000,000  O1\n|1 klíč+1;Klíč.;7\n");
    dir.write("e.events", "key Enter\n");
    const auto r = test_support::run_with_input(
        kHeadless + " --play --script bad.txt --events e.events --transcript t.txt --state s.txt", "",
        dir.path.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("bad.txt:4:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(": error: "), std::string::npos) << r.err;
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"bad.txt", "e.events"})) << "the game did not start";
}

TEST(Runner, EndsWith99WhenTheEventsRunOutAndStillWritesTheState)
{
    test_support::TempDir dir;
    dir.write("e.events", "wait 100\n");
    const auto r = test_support::run_with_input(
        kHeadless + " --play --events e.events --state s.txt --transcript t.txt", "", dir.path.string());
    EXPECT_EQ(r.status, 99) << r.err;
    // Nothing was done, so nothing differs from a new game.
    EXPECT_EQ(dir.read("s.txt"), "# what differs from a new game\n");
}

TEST(StateFile, TheDifferencesAreTheChangedLinesInOrder)
{
    const std::string start =
        "room 1\nsteps 0\nobject 1 1 8\nobject 2 3 9\nstate 150 7\nstate 160 2\n"
        "exits 1 2 0 0 0 0 0\npicture 1 1\nflags end=0 first_game=0\n";
    struct Case {
        const char* what;
        std::string end, want;
    };
    const Case cases[] = {
        {"nothing changed", start, ""},
        {"a move, a step and a taken object",
         "room 3\nsteps 2\nobject 1 1 8\nobject 2 65535 9\nstate 150 7\nstate 160 2\n"
         "exits 1 2 0 0 0 0 0\npicture 1 1\nflags end=0 first_game=0\n",
         "room 3\nsteps 2\nobject 2 65535 9\n"},
        {"a state entry set, one changed and one back to 0",
         "room 1\nsteps 0\nobject 1 1 8\nobject 2 3 9\nstate 120 1\nstate 150 8\n"
         "exits 1 2 0 0 0 0 0\npicture 1 1\nflags end=0 first_game=0\n",
         "state 120 1\nstate 150 8\nstate 160 0\n"},
        {"the last state entry back to 0, an exit and the flags",
         "room 1\nsteps 0\nobject 1 1 8\nobject 2 3 9\nstate 150 7\n"
         "exits 1 2 5 0 0 0 0\npicture 1 1\nflags end=1 first_game=0\n",
         "state 160 0\nexits 1 2 5 0 0 0 0\nflags end=1 first_game=0\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(marvo::state_differences(start, c.end), c.want) << c.what;
}

// An output named as one of the run's inputs, or as one of the game's files in the folder it
// plays in, whatever the spelling or link: refused before anything runs, nothing changed.
// Folders and endless inputs are refused with their names and the reason.
TEST(Runner, RefusesAnOutputThatIsAnInputAndInputsThatAreNoFiles)
{
    struct Case {
        const char* what;
        std::string args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"the transcript over the event list", "--events e.events --transcript ./e.events", 2,
         "--transcript ./e.events: is also the event list"},
        {"the state over the script", "--script s.txt --events e.events --state s.txt", 2,
         "--state s.txt: is also the script"},
        {"both outputs one file", "--events e.events --transcript o.txt --state ./o.txt", 2,
         "--transcript o.txt: is also the state"},
        {"the state over a saved game", "--events e.events --state savegame.001", 2,
         "--state savegame.001: is one of the game's own files"},
        {"the transcript over the settings", "--events e.events --transcript ../" + std::string("DIR") + "/SETUP.CFG",
         2, "is one of the game's own files"},
        {"the transcript through a link to the event list", "--events e.events --transcript link.txt", 2,
         "--transcript link.txt: is also the event list"},
        {"a folder as the event list", "--events folder", 2, "the event list folder: is a folder, not a file"},
        {"a folder as the script", "--script folder --events e.events", 1,
         "the script folder: is a folder, not a file"},
        {"an endless event list", "--events /dev/zero", 2, "the event list /dev/zero: too large"},
        {"an endless script", "--script /dev/zero --events e.events", 1, "the script /dev/zero: too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempDir dir;
        dir.write("e.events", "wait 100\n");
        dir.write("s.txt", "script");
        dir.write("SaveGame.001", "saved");
        dir.write("SETUP.CFG", std::string{1, 1});
        std::filesystem::create_directory(dir.path / "folder");
        std::filesystem::create_symlink("e.events", dir.path / "link.txt");
        std::string args = c.args;
        if (const auto at = args.find("DIR"); at != std::string::npos)
            args.replace(at, 3, dir.path.filename().string());
        const auto r = test_support::run_with_input(kHeadless + " --play " + args, "", dir.path.string());
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(dir.names(),
                  (std::vector<std::string>{"SETUP.CFG", "SaveGame.001", "e.events", "folder", "link.txt", "s.txt"}));
        EXPECT_EQ(dir.read("e.events"), "wait 100\n");
        EXPECT_EQ(dir.read("SaveGame.001"), "saved");
        EXPECT_EQ(dir.read("s.txt"), "script");
    }
}

// A bad line is shown as a short excerpt with its control characters escaped, not echoed whole.
TEST(Runner, ABadEventLineIsShownAsAShortEscapedExcerpt)
{
    test_support::TempDir dir;
    dir.write("e.events", "wait 10\n" + std::string(100000, '\0') + "\n");
    const auto r = test_support::run_with_input(kHeadless + " --play --events e.events", "", dir.path.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(
        r.err, "e.events:2: unknown event '" + [] {
            std::string s;
            for (int i = 0; i < 40; ++i) s += "\\x00";
            return s;
        }() + "...'\n");
}

std::string kam(std::initializer_list<unsigned char> bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(Transcript, BlocksBoxesAndPickersAsThePlayerReadsThem)
{
    marvo::TranscriptLines t;
    // A bullet line (two spaces, the arrow BAh, a space) wrapped over two lines, padded by
    // justification (BCh) and ending in a space; an empty line between blocks is a gap.
    t.window_line(kam({' ', ' ', 0xBA, ' ', 'M', 0xA0, 0xA8, ' ', 0xBC, 'u', ' '}));
    t.window_line(kam({'s', 'e', 'b', 'e', ' ', 'k', 'l', 0xA1, 0x87, '.'}));
    t.window_block_end();
    t.window_line("");
    t.window_block_end();
    // The dot opening: three spaces, the 2-pixel blank B7h, a space.
    t.window_line(kam({' ', ' ', ' ', 0xB7, ' ', 'V', 'i', 'd', 0xA1, 0xA8, ' ', 'x', '.'}));
    t.box(kam({'D', 'o', 'l', 0x96, ' ', 's', 'e', ' ', 'j', 0xA1, 't', ' ', 'n', 'e', 'd', 0xA0, '!'}));
    t.pick(kam({'V', 0xB7, 'e', 0xB7, 'z', 0xB7, 'm', 0xB7, 'i'}), {"lano", kam({'k', 'l', 'e', 0xA8, 't', 0x88})});
    t.chose("lano");
    t.pick(kam({'P', 0xB7, 'o', 0xB7, 'l', 0xB7, 'o', 0xB7, 0x91}), {"lano"});
    t.chose("");
    EXPECT_EQ(t.text(),
              "  → Máš u sebe klíč.\n"
              "     Vidíš x.\n"
              "[box] Dolů se jít nedá!\n"
              "[pick Vezmi] lano | kleště\n"
              "[chose lano]\n"
              "[pick Polož] lano\n"
              "[chose nothing]\n");
}

// A slot name may hold any byte: a line break or a NUL byte is shown escaped, so one entry
// stays on its line.
TEST(Transcript, ControlCharactersInANameAreEscaped)
{
    marvo::TranscriptLines t;
    t.pick("Load", {std::string("a\nb\0c", 5), "d"});
    t.chose(std::string("a\nb\0c", 5));
    EXPECT_EQ(t.text(), "[pick Load] a\\x0Ab\\x00c | d\n[chose a\\x0Ab\\x00c]\n");
}

// The intro's lines lose only their padding at the right; text-mode output comes a line each,
// after a block still being printed, its empty lines kept.
TEST(Transcript, ScreenLinesAndTextModeOutput)
{
    marvo::TranscriptLines t;
    t.screen_line(kam({' ', ' ', 'C', 'R', 'E', 'D', 'I', 'T', 'S', ':', ' ', ' '}));
    t.screen_line("               ");
    t.screen_line(kam({0x80, 'E', 'K', 0x8F, ' ', 'T', 0x89, ' '}));
    t.window_line("Konec.");
    t.console("\nDekujeme\r\n>> Hrajte znovu!!! <<\n");
    EXPECT_EQ(t.text(),
              "[screen]   CREDITS:\n"
              "[screen]\n"
              "[screen] ČEKÁ TĚ\n"
              "Konec.\n"
              "[console]\n"
              "[console] Dekujeme\n"
              "[console] >> Hrajte znovu!!! <<\n");
}

}  // namespace
