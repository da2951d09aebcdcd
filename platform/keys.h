// Scan codes of the PC keyboard, and the keystrokes the host machines produce.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/keyboard.h"

namespace marvo::scan {
constexpr std::uint8_t Esc = 0x01, Backspace = 0x0E, Tab = 0x0F, Enter = 0x1C, Space = 0x39;
constexpr std::uint8_t F1 = 0x3B, F2 = 0x3C, F3 = 0x3D, F4 = 0x3E, F5 = 0x3F, F6 = 0x40, F7 = 0x41,
                       F8 = 0x42, F9 = 0x43, F10 = 0x44;
constexpr std::uint8_t Home = 0x47, Up = 0x48, PgUp = 0x49, Left = 0x4B, Right = 0x4D, End = 0x4F,
                       Down = 0x50, PgDn = 0x51, Ins = 0x52, Del = 0x53;
}  // namespace marvo::scan

// The character codes the BIOS gives for the keys that type control characters.
namespace marvo::ascii {
constexpr std::uint8_t Backspace = 8, Tab = 9, Enter = 13, Esc = 27, Space = 32;
}  // namespace marvo::ascii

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
