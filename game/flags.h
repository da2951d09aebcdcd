// The game's flags that cross its parts.
#pragma once

namespace marvo {

struct Flags {
    bool end = false;            // ends the game loop and, after it, the program
    bool restart = false;        // the end-of-game dialog chose a new game
    bool end_dialog = false;
    bool cancelled = false;      // the load dialog was left without loading
    bool damaged = false;        // the chosen saved game failed its checksum
    bool game_over = false;      // a rule's K
    bool end_of_game = false;    // a rule's S
    bool first_game = true;
    bool damaged_ending = false;
};

}  // namespace marvo
