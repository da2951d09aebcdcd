/*
 * Zeroes three world tables whole, unused index 0 included; the other tables stay untouched.
 */
#include "game/script/world.h"

namespace marvo {

void clear_world_tables(World& w)
{
    w.takeable.fill(0);
    w.carry_only.fill(0);
    w.location.fill(0);
}

}  // namespace marvo
