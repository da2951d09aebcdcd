// What the game tells the player about the room and about themselves: the room's text with
// the objects in sight and the ways out, the inventory and the step count.
#pragma once

namespace marvo {

struct RulesParts;

void describe_room(RulesParts& game);
void report_visible(RulesParts& game);
void report_exits(RulesParts& game);
void report_inventory(RulesParts& game);
void report_steps(RulesParts& game);

}  // namespace marvo
