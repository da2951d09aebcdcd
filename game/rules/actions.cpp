#include "game/rules/actions.h"

#include "game/game.h"

namespace marvo {

// Placeholders until the actions land.
void take(Game&) {}
void put_down(Game&) {}
void use(Game&) {}
void examine(Game&) {}
void go(Game&, Direction) {}

}  // namespace marvo
