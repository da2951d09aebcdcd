// What the menu and the intro keep for the whole run: their own copies of their palettes.
// On a mono monitor each copy is turned grey in place the first time and stays grey.
#pragma once

#include <optional>

#include "game/graphics/palette.h"

namespace marvo {

struct ScreensState {
    std::optional<PaletteBlock> menu_palette;   // taken from the carried menu block when first needed
    std::optional<PaletteBlock> story_palette;  // taken from the carried story palette when first needed
};

}  // namespace marvo
