// What the game program keeps for the whole run besides the game itself: the game loop's
// end, whether a game was played yet, the closing screen's notice, and the two interrupt
// vectors it takes over at start-up. Our PC has no interrupt table, so each vector is kept
// as what it stands for.
#pragma once

#include <cstdint>
#include <span>

namespace marvo {

struct ShellState {
    bool end = false;             // ends the game loop and, after it, the program
    bool first_game = true;       // no wipe before the first game of a run
    bool damaged_ending = false;  // the closing screen tells of a damaged saved game

    // INT 1Bh: true from start-up to the end while the game's own Ctrl-Break handler, which
    // does nothing, is in place; the machines never let Ctrl-Break reach the program anyway.
    bool break_handler = false;
    // The INT 1Bh vector found at start-up, put back at the end.
    bool saved_break_handler = false;
    // INT 1Fh: the 8 x 8 glyphs of codes 128..255 for text drawn by the BIOS in graphics
    // mode, 8 bytes a glyph. Set once at start-up and left so.
    std::span<const std::uint8_t> graphics_chars;
};

}  // namespace marvo
