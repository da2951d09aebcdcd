// The intro: the story typed on its speckled screen, then the credits.
#pragma once

namespace marvo {

struct Game;

// Starts on a cleared screen with the start palette; returns with the credits screen and
// the story palette still in place.
void run_intro(Game& game);

}  // namespace marvo
