// Which part of the project may include which, and that the game's code reaches the host's
// files, clock and sleep only through the emulated PC. The rules are the table below; a new
// folder needs its line there before anything in it builds into the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/layers/source_scan.h"

namespace marvo::layers {
namespace {

namespace fs = std::filesystem;

const fs::path kTop = MARVO_SOURCE_DIR;

// The part a file or an included header belongs to: its folder, with the top of game/ (the
// game's state, game.h) a part of its own and tools/ taken whole.
std::string part_of(const std::string& path)
{
    std::vector<std::string> dirs;
    std::stringstream ss(path);
    for (std::string piece; std::getline(ss, piece, '/');) dirs.push_back(piece);
    dirs.pop_back();  // the file name
    if (dirs.empty()) return "";
    if (dirs[0] == "tools") return dirs[0];
    if (dirs.size() >= 2 && (dirs[0] == "game" || dirs[0] == "platform" || dirs[0] == "programs"))
        return dirs[0] + "/" + dirs[1];
    return dirs[0];
}

// What each part may include besides itself. The game's folders form one line: each may use
// those before it; the top of game/ holds the state struct of every part, which all may read.
const std::map<std::string, std::set<std::string>>& rules()
{
    static const std::map<std::string, std::set<std::string>> table = [] {
        std::map<std::string, std::set<std::string>> t;
        t["platform"] = {};
        t["platform/desktop"] = {"platform"};
        t["platform/headless"] = {"platform"};
        t["platform/web"] = {"platform"};
        t["shared"] = {"platform"};
        t["setup"] = {"platform", "shared"};
        t["game/data"] = {};
        std::set<std::string> below = {"platform", "shared", "game", "game/data"};
        // Saved-game files hold the world and draw nothing: they sit on the script, below the
        // slot dialogs that list them.
        for (const char* part : {"game/script", "game/saves", "game/graphics", "game/rooms", "game/input",
                                 "game/popups", "game/rules", "game/screens", "game/shell"}) {
            t[part] = below;
            below.insert(part);
        }
        t["game"] = below;
        // The game program runs on the desktop machine and carries no author's tool.
        below.insert("platform/desktop");
        t["programs/marvolex"] = below;
        // The web page's program runs on the web machine and tells the page what the player
        // read in the headless runner's words.
        {
            std::set<std::string> web = below;
            web.erase("platform/desktop");
            web.insert("platform/web");
            web.insert("programs/headless");
            t["programs/web"] = web;
        }
        below.insert("platform/headless");
        t["tools"] = below;
        // The headless runner also reads a script given as source, with the tools' compiler.
        below.insert("tools");
        t["programs/headless"] = below;
        return t;
    }();
    return table;
}

// The folders whose code runs on the emulated PC (setup: on its terminal), with their files.
const std::vector<std::string> kProjectFolders = {"platform", "shared", "setup", "game", "tools", "programs"};
const std::vector<std::string> kPcFolders = {"game", "shared", "setup"};
// The setup program's own terminal: it reads the keys and the window size from the host's
// terminal itself, as the game's machine does for the game.
const std::set<std::string> kTerminalFiles = {"setup/terminal.cpp", "setup/terminal_check.cpp"};
// What the machines are built from: the game talks to a Pc and never to the parts behind it.
const std::set<std::string> kMachineHeaders = {"platform/machine.h", "platform/keyboard.h", "platform/mouse_driver.h"};

struct Source {
    std::string path;  // from the project's top
    ScannedSource scan;
};

std::vector<Source> sources_under(const std::vector<std::string>& folders)
{
    std::vector<Source> out;
    for (const auto& folder : folders) {
        if (!fs::exists(kTop / folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(kTop / folder)) {
            auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            out.push_back({fs::relative(e.path(), kTop).generic_string(), scan_source(text.str())});
        }
    }
    return out;
}

std::string listed(const std::vector<std::string>& problems)
{
    std::string s;
    for (const auto& p : problems) s += "\n  " + p;
    return s;
}

// ---- The scanner itself, on small sources ----

TEST(SourceScan, FindsIncludesOutsideCommentsOnly)
{
    auto s = scan_source(
        "#include <fstream>\n  #  include \"platform/pc.h\"\n// #include <thread>\n"
        "/* #include <chrono>\n */ #include <vector>\n");
    ASSERT_EQ(s.includes.size(), 3u);
    EXPECT_EQ(s.includes[0].name, "fstream");
    EXPECT_TRUE(s.includes[0].angle);
    EXPECT_EQ(s.includes[1].name, "platform/pc.h");
    EXPECT_FALSE(s.includes[1].angle);
    EXPECT_EQ(s.includes[1].line, 2);
    EXPECT_EQ(s.includes[2].name, "vector");
    EXPECT_EQ(s.includes[2].line, 5);
}

TEST(SourceScan, FindsHostCallsInCodeNotInWordsAboutThem)
{
    struct Case {
        const char* code;
        const char* call;  // "" for none
        int line;
    } cases[] = {
        {"void f() {\n  std::ifstream in(p);\n}", "std::ifstream", 2},
        {"auto t = std::chrono::steady_clock::now();", "std::chrono", 1},
        {"std::this_thread::sleep_for(x);", "std::this_thread", 1},
        {"FILE* f = fopen(name, \"rb\");", "fopen", 1},
        {"int fd = ::open(p.c_str(), O_RDONLY);", "::open", 1},
        {"fs::remove(p);", "fs::remove", 1},
        {"usleep (100);", "usleep", 1},
        {"srand(time(nullptr));", "time(nullptr)", 1},
        {"SDL_Delay(5);", "SDL_Delay", 1},
        {"// std::ifstream is not used here\nint x = 1'000;", "", 0},
        {"msg(\"open with std::ifstream\"); char q = '\"'; sleep_note();", "", 0},
        {"auto s = R\"(fopen(x))\";", "", 0},
        {"bool DosFile::read(int);  keyboard.read(); g.pc.delay(5); std::filesystem::path p;", "", 0},
    };
    for (const auto& c : cases) {
        int line = 0;
        std::string found = find_host_call(scan_source(c.code).code, line);
        if (*c.call) {
            EXPECT_NE(found.find(c.call), std::string::npos) << c.code << " found \"" << found << '"';
            EXPECT_EQ(line, c.line) << c.code;
        } else {
            EXPECT_EQ(found, "") << c.code;
        }
    }
}

TEST(SourceScan, TellsHostHeadersFromTheStandardLibrary)
{
    for (const char* h : {"fstream", "chrono", "thread", "unistd.h", "sys/stat.h", "SDL.h", "SDL2/SDL.h", "ctime"})
        EXPECT_TRUE(is_host_header(h)) << h;
    for (const char* h : {"vector", "filesystem", "cstdio", "cstdint", "string_view", "span"})
        EXPECT_FALSE(is_host_header(h)) << h;
}

TEST(SourceScan, NamesThePartOfAPath)
{
    EXPECT_EQ(part_of("game/graphics/bgi.cpp"), "game/graphics");
    EXPECT_EQ(part_of("game/game.h"), "game");
    EXPECT_EQ(part_of("platform/pc.h"), "platform");
    EXPECT_EQ(part_of("platform/headless/headless_pc.h"), "platform/headless");
    EXPECT_EQ(part_of("tools/gen/fontc.cpp"), "tools");
    EXPECT_EQ(part_of("programs/headless/main.cpp"), "programs/headless");
}

// ---- The project ----

TEST(Layers, EveryIncludeRunsDownward)
{
    std::vector<std::string> problems;
    auto all = sources_under(kProjectFolders);
    ASSERT_GT(all.size(), 50u) << "the sources were not found under " << kTop;
    for (const auto& s : all) {
        std::string part = part_of(s.path);
        auto rule = rules().find(part);
        if (rule == rules().end()) {
            problems.push_back(s.path + ": the folder " + part + " has no line in the table of layers");
            continue;
        }
        for (const auto& inc : s.scan.includes) {
            if (inc.angle) continue;
            std::string to = part_of(inc.name);
            if (to == part || rule->second.count(to)) continue;
            if (rules().count(to) == 0) continue;  // a header of the build (generated) or of a test
            problems.push_back(s.path + ":" + std::to_string(inc.line) + ": " + part + " includes " + inc.name);
        }
    }
    EXPECT_TRUE(problems.empty()) << "includes that run against the layers:" << listed(problems);
}

TEST(Layers, GameCodeReachesTheHostOnlyThroughThePc)
{
    std::vector<std::string> problems;
    auto all = sources_under(kPcFolders);
    ASSERT_GT(all.size(), 20u) << "the sources were not found under " << kTop;
    for (const auto& s : all) {
        if (kTerminalFiles.count(s.path)) continue;
        for (const auto& inc : s.scan.includes) {
            bool machine = inc.name.rfind("platform/desktop/", 0) == 0 ||
                           inc.name.rfind("platform/headless/", 0) == 0 ||
                           (!inc.angle && kMachineHeaders.count(inc.name));
            if ((inc.angle && is_host_header(inc.name)) || machine)
                problems.push_back(s.path + ":" + std::to_string(inc.line) + ": includes " + inc.name);
        }
        int line = 0;
        std::string call = find_host_call(s.scan.code, line);
        if (!call.empty()) problems.push_back(s.path + ":" + std::to_string(line) + ": calls " + call);
    }
    EXPECT_TRUE(problems.empty()) << "the host or the machine behind the emulated PC used directly:"
                                  << listed(problems);
}

}  // namespace
}  // namespace marvo::layers
