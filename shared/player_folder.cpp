/*
 * Chooses the folders for this process, gives them to `pc` and, for an installed game, makes the
 * player's folder and a first SETUP.CFG there, with the outcome returned as lines and printed on
 * the console.
 */
#include "shared/player_folder.h"

#include "platform/game_folders.h"
#include "platform/kamenicky.h"
#include "platform/pc.h"
#include "platform/runtime_error.h"
#include "shared/config.h"

namespace marvo {

namespace {

std::string shown(const std::filesystem::path& p) { return kamenicky::from_utf8_replacing(p.string()); }

}  // namespace

std::vector<std::string> prepare_player_folder(const std::filesystem::path& folder)
{
    std::string why;
    if (!make_folder(folder, why)) return {"Chyba: nelze vytvorit slozku " + shown(folder) + " (" + why + ")."};
    // A SETUP.CFG that is already there is left as it is, so later starts keep the player's
    // choices.
    if (find_config_file(folder)) return {};

    const SetupConfig first{1, 1};
    const std::filesystem::path file = folder / "SETUP.CFG";
    bool written = false;
    try {
        written = write_config(folder, first);
    } catch (const RuntimeError&) {
        // A thrown error and a plain false end in the same message.
        written = false;
    }
    if (!written) return {"Chyba: nelze zapsat soubor " + shown(file) + "."};
    return {"Prvni spusteni: nastaveni VGA color a Klavesnice je ulozeno v souboru", shown(file) + ".",
            "Zmenit je muzete programem marvolex-setup."};
}

bool use_game_folders(Pc& pc, std::string& why)
{
    const auto folders = choose_game_folders(why);
    if (!folders) return false;
    // When the game is not installed, `pc` keeps the folders it had.
    if (!folders->installed) return true;
    pc.dir = folders->player;
    pc.data_dir = folders->data;
    for (const std::string& line : prepare_player_folder(pc.dir)) pc.console_line(line);
    return true;
}

}  // namespace marvo
