#include "game/data/assets.h"

#include <array>

namespace marvo::assets {

namespace {

// The interface colours: one place for the whole game. The build writes them into every
// room picture's palette, so the action bar, the boxes and the picker look the same in
// every room. Components are six-bit (0..63).
constexpr std::array<InterfaceColour, 26> kInterface{{
    {0, 0, 0, 0},      // black: under the message window, boxes and picker
    {8, 21, 21, 21},   // dark grey (the skull's shadows)
    {12, 63, 21, 21},  // light red: the damaged-saved-game notice
    {23, 38, 38, 38},  // bone grey (the skull)
    {234, 4, 4, 6},
    {235, 10, 10, 13},
    {236, 16, 16, 20},
    {237, 22, 22, 27},
    {238, 6, 7, 10},    // icon shadow
    {239, 13, 15, 20},  // icon face, dark
    {240, 63, 50, 18},  // picker title: amber
    {241, 58, 58, 56},  // box text, thumb ring: off-white
    {242, 42, 44, 48},  // light steel
    {243, 28, 30, 35},  // mid steel
    {244, 19, 21, 26},  // dark steel
    {245, 46, 48, 54},  // outer frames, picker items
    {246, 44, 32, 14},  // brass
    {247, 50, 12, 10},  // signal red
    {248, 20, 28, 44},  // inner frames: night blue
    {249, 12, 17, 28},  // deep blue
    {250, 63, 58, 8},   // action bar selection: yellow
    {251, 34, 43, 58},  // sky blue highlights
    // The message window's four: a picture that comes while the player reads (a rule's
    // change of picture, a rule that moves the player) must leave its text as it stands
    // between two printed blocks: shown text (252, 253) and the revealing entry (254) in
    // the text colour, 255 black. A mono monitor's grey of this orange is the mono text
    // colour (24, 24, 24).
    {252, 48, 24, 0},
    {253, 48, 24, 0},  // message text shown
    {254, 48, 24, 0},
    {255, 0, 0, 0},  // message text being printed (the window hides them)
}};

// Two levels in turn: white, and a middle brightness in changing hues. Over black both
// show; over the interface's light greys, yellows and text the middle one does, over its
// middle tones the white: the cross's index changes its last bit every frame, so over any
// colour it is seen at least every other frame.
constexpr std::array<Rgb6Colour, 6> kUnusedEntries{{
    {63, 0, 63},   // magenta
    {63, 63, 63},  // white
    {0, 48, 0},    // green
    {63, 63, 63},
    {0, 40, 63},  // azure
    {63, 63, 63},
}};

}  // namespace

std::span<const InterfaceColour> interface_colours() { return kInterface; }

Rgb6Colour unused_entry_colour(std::uint8_t index) { return kUnusedEntries[index % kUnusedEntries.size()]; }

}  // namespace marvo::assets
