// Where the programs of the game keep their files.
//
// The DOS way: a current folder that holds the game's data (VGA256.BGI or MARVODAT.FIL) is
// used for everything, SETUP.CFG and the saved games included, as the programs always did.
//
// The installed way: a program whose installed data folder exists (share/marvolex beside its
// bin folder, found from where the program itself lies, so a moved install still works) reads
// the data there and keeps SETUP.CFG and the saved games in the player's folder,
// $XDG_DATA_HOME/marvolex (~/.local/share/marvolex by default).
//
// Anything else (the build's own programs started elsewhere) is the DOS way, with the
// start-up checks telling what is missing.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace marvo {

struct GameFolders {
    bool installed = false;
    std::filesystem::path player = ".";  // SETUP.CFG and the saved games
    std::filesystem::path data = ".";    // VGA256.BGI and MARVODAT.FIL
};

// A variable of the environment, if it is set.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;
// This process's environment.
std::optional<std::string> process_environment(std::string_view name);

// The data folder of the program at `program` once installed: share/marvolex reached from
// the program's folder as the install lays them out (bin/../share/marvolex).
std::filesystem::path installed_data_folder(const std::filesystem::path& program);

// $XDG_DATA_HOME/marvolex when that variable holds an absolute path, else
// $HOME/.local/share/marvolex; nothing when neither gives an absolute path.
std::optional<std::filesystem::path> player_folder(const Environment& env);

// The choice above for a program at `program` started in `current`. An installed program
// without a player's folder (no HOME) gets nothing and `why` says so.
std::optional<GameFolders> choose_game_folders(const std::filesystem::path& current,
                                               const std::filesystem::path& program, const Environment& env,
                                               std::string& why);

// The same for this process: its current folder, its own program file and its environment.
std::optional<GameFolders> choose_game_folders(std::string& why);

// Makes the folder with its parents when it is not there yet. False, with `why`, when it
// cannot be made (the system's reason).
bool make_folder(const std::filesystem::path& folder, std::string& why);

}  // namespace marvo
