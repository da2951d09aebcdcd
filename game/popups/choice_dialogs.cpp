#include "game/popups/choice_dialogs.h"

#include "game/game.h"

namespace marvo {

// Placeholders until the dialogs land: the game ends.
void end_game_dialog(Game& game)
{
    game.flags.end = true;
    game.flags.end_dialog = true;
}
void quit_dialog(Game& game) { game.flags.end = true; }

}  // namespace marvo
