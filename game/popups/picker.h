// The object picker: a framed list of object names under a letter-spaced title, five rows
// at a time with a scroll bar when there are more, chosen with the mouse or the keys.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace marvo {

struct InputParts;

constexpr int kPickMax = 98;
// Entries 1..98: the names offered (Kamenický, at most 20 characters); entry 0 unused.
using PickList = std::array<std::string, kPickMax + 1>;

// Opens the picker with its frame's top left corner near (x, y) and offers entries 1..n
// of `list`. Returns the chosen entry 1..n, or 0 when the player cancelled (Esc, or a click
// outside the list). With the mouse, after a choice the pointer goes back to where the
// action was clicked. The screen beneath is restored exactly.
std::uint8_t pick_object(InputParts& g, std::uint16_t x, std::uint16_t y, std::string_view title, std::uint8_t n,
                         const PickList& list);

// The beep at the ends of the list: 1000 Hz for 30 ms on the speaker.
void beep(InputParts& g);

}  // namespace marvo
