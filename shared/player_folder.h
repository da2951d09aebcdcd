// The installed game's own folder for the player (platform/game_folders.h): SETUP.CFG and the
// saved games.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace marvo {

class Pc;

// The first start of the installed game: the player's folder is made, and when it holds no
// SETUP.CFG one is written with a colour monitor and the keyboard, the choices the setup
// program offers first. Returns the console lines (in the code page) that tell the player
// what was done or what failed; none when SETUP.CFG was there already. A failure leaves the
// start-up check to stop the game.
std::vector<std::string> prepare_player_folder(const std::filesystem::path& folder);

// What the game programs do before their start-up: choose the folders for this process and
// give them to `pc`; installed, prepare the player's folder and write its lines on the
// console. False, with `why`, when the installed game has no player's folder (no HOME).
bool use_game_folders(Pc& pc, std::string& why);

}  // namespace marvo
