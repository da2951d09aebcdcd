// The game's flags that cross its parts.
#pragma once

namespace marvo {

struct Flags {
    bool end = false;             // ends the game loop and, after it, the program
    bool game_over = false;       // a rule's K
    bool end_of_game = false;     // a rule's S
    bool first_game = true;       // no wipe before the first game of a run
    bool damaged_ending = false;  // the closing screen tells of a damaged saved game
};

}  // namespace marvo
