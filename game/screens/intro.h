// The intro: the story typed on its speckled screen, then the credits.
#pragma once

#include <string_view>

namespace marvo {

struct ScreensParts;

// Starts on a cleared screen with the start palette; returns with the credits screen and
// the story palette still in place.
void run_intro(ScreensParts& game);

// Types one line of Kamenický text with its top-left corner at (x, y): a character every
// 40 ms in the intro font, glowing in palette entries 245-253 (set first: red, or grey on
// a mono monitor) with a black edge round each letter.
void type_line(ScreensParts& game, int x, int y, std::string_view text);

}  // namespace marvo
