// The main menu: the title picture with three buttons and an arrow that the keys move.
#pragma once

#include <cstdint>

namespace marvo {

struct ScreensParts;

enum class MenuChoice : std::uint8_t { intro = 0, play = 1, quit = 2 };

// Leaves the menu picture on screen with its palette loaded and the arrow removed.
MenuChoice main_menu(ScreensParts& game);

}  // namespace marvo
