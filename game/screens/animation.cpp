#include "game/screens/animation.h"

#include "game/game.h"

namespace marvo {

// Placeholder until the animation player lands.
void play_logo_animation(Game&) {}

}  // namespace marvo
