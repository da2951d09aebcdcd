#include "game/popups/slot_dialogs.h"

#include "game/game.h"

namespace marvo {

// Placeholders until the dialogs land: every load is cancelled, nothing is saved.
void load_dialog(Game& game) { game.flags.cancelled = true; }
void save_dialog(Game&) {}

}  // namespace marvo
