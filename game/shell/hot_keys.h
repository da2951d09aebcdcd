// The hot keys: Tab (inventory), Alt+P (step count), Alt+X (quit), F2 (save), F3 (load)
// and F5 (the room's texts again). The reports and the quit dialog act at once; the other
// keys leave requests that the game loop handles on its pass.
#pragma once

#include <cstdint>

namespace marvo {

struct ShellParts;

// Keyboard mode: the action bar hands over Tab (key 9) and every extended key but the
// arrows (key 0 and its scan code). Plugged into InputState::keyboard_hot_key.
void keyboard_hot_key(ShellParts& game, std::uint8_t key, std::uint8_t scan);

// Mouse mode: the game loop calls this when a key is waiting after input_poll. Any key
// clears the selection first, so a key never performs the icon under the pointer.
void mouse_mode_key(ShellParts& game);

}  // namespace marvo
