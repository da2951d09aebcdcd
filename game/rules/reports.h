// What the game tells the player about the room and about themselves: the room's text with
// the objects in sight and the ways out, the inventory and the step count.
#pragma once

namespace marvo {

struct RulesParts;
class WindowWriter;

// Each prints into `window`: the screen's, or a text writer that draws nothing.
void describe_room(RulesParts& game, WindowWriter& window);
void report_visible(RulesParts& game, WindowWriter& window);
// Reads the current room again into the room view first.
void report_exits(RulesParts& game, WindowWriter& window);
void report_inventory(RulesParts& game, WindowWriter& window);
void report_steps(RulesParts& game, WindowWriter& window);

// The same on the player's screen; the inventory and the step count hide the pointer while
// they draw, as the hot keys and icons that ask for them expect.
void describe_room(RulesParts& game);
void report_inventory(RulesParts& game);
void report_steps(RulesParts& game);

}  // namespace marvo
