// Where the programs keep their files: the DOS way in a folder with the game's data, the
// installed way with the data beside the program and the player's own folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/game_folders.h"
#include "tests/support/temp_dir.h"

namespace marvo {
namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

// Stands in for the process environment. The lambda keeps its own copy of the map, so it stays
// valid after the argument is gone, and it tells a variable that is not set (nullopt) from one set
// to an empty string.
Environment environment(std::map<std::string, std::string> vars)
{
    return [vars](std::string_view name) -> std::optional<std::string> {
        auto it = vars.find(std::string(name));
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(GameFolders, ThePlayersFolderFollowsXdgDataHomeElseHome)
{
    // An absolute XDG_DATA_HOME wins and needs no HOME. An empty or relative one counts as not
    // set, and the choice falls to .local/share under HOME. HOME must be absolute as well; with
    // neither usable there is no folder.
    struct Case {
        std::map<std::string, std::string> vars;
        std::optional<fs::path> folder;
    } cases[] = {
        {{{"XDG_DATA_HOME", "/d"}, {"HOME", "/h"}}, fs::path("/d/marvolex")},
        {{{"HOME", "/h"}}, fs::path("/h/.local/share/marvolex")},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/h"}}, fs::path("/h/.local/share/marvolex")},
        {{{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/h"}}, fs::path("/h/.local/share/marvolex")},
        {{{"XDG_DATA_HOME", "/d"}}, fs::path("/d/marvolex")},
        {{{"HOME", "relative"}}, std::nullopt},
        {{{"HOME", ""}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::string what;
        for (const auto& [k, v] : c.vars) what += k + "=" + v + " ";
        EXPECT_EQ(player_folder(environment(c.vars)), c.folder) << what;
    }
}

TEST(GameFolders, TheDataLieInShareBesideTheProgramsFolder)
{
    // The layout `cmake --install` makes with the usual folders: bin/ and share/marvolex/.
    EXPECT_EQ(installed_data_folder("/opt/game/bin/marvolex"), fs::path("/opt/game/share/marvolex"));
    // The program's name and its bin folder are dropped and share/marvolex is added, so the setup
    // program, whatever its own name, finds the same data as the game.
    EXPECT_EQ(installed_data_folder("/usr/bin/marvolex-setup"), fs::path("/usr/share/marvolex"));
}

// A prefix with bin/ and share/marvolex/ (with or without the data in it) and a current folder.
struct Layout {
    // Must stay the first member: members are initialised in the order they are declared, and the
    // two paths below are built from dir.path.
    TempDir dir;
    fs::path program = dir.path / "prefix/bin/marvolex";
    fs::path current = dir.path / "cwd";
    Layout()
    {
        // Only the folders are made. No program file exists at this path, and the data folder
        // starts empty, so the choice between the two ways can rest only on names and folders.
        fs::create_directories(program.parent_path());
        fs::create_directories(installed_data_folder(program));
        fs::create_directories(current);
    }
};

// The driver or the picture file in the current folder, in any case, selects the DOS way even when
// an installed data folder exists. Settings and saved games alone do not. Without those two files
// the installed way is taken if share/marvolex is there, else the DOS way again.
TEST(GameFolders, ChoosesTheDosWayOrTheInstalledWay)
{
    const auto env = environment({{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/h"}});
    struct Case {
        const char* what;
        std::vector<std::string> in_current;  // files in the current folder
        bool installed_program;               // share/marvolex exists beside the program
        bool installed;                       // the choice
    } cases[] = {
        {"a_dos_folder", {"SETUP.CFG", "VGA256.BGI", "MARVODAT.FIL"}, true, false},
        {"only_the_driver_and_any_case", {"vga256.Bgi"}, true, false},
        {"only_the_pictures", {"marvodat.fil"}, true, false},
        {"an_empty_folder", {}, true, true},
        {"settings_and_saves_only", {"SETUP.CFG", "SaveGame.001"}, true, true},
        {"not_installed_in_an_empty_folder", {}, false, false},
    };
    for (const Case& c : cases) {
        // A new layout for each case, so files written for one cannot sway the next.
        Layout l;
        for (const auto& name : c.in_current) l.dir.write("cwd/" + name, "x");
        // fs::remove deletes a directory only when it is empty, which this one is.
        if (!c.installed_program) fs::remove(installed_data_folder(l.program));
        std::string why;
        const auto got = choose_game_folders(l.current, l.program, env, why);
        // Has to be an ASSERT: the lines below look into the result, which must not be done when
        // it is empty.
        ASSERT_TRUE(got) << c.what << ": " << why;
        EXPECT_EQ(got->installed, c.installed) << c.what;
        if (c.installed) {
            EXPECT_EQ(got->player, fs::path("/xdg/marvolex")) << c.what;
            EXPECT_EQ(got->data, installed_data_folder(l.program)) << c.what;
        } else {
            // The DOS way uses "." for both folders, so data and saves are relative to wherever
            // the program was started.
            EXPECT_EQ(got->player, fs::path(".")) << c.what;
            EXPECT_EQ(got->data, fs::path(".")) << c.what;
        }
    }
}

TEST(GameFolders, AnInstalledProgramWithoutHomeSaysWhy)
{
    Layout l;
    std::string why;
    // With no variables at all no player folder can be formed, so the installed way fails and the
    // reason must mention HOME.
    EXPECT_FALSE(choose_game_folders(l.current, l.program, environment({}), why));
    EXPECT_NE(why.find("HOME"), std::string::npos) << why;
    // In a folder with the game's files it needs no home.
    l.dir.write("cwd/VGA256.BGI", "x");
    EXPECT_TRUE(choose_game_folders(l.current, l.program, environment({}), why));
}

TEST(GameFolders, MakeFolderMakesParentsAndSaysWhyItCannot)
{
    TempDir dir;
    std::string why;
    EXPECT_TRUE(make_folder(dir.path / "a/b/marvolex", why)) << why;
    EXPECT_TRUE(fs::is_directory(dir.path / "a/b/marvolex"));
    // A folder that already exists counts as success, so the call can be repeated at every start.
    EXPECT_TRUE(make_folder(dir.path / "a/b/marvolex", why)) << "a folder that is there";
    dir.write("file", "x");
    // A plain file stands where a parent folder is needed, so nothing can be created below it.
    EXPECT_FALSE(make_folder(dir.path / "file/marvolex", why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(make_folder(dir.path / "file", why)) << "a file in the folder's place";
}

}  // namespace
}  // namespace marvo
