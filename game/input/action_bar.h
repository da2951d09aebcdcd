// The action bar: fifteen icons in five columns and three rows at the top right of the
// screen, and the selection frame round the icon that a click or Enter would perform.
#pragma once

#include <cstdint>

namespace marvo {

struct InputParts;

constexpr int kActionBarX = 169, kActionBarY = 7;
constexpr std::uint8_t kActionCount = 15;
constexpr std::uint8_t kFrameColour = 250;

// The actions of the icons, by their numbers 1..15 (0: none selected).
enum ActionIcon : std::uint8_t {
    kIconNone = 0,
    kIconTake,
    kIconPutDown,
    kIconUse,
    kIconExamine,
    kIconRedisplay,
    kIconLoad,
    kIconSave,
    kIconInventory,
    kIconUp,
    kIconDown,
    kIconWest,
    kIconNorth,
    kIconSouth,
    kIconEast,
    kIconQuit,
};
static_assert(kIconQuit == kActionCount);

// Icon n (1..15) sits in column (n - 1) mod 5 and row (n - 1) div 5, 29 pixels apart
// across and 24 down; these are the top left corners of its 23 x 19 picture.
constexpr int action_icon_x(int n) { return kActionBarX + 29 * ((n - 1) % 5); }
constexpr int action_icon_y(int n) { return kActionBarY + 24 * ((n - 1) / 5); }

// The action bar picture at (169, 7), copied over whatever is there.
void action_bar_draw(InputParts& g);
// The selection frame of icon n, two rectangles round it: colour 250 shows it, 0 erases
// it; n = 0 draws nothing. The caller's drawing colour is kept.
void action_frame(InputParts& g, std::uint8_t n, std::uint8_t colour);

}  // namespace marvo
