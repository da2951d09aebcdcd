// The load and save dialogs: a panel of the five save slots with their names.
#pragma once

namespace marvo {

struct Game;

// Results: the cancelled, damaged and restart flags, and the loaded world.
void load_dialog(Game& game);
// Writes the chosen slot when a non-empty name was entered.
void save_dialog(Game& game);

}  // namespace marvo
