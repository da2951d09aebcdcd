// What the game tells the player about the room and about themselves: the room's text with
// the objects in sight and the ways out, the inventory and the step count.
#pragma once

namespace marvo {

struct Game;

void describe_room(Game& game);
void report_visible(Game& game);
void report_exits(Game& game);
void report_inventory(Game& game);
void report_steps(Game& game);

}  // namespace marvo
