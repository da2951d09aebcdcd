// The built-in pictures of the play screen, as image blocks (a width word, a height word,
// then the pixels row by row), made from the text art in game/data/pictures/.
#pragma once

#include <cstdint>
#include <span>

namespace marvo::assets {

// 139 x 67: the fifteen framed 23 x 19 icons of the action bar, 29 pixels apart across
// and 24 down, black between them.
std::span<const std::uint8_t> action_bar_image();
// 13 x 51: the object picker's scroll bar, up button, track with the thumb at its top,
// down button.
std::span<const std::uint8_t> scroll_bar_image();
// 9 x 9: the thumb that shows where the picker's list stands.
std::span<const std::uint8_t> scroll_thumb_image();
// 184 x 45: the end-of-game dialog, a skull and crossbones, the question whether to play
// on from the start or a saved game, and the buttons Load, Nová hra and Konec.
std::span<const std::uint8_t> end_game_dialog_image();
// 165 x 76: the quit dialog, the game's emblem crossed out, the question whether to end
// the game, and the buttons No above Yes.
std::span<const std::uint8_t> quit_dialog_image();
// 20 x 18: the main menu's arrow, shaded in the menu palette's entries 104-111; 0 is
// transparent.
std::span<const std::uint8_t> menu_arrow_image();

}  // namespace marvo::assets
