// The shell's own state over the screens' parts: the game loop's end, the first game, the
// closing screen's notice and the interrupt vectors the program takes over. With it every part
// of the game is there (game/game.h names the whole `Game`).
#pragma once

#include "game/screens/screens_parts.h"
#include "game/shell/shell_state.h"

namespace marvo {

struct ShellParts : ScreensParts {
    using ScreensParts::ScreensParts;

    ShellState shell;
};

}  // namespace marvo
