// The player's actions: take, put down, use and examine an object, and walk.
#pragma once

#include "game/script/world.h"

namespace marvo {

struct Game;

void take(Game& game);
void put_down(Game& game);
void use(Game& game);
void examine(Game& game);
void go(Game& game, Direction direction);

}  // namespace marvo
