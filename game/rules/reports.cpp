#include "game/rules/reports.h"

#include "game/game.h"

namespace marvo {

// Placeholders until the reports land.
void describe_room(Game&) {}
void report_visible(Game&) {}
void report_exits(Game&) {}
void report_inventory(Game&) {}
void report_steps(Game&) {}

}  // namespace marvo
