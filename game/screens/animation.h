// The player of the built-in FLI animation: frames into the screen and the colour
// registers, paced by the vertical retrace, stopped by a key.
#pragma once

namespace marvo {

struct Game;

// The start-up's logo: clear the slot table, play the built-in animation once from slot 1,
// clear the slot table.
void play_logo_animation(Game& game);

}  // namespace marvo
