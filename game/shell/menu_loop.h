// The menu loop: the main menu, the intro any number of times, at most one game.
#pragma once

#include "game/screens/menu.h"

namespace marvo {

struct ShellParts;

// Runs until the player quits in the menu or a game has ended (a game ends with the end
// flag set, and closes graphics itself here). Returns the menu's last choice.
MenuChoice menu_loop(ShellParts& game);

}  // namespace marvo
