// The two modal choice dialogs: what to do when a game has ended, and whether to quit.
#pragma once

#include <cstdint>

namespace marvo {

struct Game;

// Sets exactly one of load request, restart flag and end flag, and the end-dialog flag.
void end_game_dialog(Game& game);
// Sets the end flag when the player confirms; otherwise changes nothing.
void quit_dialog(Game& game);

}  // namespace marvo
