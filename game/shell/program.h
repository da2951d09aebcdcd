// The whole game program: start-up checks, graphics, the logo, the menu loop with the intro
// and one game, and the closing screen. Returns the program's exit status.
#pragma once

namespace marvo {

struct ShellParts;

int run_program(ShellParts& game);

}  // namespace marvo
