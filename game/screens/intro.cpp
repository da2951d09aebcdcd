#include "game/screens/intro.h"

#include "game/game.h"

namespace marvo {

// Placeholder until the intro lands.
void run_intro(Game&) {}

}  // namespace marvo
