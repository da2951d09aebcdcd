// The ends a rule asks for, which the game loop takes up after the rule has run.
#pragma once

namespace marvo {

struct Flags {
    bool game_over = false;    // a rule's K
    bool end_of_game = false;  // a rule's S
};

}  // namespace marvo
