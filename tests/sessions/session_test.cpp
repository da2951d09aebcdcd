// Every NAME.events in this folder is one session: marvolex-headless --play plays it and
// what the player read (NAME.transcript) and the world at the end (NAME.state) must be
// as recorded. Lines "#: WORD VALUE" at the top of an event list set up its run:
//   #: script FILE      the script source, relative to this folder; "built-in" for the game's own
//   #: control mouse    SETUP.CFG chooses the mouse (else the keyboard)
//   #: exit N           the exit status expected (else 99: the events ran out)
// With MARVO_RECORD_SESSIONS=1 in the environment the expected files are written instead; a
// session whose files were never recorded is skipped with a note saying so.
// A failing session leaves what it got in the build folder (tests/sessions/actual/).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/night_pictures.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSessions = MARVO_SESSIONS_DIR;

std::string read_text(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_text(const fs::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

struct RunSetup {
    std::string script = "fixtures/yard.txt";
    bool mouse = false;
    int exit = 99;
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
        if (key == "script") s.script = value;
        else if (key == "control") s.mouse = value == "mouse";
        else if (key == "exit") s.exit = std::stoi(value);
        else ADD_FAILURE() << "unknown session setting: " << line;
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
std::string first_difference(const std::string& want, const std::string& got)
{
    std::istringstream a(want), b(got);
    std::string la, lb;
    for (int n = 1;; ++n) {
        const bool ha = static_cast<bool>(std::getline(a, la)), hb = static_cast<bool>(std::getline(b, lb));
        if (!ha && !hb) return "the same";
        if (!ha || !hb || la != lb)
            return "line " + std::to_string(n) + ":\n  expected: " + (ha ? la : "(end)") + "\n  got:      " + (hb ? lb : "(end)");
    }
}

class Session : public ::testing::TestWithParam<std::string> {};

TEST_P(Session, PlaysAsRecorded)
{
    const std::string name = GetParam();
    const fs::path events = kSessions / (name + ".events");
    const RunSetup setup = read_run_setup(read_text(events));

    test_support::TempDir dir;
    const auto pictures = test_support::night_picture_file(8);
    dir.write("MARVODAT.FIL", std::string(pictures.begin(), pictures.end()));
    dir.write("SETUP.CFG", std::string{1, static_cast<char>(setup.mouse ? 2 : 1)});

    std::string command = std::string("'") + MARVO_HEADLESS + "' --play --seed 7 --events '" + events.string() +
                          "' --transcript transcript.txt --state state.txt";
    if (setup.script != "built-in") command += " --script '" + (kSessions / setup.script).string() + "'";
    const auto run = test_support::run_with_input(command, "", dir.path.string());

    const std::string transcript = dir.read("transcript.txt"), state = dir.read("state.txt");
    const fs::path want_transcript = kSessions / (name + ".transcript"), want_state = kSessions / (name + ".state");
    if (std::getenv("MARVO_RECORD_SESSIONS")) {
        write_text(want_transcript, transcript);
        write_text(want_state, state);
        GTEST_SKIP() << "recorded " << want_transcript.filename() << " and " << want_state.filename();
    }
    if (!fs::exists(want_transcript) || !fs::exists(want_state))
        GTEST_SKIP() << name << " has no expected files yet: record them with MARVO_RECORD_SESSIONS=1 and review them";
    EXPECT_EQ(run.status, setup.exit) << run.err;
    const bool same = transcript == read_text(want_transcript) && state == read_text(want_state);
    if (!same) {
        fs::create_directories(MARVO_SESSIONS_ACTUAL);
        write_text(fs::path(MARVO_SESSIONS_ACTUAL) / (name + ".transcript"), transcript);
        write_text(fs::path(MARVO_SESSIONS_ACTUAL) / (name + ".state"), state);
    }
    EXPECT_TRUE(transcript == read_text(want_transcript))
        << "transcript, " << first_difference(read_text(want_transcript), transcript);
    EXPECT_TRUE(state == read_text(want_state)) << "state, " << first_difference(read_text(want_state), state);
}

INSTANTIATE_TEST_SUITE_P(, Session, ::testing::ValuesIn(session_names()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             std::string n = param.param;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

}  // namespace
