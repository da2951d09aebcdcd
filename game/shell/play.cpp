#include "game/shell/play.h"

#include "game/game.h"

namespace marvo {

// Placeholder until the game loop lands.
void play(Game& game) { game.flags.end = true; }

}  // namespace marvo
