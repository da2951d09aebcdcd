// The installed game's first start in the player's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shared/player_folder.h"
#include "tests/support/temp_dir.h"

namespace marvo {
namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

// Neither "data" nor "marvolex" exists beforehand, so both levels have to be created. The bytes 1
// and 1 are the colour and keyboard that the message names.
TEST(PlayerFolder, TheFirstStartMakesTheFolderWritesColourAndKeyboardAndSaysSo)
{
    TempDir dir;
    const fs::path folder = dir.path / "data/marvolex";
    const auto lines = prepare_player_folder(folder);
    EXPECT_EQ(lines, (std::vector<std::string>{"Prvni spusteni: nastaveni VGA color a Klavesnice je ulozeno v souboru",
                                               (folder / "SETUP.CFG").string() + ".",
                                               "Zmenit je muzete programem marvolex-setup."}));
    EXPECT_EQ(dir.read("data/marvolex/SETUP.CFG"), std::string("\x01\x01", 2));
    // The next start finds it and says nothing.
    EXPECT_TRUE(prepare_player_folder(folder).empty());
}

// The file holds 2 and 2, unlike the defaults 1 and 1, so overwriting it would show. The list of
// names would show a second file under the upper-case spelling.
TEST(PlayerFolder, ASetupFileOfAnySpellingIsLeftAsItIs)
{
    TempDir dir;
    dir.write("setup.cfg", std::string("\x02\x02", 2));
    EXPECT_TRUE(prepare_player_folder(dir.path).empty());
    EXPECT_EQ(dir.names(), std::vector<std::string>{"setup.cfg"});
    EXPECT_EQ(dir.read("setup.cfg"), std::string("\x02\x02", 2));
}

// A regular file stands where the parent folder should be, which makes creating the folder fail
// whatever the user's permissions, even for root.
TEST(PlayerFolder, AFolderThatCannotBeMadeIsOneLineAndNoFile)
{
    TempDir dir;
    dir.write("data", "a file where the folder would go");
    const auto lines = prepare_player_folder(dir.path / "data/marvolex");
    ASSERT_EQ(lines.size(), 1u);
    // The comparison stops at the opening bracket, leaving the wording of the reason free.
    EXPECT_EQ(lines[0].rfind("Chyba: nelze vytvorit slozku " + (dir.path / "data/marvolex").string() + " (", 0), 0u)
        << lines[0];
    EXPECT_EQ(dir.names(), std::vector<std::string>{"data"});
}

}  // namespace
}  // namespace marvo
