/*
 * Decides which folders the program reads its data from and keeps the player's files in, and makes
 * a folder on request. The choice tests the current folder, then the program's own place, then the
 * environment, and stops at the first test that settles it. The environment comes in as a
 * function, so a caller can supply its own variables.
 */
#include "platform/game_folders.h"

#include <cstdlib>
#include <system_error>

#include "platform/files.h"

namespace marvo {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFolderName = "marvolex";
// The files whose presence makes a folder the game's own.
constexpr std::string_view kDataFiles[] = {"vga256.bgi", "marvodat.fil"};

bool holds_game_data(const fs::path& folder)
{
    for (std::string_view name : kDataFiles)
        if (find_file_in(folder, name)) return true;
    return false;
}

// Unset, empty and relative values all give nothing, so player_folder goes on from XDG_DATA_HOME
// to HOME in each of these cases.
std::optional<fs::path> absolute_from(const Environment& env, std::string_view name)
{
    auto value = env(name);
    if (!value || value->empty()) return std::nullopt;
    fs::path p(*value);
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

}  // namespace

std::optional<std::string> process_environment(std::string_view name)
{
    // getenv needs a terminated string, which a string_view does not promise, hence the temporary
    // copy.
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

fs::path installed_data_folder(const fs::path& program)
{
    return (program.parent_path() / MARVO_DATA_FROM_BIN).lexically_normal();
}

std::optional<fs::path> player_folder(const Environment& env)
{
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is passed over.
    if (auto data_home = absolute_from(env, "XDG_DATA_HOME")) return *data_home / kFolderName;
    if (auto home = absolute_from(env, "HOME")) return *home / ".local" / "share" / kFolderName;
    return std::nullopt;
}

std::optional<GameFolders> choose_game_folders(const fs::path& current, const fs::path& program, const Environment& env,
                                               std::string& why)
{
    GameFolders dos;
    if (holds_game_data(current) || program.empty()) return dos;
    const fs::path data = installed_data_folder(program);
    std::error_code ec;
    // With the error_code overload a folder that cannot be examined counts as absent instead of
    // throwing.
    if (!fs::is_directory(data, ec)) return dos;
    auto player = player_folder(env);
    if (!player) {
        why = "neither XDG_DATA_HOME nor HOME names a folder for the settings and the saved games";
        return std::nullopt;
    }
    return GameFolders{true, *player, data};
}

std::optional<GameFolders> choose_game_folders(std::string& why)
{
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the empty path leads to the DOS way.
    return choose_game_folders(".", ec ? fs::path() : program, process_environment, why);
}

bool make_folder(const fs::path& folder, std::string& why)
{
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    if (!ec && fs::is_directory(folder, ec)) return true;
    // ec holds the failure of whichever call came last; without one, the path exists as something
    // else.
    why = ec ? ec.message() : "not a folder";
    return false;
}

}  // namespace marvo
