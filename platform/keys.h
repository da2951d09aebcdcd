// The keystrokes the host machines produce for the PC keyboard's keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/key_codes.h"

namespace marvo {

// The scan code of the key that types a character on a US layout (0 when there is none).
std::uint8_t scan_for_char(std::uint8_t c);

// A typed character (Kamenický byte) as the BIOS would store it.
KeyStroke key_for_char(std::uint8_t c);

// Alt with a letter: no character, the letter key's scan code.
std::optional<KeyStroke> key_alt_letter(char letter);

// The key names of the headless event list: a character, Enter, Esc, Space, Tab, Backspace,
// Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del, F1..F10, Alt+A..Alt+Z.
std::optional<KeyStroke> key_by_name(std::string_view name);

}  // namespace marvo
