// Saving and loading in the real game program on the headless machine: a name typed with
// diacritics, loading it back, Esc in the name editor, the 22-character limit, the mouse's
// clicks outside the list and right clicks, and a damaged file through F3 and the load icon.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/saves/saved_game.h"
#include "tests/support/night_pictures.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A folder with the pictures and SETUP.CFG in which the game is played on the yard script.
struct Sessions {
    test_support::TempDir dir;
    Sessions()
    {
        const auto pictures = test_support::night_picture_file(8);
        dir.write("MARVODAT.FIL", std::string(pictures.begin(), pictures.end()));
    }
    struct Run {
        int status;
        std::string transcript, state, console;
    };
    Run play(const std::string& events, bool mouse)
    {
        dir.write("SETUP.CFG", std::string{1, static_cast<char>(mouse ? 2 : 1)});
        dir.write("events.txt", events);
        const std::string command = std::string("'") + MARVO_HEADLESS + "' --play --seed 7 --events events.txt" +
                                    " --transcript transcript.txt --state state.txt --script '" + MARVO_YARD_SCRIPT +
                                    "'";
        const auto r = test_support::run_with_input(command, "", dir.path.string());
        return {r.status, dir.read("transcript.txt"), dir.read("state.txt"), r.out};
    }
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The yard: take is framed at the start; Down, Down, Right, Right, Enter goes south.
constexpr const char* kGoSouth = "key Down\nkey Down\nkey Right\nkey Right\nkey Enter\nwait 100\n";
constexpr const char* kEmpty = "Prázdné místo";

TEST(SaveSessions, ANameWithDiacriticsIsSavedAndLoadedBack)
{
    Sessions s;
    const auto run = s.play(
        std::string("wait 100\nkey F2\nwait 100\nkey Enter\ntype Před vilou, ščřžý\nkey Enter\nwait 100\n") + kGoSouth +
            // back to the yard by loading the save
            "key F3\nwait 100\nkey Enter\nwait 100\n"
            // Esc while editing the used slot's name
            "key F2\nwait 100\nkey Enter\ntype navíc\nkey Esc\nwait 100\n"
            // 23 characters into slot 2 keep 22
            "key F2\nwait 100\nkey Down\nkey Enter\ntype abcdefghijklmnopqrstuvw\nkey Enter\nwait 100\n"
            "key F3\nwait 100\nkey Esc\nwait 100\n",
        false);
    EXPECT_EQ(run.status, 99) << run.console;
    // The state holds what differs from a new game: room 1 and no step are no difference.
    EXPECT_FALSE(has(run.state, "\nroom ")) << run.state;
    EXPECT_FALSE(has(run.state, "\nsteps ")) << "the save was made before the step south";
    EXPECT_TRUE(has(run.transcript, "[chose Před vilou, ščřžý]\n")) << run.transcript;
    EXPECT_TRUE(has(run.transcript, "[pick Load] Před vilou, ščřžý | abcdefghijklmnopqrstuv | " + std::string(kEmpty)))
        << "Esc left slot 1's name, slot 2 kept 22 characters:\n"
        << run.transcript;

    const std::string file = s.dir.read("SaveGame.001");
    ASSERT_EQ(file.size(), marvo::kSaveFileSize);
    EXPECT_EQ(file[0], 17) << "the name's length in the file";
    EXPECT_EQ(file[25], 1) << "the room saved: the yard";
}

// Files may not grow past 2 KB (`ulimit -f 4`), so the save of 3,914 bytes fails half way as
// on a full disk. The shipped program is not shielded from the limit's signal: it must go on,
// show the box, keep the earlier save whole and leave no new file beside it.
TEST(SaveSessions, AFileSizeLimitShowsTheBoxAndKeepsTheEarlierSave)
{
    Sessions s;
    s.play("wait 100\nkey F2\nwait 100\nkey Enter\ntype stará\nkey Enter\nwait 100\n", false);
    const std::string old = s.dir.read("SaveGame.001");
    ASSERT_EQ(old.size(), marvo::kSaveFileSize);

    s.dir.write("events.txt", std::string("wait 100\n") + kGoSouth +
                                  "key F2\nwait 100\nkey Enter\ntype nová\nkey Enter\nwait 100\nkey Enter\nwait 100\n");
    const std::string command = std::string("ulimit -f 4; '") + MARVO_HEADLESS +
                                "' --play --seed 7 --events events.txt --transcript transcript.txt --script '" +
                                MARVO_YARD_SCRIPT + "'";
    const auto r = test_support::run_with_input(command, "", s.dir.path.string());
    EXPECT_EQ(r.status, 99) << r.err;
    EXPECT_TRUE(has(s.dir.read("transcript.txt"), "[box] Hru nelze uložit!\n")) << s.dir.read("transcript.txt");
    EXPECT_EQ(s.dir.read("SaveGame.001"), old);
    EXPECT_EQ(s.dir.names(), (std::vector<std::string>{"MARVODAT.FIL", "SETUP.CFG", "SaveGame.001", "events.txt",
                                                       "state.txt", "transcript.txt"}));
}

// A save killed half way leaves its new file (".SaveGame.001.PID-0.new"); the next save into
// that slot removes it once its process is gone, and leaves one of a running game alone.
TEST(SaveSessions, TheNextSaveRemovesTheNewFileOfAKilledSave)
{
    Sessions s;
    const auto gone = test_support::run_with_input("sh -c 'echo $$'", "");
    const std::string dead = ".SaveGame.001." + std::to_string(std::stol(gone.out)) + "-0.new";
    const std::string alive = ".SaveGame.001." + std::to_string(::getpid()) + "-0.new";
    s.dir.write(dead, "half a save");
    s.dir.write(alive, "a save being written");
    s.play("wait 100\nkey F2\nwait 100\nkey Enter\ntype nová\nkey Enter\nwait 100\n", false);
    EXPECT_EQ(s.dir.read("SaveGame.001").size(), marvo::kSaveFileSize);
    const auto names = s.dir.names();
    EXPECT_EQ(std::count(names.begin(), names.end(), dead), 0) << "the dead process's file stayed";
    EXPECT_EQ(std::count(names.begin(), names.end(), alive), 1) << "a running process's file was removed";
}

TEST(SaveSessions, TheMouseCancelsOutsideTheListAndRightClicksDoNothing)
{
    Sessions s;
    // A save made in the garden, with the keyboard.
    s.play(std::string("wait 100\n") + kGoSouth + "key F2\nwait 100\nkey Enter\ntype zahrada\nkey Enter\nwait 100\n",
           false);
    const std::string saved = s.dir.read("SaveGame.001");
    ASSERT_EQ(saved.size(), marvo::kSaveFileSize);

    // With the mouse in the yard: a right click on the saved row, a left click outside the
    // list; then the save dialog left the same way.
    const auto run = s.play(
        "wait 100\nkey F3\nwait 100\nclick right 150 70\nwait 100\nclick left 40 40\nwait 200\n"
        "key F2\nwait 100\nclick right 150 70\nwait 100\nclick left 300 150\nwait 200\n",
        true);
    EXPECT_FALSE(has(run.state, "\nroom ")) << "nothing was loaded:\n" << run.state;
    EXPECT_EQ(s.dir.read("SaveGame.001"), saved) << "nothing was saved";
    EXPECT_TRUE(has(run.transcript, "[pick Load] zahrada")) << run.transcript;
    EXPECT_TRUE(has(run.transcript, "[chose nothing]")) << run.transcript;
}

TEST(SaveSessions, ADamagedFileEndsTheGameThroughF3AndNotThroughTheIcon)
{
    Sessions s;
    s.play("wait 100\nkey F2\nwait 100\nkey Enter\ntype hra\nkey Enter\nwait 100\n", false);
    std::string bytes = s.dir.read("SaveGame.001");
    ASSERT_EQ(bytes.size(), marvo::kSaveFileSize);
    bytes[100] = static_cast<char>(bytes[100] ^ 1);
    s.dir.write("SaveGame.001", bytes);

    const auto f3 = s.play("wait 100\nkey F3\nwait 100\nkey Enter\nwait 100\nkey x\nwait 500\n", false);
    EXPECT_TRUE(has(f3.transcript, "[box] Poškozený soubor!")) << f3.transcript;
    EXPECT_NE(f3.status, 99) << "the game ended by itself";
    EXPECT_TRUE(has(f3.state, "damaged_ending=1")) << "the closing screen will tell of the file:\n" << f3.state;

    // The load icon (second row, first column) with the keyboard: the box, and play goes on.
    const auto icon = s.play(
        "wait 100\nkey Down\nkey Enter\nwait 100\nkey Enter\nwait 100\nkey x\nwait 100\nkey Alt+P\nwait 100\n", false);
    EXPECT_TRUE(has(icon.transcript, "[box] Poškozený soubor!")) << icon.transcript;
    EXPECT_EQ(icon.status, 99) << "play went on until the events ran out";
    EXPECT_FALSE(has(icon.state, "damaged_ending=1")) << icon.state;
    EXPECT_TRUE(has(icon.transcript, "kroků je 0")) << icon.transcript;
    EXPECT_EQ(s.dir.read("SaveGame.001"), bytes) << "the damaged file is left as it is";
}

}  // namespace
