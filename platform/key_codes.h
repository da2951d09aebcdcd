// The PC keyboard's scan codes, the character codes of the keys that type control characters
// and a keystroke as the BIOS stores the two: all that the game's code needs to know of keys
// (how the host machines make keystrokes is platform/keys.h, the keyboard itself
// platform/keyboard.h).
#pragma once

#include <cstdint>

namespace marvo::scan {
constexpr std::uint8_t Esc = 0x01, Backspace = 0x0E, Tab = 0x0F, Enter = 0x1C, Space = 0x39;
constexpr std::uint8_t F1 = 0x3B, F2 = 0x3C, F3 = 0x3D, F4 = 0x3E, F5 = 0x3F, F6 = 0x40, F7 = 0x41, F8 = 0x42,
                       F9 = 0x43, F10 = 0x44;
// Letter keys, as Alt with a letter gives them (no character, the scan code).
constexpr std::uint8_t P = 0x19, X = 0x2D;
constexpr std::uint8_t Home = 0x47, Up = 0x48, PgUp = 0x49, Left = 0x4B, Right = 0x4D, End = 0x4F, Down = 0x50,
                       PgDn = 0x51, Ins = 0x52, Del = 0x53;
}  // namespace marvo::scan

namespace marvo {
// One keystroke as the BIOS stores it: the character (0 for an extended key) and the scan code.
struct KeyStroke {
    std::uint8_t ascii = 0;
    std::uint8_t scan = 0;
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};
}  // namespace marvo

// The character codes the BIOS gives for the keys that type control characters.
namespace marvo::ascii {
constexpr std::uint8_t Backspace = 8, Tab = 9, Enter = 13, Esc = 27, Space = 32;
}  // namespace marvo::ascii
