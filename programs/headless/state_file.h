// The world at the end of a run as plain lines, for tests and authors to compare:
//   room R / steps N / object N LOCATION COUNT (1..98) / state K VALUE (non-zero 99..300)
//   exits R N S E W U D and picture R P (every room) / flags name=0|1 ...
#pragma once

#include <string>

namespace marvo {

struct Game;

// Reads the exits from the script text (where the rules rewrite them), also after the
// program has emptied the script at the end of its game; before any game they read as none.
std::string world_state_lines(Game& game);

// The lines of `end` that differ from `start` (both world_state_lines), in the same order:
// what a run changed. A state entry that went back to 0 reads "state K 0".
std::string state_differences(const std::string& start, const std::string& end);

}  // namespace marvo
