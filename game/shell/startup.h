// The start of the game program: the four checks, the graphics kernel with our driver, and
// the screen, palette and world tables made ready for the menu.
#pragma once

#include <cstdint>
#include <optional>

namespace marvo {

struct ShellParts;

// The driver's detect routine: 0 (320 x 200 in 256 colours) when the kernel detects VGA or
// MCGA, otherwise -11.
std::int16_t detect_vga256(ShellParts& game);

// Checks 1..4 (VGA BIOS, setup.cfg, vga256.bgi, marvodat.fil). Every failed check prints its
// line, in this order; returns the number of the last one that failed, 0 when all passed.
std::uint8_t run_startup_checks(ShellParts& game);

// Registers VGA256 and enters graphics mode; on failure prints "Error: " and the kernel's
// message and returns false.
bool init_graphics(ShellParts& game);

// Clears the screen in the scattered order of the original (every 7th byte of the 64 KB
// video window, round and round), spread over about a third of a second by the clock.
void dissolve_screen(ShellParts& game);

// Everything from the mouse to the logo animation. Returns the exit status when the
// program must end here, nothing when the menu loop is to run.
std::optional<int> start_up(ShellParts& game);

}  // namespace marvo
