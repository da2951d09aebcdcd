#include "game/shell/program.h"

#include "game/game.h"

namespace marvo {

// Placeholder until start-up, the menu loop and shutdown land.
int run_program(Game&) { return 0; }

}  // namespace marvo
