// Which part of the project may include which, followed through every header a file reaches,
// and that the game's code reaches the host's files, clock and sleep only through the emulated
// PC. The rules are the table below; a new folder needs its line there (and a game folder its
// place in game/layers.cmake) before anything in it builds into the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/layers/source_scan.h"
#include "tests/support/read_text.h"

namespace marvo::layers {
namespace {

namespace fs = std::filesystem;

const fs::path kTop = MARVO_SOURCE_DIR;

// The part a file or an included header belongs to: its folder, with the top of game/ (game.h,
// the whole Game) a part of its own and tools/ taken whole.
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
// those before it. The top of game/ assembles the whole Game above them all.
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
        std::set<std::string> below = {"platform", "shared", "game/data"};
        // Saved-game files hold the world and draw nothing: they sit on the script, below the
        // slot dialogs that list them.
        for (const char* part : {"game/script", "game/saves", "game/graphics", "game/rooms", "game/input",
                                 "game/popups", "game/rules", "game/screens", "game/shell"}) {
            t[part] = below;
            below.insert(part);
        }
        t["game"] = below;
        below.insert("game");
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
const std::set<std::string> kTerminalFiles = {"setup/terminal.h", "setup/terminal.cpp", "setup/terminal_check.cpp"};
// What the machines are built from: the game talks to a Pc and never to the parts behind it
// (nor to the host machines' making of keystrokes; its key codes are platform/key_codes.h).
const std::set<std::string> kMachineHeaders = {"platform/machine.h", "platform/keyboard.h", "platform/mouse_driver.h",
                                               "platform/keys.h"};

// Every source under `folders`, by its path from the project's top.
SourceTree sources_under(const std::vector<std::string>& folders)
{
    SourceTree out;
    for (const auto& folder : folders) {
        if (!fs::exists(kTop / folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(kTop / folder)) {
            auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            out[fs::relative(e.path(), kTop).generic_string()] = scan_source(test_support::read_text(e.path()));
        }
    }
    return out;
}

bool under(const std::string& path, const std::vector<std::string>& folders)
{
    for (const auto& f : folders)
        if (path.rfind(f + "/", 0) == 0) return true;
    return false;
}

// "a.cpp -> b.h -> c.h": the way to a header.
std::string way(const Reached& r)
{
    std::string s;
    for (const auto& step : r.through) s += step + " -> ";
    return s + r.header;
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

TEST(SourceScan, AllowsOnlyTheStandardLibraryThatStaysOffTheHost)
{
    struct Case {
        const char* root;
        const char* header;
        bool allowed;
    } cases[] = {
        {"game", "vector", true},       {"game", "string_view", true},  {"game", "cmath", true},
        {"game", "fstream", false},     {"game", "chrono", false},      {"game", "thread", false},
        {"game", "cstdio", false},      {"game", "cstdlib", false},     {"game", "filesystem", false},
        {"game", "unistd.h", false},    {"game", "SDL2/SDL.h", false},  {"game", "langinfo.h", false},
        {"game", "sys/stat.h", false},  {"shared", "filesystem", true}, {"shared", "cstdio", false},
        {"setup", "iostream", true},    {"setup", "cstdio", true},      {"setup", "csignal", false},
        {"setup", "langinfo.h", false}, {"setup", "clocale", false},    {"setup", "future", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host_header_allowed(c.root, c.header), c.allowed) << c.root << " " << c.header;
}

TEST(SourceScan, FollowsIncludesToEveryHeaderReachedByItsShortestWay)
{
    SourceTree tree;
    tree["game/a/x.cpp"] = scan_source("#include \"game/a/x.h\"\n#include <vector>\n#include \"game/b/y.h\"\n");
    tree["game/a/x.h"] = scan_source("#include \"game/b/y.h\"\n#include <fstream>\n");
    tree["game/b/y.h"] = scan_source("#include \"z.h\"\n#include \"game/a/x.h\"\n");  // a loop back
    tree["game/b/z.h"] = scan_source("#include <fstream>\n#include \"generated/missing.h\"\n");
    auto reached = reached_headers(tree, "game/a/x.cpp");
    std::set<std::string> ways;
    for (const auto& r : reached) {
        ASSERT_TRUE(ways.insert(way(r)).second) << way(r) << " listed twice";
        EXPECT_EQ(r.resolved, r.header != "generated/missing.h") << r.header;
    }
    // Our headers once each, by the shortest way; a host header once for each file of ours
    // that includes it.
    const std::set<std::string> expected = {
        "game/a/x.cpp -> game/a/x.h",
        "game/a/x.cpp -> vector",
        "game/a/x.cpp -> game/b/y.h",
        "game/a/x.cpp -> game/a/x.h -> fstream",
        "game/a/x.cpp -> game/b/y.h -> game/b/z.h",  // "z.h" beside y.h
        "game/a/x.cpp -> game/b/y.h -> game/b/z.h -> fstream",
        "game/a/x.cpp -> game/b/y.h -> game/b/z.h -> generated/missing.h",
    };
    EXPECT_EQ(ways, expected);
    EXPECT_EQ(resolve_include(tree, "game/b/y.h", "z.h"), "game/b/z.h");
    EXPECT_EQ(resolve_include(tree, "game/a/x.cpp", "z.h"), "");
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

TEST(Layers, EveryIncludeRunsDownwardAllTheWay)
{
    std::vector<std::string> problems;
    const SourceTree all = sources_under(kProjectFolders);
    ASSERT_GT(all.size(), 50u) << "the sources were not found under " << kTop;
    for (const auto& [path, scan] : all) {
        std::string part = part_of(path);
        auto rule = rules().find(part);
        if (rule == rules().end()) {
            problems.push_back(path + ": the folder " + part + " has no line in the table of layers");
            continue;
        }
        for (const auto& r : reached_headers(all, path)) {
            if (r.angle) continue;
            if (!r.resolved) {
                problems.push_back(way(r) + ": no such file among the project's sources");
                continue;
            }
            std::string to = part_of(r.header);
            if (to == part || rule->second.count(to)) continue;
            if (rules().count(to) == 0)
                problems.push_back(way(r) + ": the folder " + to + " has no line in the table of layers");
            else
                problems.push_back(way(r) + ": " + part + " reaches " + to);
        }
    }
    EXPECT_TRUE(problems.empty()) << "includes that run against the layers:" << listed(problems);
}

TEST(Layers, GameCodeReachesTheHostOnlyThroughThePc)
{
    std::vector<std::string> problems;
    const SourceTree all = sources_under(kProjectFolders);
    std::size_t checked = 0;
    for (const auto& [path, scan] : all) {
        if (!under(path, kPcFolders) || kTerminalFiles.count(path)) continue;
        ++checked;
        for (const auto& r : reached_headers(all, path)) {
            // The platform's own headers may use the host: the PC is built on it. Each file of
            // game, shared and setup code includes only what its own folder may (shared code
            // names paths, and the game passes them on).
            const std::string& by = r.through.back();
            const std::string by_root = by.substr(0, by.find('/'));
            if (r.angle && under(by, kPcFolders) && !kTerminalFiles.count(by) &&
                !host_header_allowed(by_root, r.header))
                problems.push_back(way(r) + ": a host header " + by_root + " code may not use");
            const bool machine = r.header.rfind("platform/desktop/", 0) == 0 ||
                                 r.header.rfind("platform/headless/", 0) == 0 ||
                                 r.header.rfind("platform/web/", 0) == 0 || kMachineHeaders.count(r.header);
            if (!r.angle && machine) problems.push_back(way(r) + ": a part of the machine behind the PC");
        }
        int line = 0;
        std::string call = find_host_call(scan.code, line);
        if (!call.empty()) problems.push_back(path + ":" + std::to_string(line) + ": calls " + call);
    }
    ASSERT_GT(checked, 20u) << "the sources were not found under " << kTop;
    EXPECT_TRUE(problems.empty()) << "the host or the machine behind the emulated PC used directly:"
                                  << listed(problems);
}

}  // namespace
}  // namespace marvo::layers
