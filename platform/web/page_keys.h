// The page's keyboard as the PC sees it: a key event's physical key (`KeyboardEvent.code`,
// "KeyA", "ArrowUp") to the PC scan code (set 1), and which presses become BIOS keystrokes.
// Pure, so it is tested without a browser.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/keyboard.h"

namespace marvo::web {

// The make code the keyboard controller shows at port 60h for this key (0 for a key the PC
// keyboard does not have). Grey keys give the code of their keypad twin.
std::uint8_t pc_scan_code(std::string_view code);

// The modifiers of a key event. `alt` is the left Alt alone: AltGr (the right Alt on Czech
// keyboards, which types characters) is not Alt.
struct KeyMods {
    bool shift = false, ctrl = false, alt = false;
};

// The BIOS keystroke of a key press, if it makes one: `code` is the physical key, `key` what
// it typed (`KeyboardEvent.key`: a character, or a name such as "Enter", "F5", "Dead").
// Characters come in the Kamenický code page; one the code page lacks makes no keystroke.
std::optional<KeyStroke> keystroke_for(std::string_view code, std::string_view key, KeyMods mods);

}  // namespace marvo::web
