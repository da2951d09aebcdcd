// The end of the game program: graphics closed, and the closing screen (or the notice of a
// damaged saved game) printed on the console.
#pragma once

#include <array>
#include <string_view>

#include "game/screens/menu.h"

namespace marvo {

struct ShellParts;

// The closing slogans, entries 1..6 (index 0 is entry 1).
extern const std::array<std::string_view, 6> kSlogans;
// The notice block of the closing screen: nine lines, two of them empty.
extern const std::array<std::string_view, 9> kNoticeBlock;

void print_closing_screen(ShellParts& game);
// After the menu loop; `last` is the menu's last choice.
void shut_down(ShellParts& game, MenuChoice last);

}  // namespace marvo
