// The host keyboard as the PC sees it: SDL scancodes to PC scan codes (set 1), which
// key presses become BIOS keystrokes, which are the machine's own, and typed text.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace marvo::desktop {

// The make code the keyboard controller shows at port 60h for this key (0 for a key
// the PC keyboard does not have). Grey keys give the code of their keypad twin.
std::uint8_t pc_scan_code(SDL_Scancode sc);

// What a key press means.
struct KeyPress {
    enum class Kind {
        None,        // nothing for the BIOS buffer (the character, if any, comes as text)
        Stroke,      // `stroke` goes into the BIOS buffer
        Fullscreen,  // Alt+Enter
        Aspect,      // F11: 4:3 or square pixels
        Screenshot,  // F12
    };
    Kind kind = Kind::None;
    KeyStroke stroke{};
    friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// Only the left Alt counts as Alt: the right one is AltGr on Czech keyboards, where it types characters.
KeyPress classify_key_press(SDL_Keycode sym, SDL_Scancode sc, std::uint16_t mod, bool repeat);

// True when text typed with these modifiers must be dropped (Alt+letter came as a key
// press already; Ctrl combinations mean nothing to the game).
bool text_suppressed(std::uint16_t mod);

// Typed text (UTF-8) as BIOS keystrokes in the Kamenický code page; characters the code
// page lacks are dropped. The first character gets `first_scan` when it is not 0 (the
// key that typed it), the others the key of the US layout.
std::vector<KeyStroke> strokes_for_text(std::string_view utf8, std::uint8_t first_scan);

}  // namespace marvo::desktop
