#include "game/screens/menu.h"

#include "game/game.h"

namespace marvo {

// Placeholder until the menu lands: straight into the game.
MenuChoice main_menu(Game&) { return MenuChoice::play; }

}  // namespace marvo
