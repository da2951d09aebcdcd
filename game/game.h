// The whole state of one run of the game program. Every layer of the game owns its part
// (game/shell/shell_parts.h and the parts below it) and works on the parts of its own layer
// and those below; the programs, the tools and the tests make a `Game` on a machine and hand
// it to any of them.
#pragma once

#include "game/shell/shell_parts.h"

namespace marvo {

struct Game final : ShellParts {
    using ShellParts::ShellParts;
};

}  // namespace marvo
