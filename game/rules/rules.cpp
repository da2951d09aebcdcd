#include "game/rules/rules.h"

#include "game/game.h"

namespace marvo {

// Placeholder until the interpreter lands: no rule ever matches.
bool run_rules(Game&, std::uint16_t, char) { return false; }

}  // namespace marvo
