// Every NAME.events in this folder is one session: marvolex-headless --play plays it and
// what the player read (NAME.transcript) and the world at the end (NAME.state) must be
// as recorded. Lines "#: WORD VALUE" at the top of an event list set up its run:
//   #: script FILE      the script source, relative to this folder; "built-in" for the game's own
//   #: control mouse    SETUP.CFG chooses the mouse (else the keyboard)
//   #: exit N           the exit status expected (else 99: the events ran out)
//   #: program          the whole program from start-up, in a folder set up as a player's:
//                       SETUP.CFG, the built picture file and driver; nothing but the files
//                       named by "leaves" may be new or changed in it afterwards
//   #: leaves FILE      a file the run writes into the player's folder (a saved game)
//   #: after NAME       the player's folder is the one session NAME left behind (it is played
//                       there first)
// The expected files follow tests/support/golden.h: MARVO_RECORD_GOLDENS=1 writes them, a
// missing one fails, and a failing session leaves what it got in tests/sessions/actual/ of
// the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "tests/support/night_pictures.h"
#include "tests/support/process.h"
#include "tests/support/read_text.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSessions = MARVO_SESSIONS_DIR;

using test_support::read_text;

void write_text(const fs::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

struct RunSetup {
    std::string script = "fixtures/yard.txt";
    bool mouse = false;
    int exit = 99;
    bool program = false;
    std::vector<std::string> leaves;
    std::string after;
};

RunSetup read_run_setup(const std::string& events)
{
    RunSetup s;
    std::istringstream in(events);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("#: ", 0) != 0) continue;
        std::istringstream words(line.substr(3));
        std::string key, value;
        words >> key >> value;
        if (key == "script")
            s.script = value;
        else if (key == "control")
            s.mouse = value == "mouse";
        else if (key == "exit")
            s.exit = std::stoi(value);
        else if (key == "program")
            s.program = true;
        else if (key == "leaves")
            s.leaves.push_back(value);
        else if (key == "after")
            s.after = value;
        else
            ADD_FAILURE() << "unknown session setting: " << line;
    }
    return s;
}

std::vector<std::string> session_names()
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(kSessions))
        if (e.path().extension() == ".events") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Where two texts first differ, with the lines around it.
std::string command_for(const fs::path& events, const RunSetup& setup, const fs::path& out)
{
    std::string command = std::string("'") + MARVO_HEADLESS + "' --seed 7 --events '" + events.string() +
                          "' --transcript '" + (out / "transcript.txt").string() + "' --state '" +
                          (out / "state.txt").string() + "'";
    if (!setup.program) command += " --play";
    if (setup.script != "built-in") command += " --script '" + (kSessions / setup.script).string() + "'";
    return command;
}

// A game at once in the session's folder, on a small picture file.
test_support::ProcessResult run_play_session(const test_support::TempDir& dir, const fs::path& events,
                                             const RunSetup& setup)
{
    const auto pictures = test_support::night_picture_file(8);
    dir.write("MARVODAT.FIL", std::string(pictures.begin(), pictures.end()));
    dir.write("SETUP.CFG", std::string{1, static_cast<char>(setup.mouse ? 2 : 1)});
    return test_support::run_with_input(command_for(events, setup, dir.path), "", dir.path.string());
}

std::map<std::string, std::string> folder_files(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) files[e.path().filename().string()] = read_text(e.path());
    return files;
}

// The names of the files that are new, changed or gone.
std::vector<std::string> changed_files(const std::map<std::string, std::string>& before,
                                       const std::map<std::string, std::string>& after)
{
    std::vector<std::string> names;
    for (const auto& [name, bytes] : after) {
        auto was = before.find(name);
        if (was == before.end() || was->second != bytes) names.push_back(name);
    }
    for (const auto& [name, bytes] : before)
        if (!after.count(name)) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

// The whole program in a player's folder (a subfolder "game" of the session's; what the
// runner writes goes beside it): the session it comes after is played there first.
test_support::ProcessResult run_program_session(const test_support::TempDir& dir, const std::string& name,
                                                const RunSetup& setup)
{
    const fs::path game = dir.path / "game";
    fs::create_directories(game);
    fs::copy_file(fs::path(MARVO_DIST) / "MARVODAT.FIL", game / "MARVODAT.FIL");
    fs::copy_file(fs::path(MARVO_DIST) / "VGA256.BGI", game / "VGA256.BGI");
    write_text(game / "SETUP.CFG", std::string{1, static_cast<char>(setup.mouse ? 2 : 1)});
    if (!setup.after.empty()) {
        const fs::path first = kSessions / (setup.after + ".events");
        const RunSetup earlier = read_run_setup(read_text(first));
        fs::create_directories(dir.path / "first");
        const auto r = test_support::run_with_input(command_for(first, earlier, dir.path / "first"), "", game.string());
        EXPECT_EQ(r.status, earlier.exit) << setup.after << " (played first): " << r.err;
    }
    const auto before = folder_files(game);
    const auto r =
        test_support::run_with_input(command_for(kSessions / (name + ".events"), setup, dir.path), "", game.string());
    std::vector<std::string> leaves = setup.leaves;
    std::sort(leaves.begin(), leaves.end());
    EXPECT_EQ(changed_files(before, folder_files(game)), leaves) << "files new, changed or gone in the player's folder";
    return r;
}

class Session : public ::testing::TestWithParam<std::string> {};

TEST_P(Session, PlaysAsRecorded)
{
    const std::string name = GetParam();
    const fs::path events = kSessions / (name + ".events");
    const RunSetup setup = read_run_setup(read_text(events));

    test_support::TempDir dir;
    const auto run = setup.program ? run_program_session(dir, name, setup) : run_play_session(dir, events, setup);

    const std::string transcript = dir.read("transcript.txt"), state = dir.read("state.txt");
    const fs::path want_transcript = kSessions / (name + ".transcript"), want_state = kSessions / (name + ".state");
    EXPECT_EQ(run.status, setup.exit) << run.err;
    EXPECT_TRUE(test_support::matches_golden_text(transcript, want_transcript, MARVO_SESSIONS_ACTUAL));
    EXPECT_TRUE(test_support::matches_golden_text(state, want_state, MARVO_SESSIONS_ACTUAL));
}

INSTANTIATE_TEST_SUITE_P(, Session, ::testing::ValuesIn(session_names()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             std::string n = param.param;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

}  // namespace
