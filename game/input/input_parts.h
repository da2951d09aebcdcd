// The input's own state over the graphics' parts: the mouse driver's and the per-frame input.
// The pop-ups work on these parts too; they keep no state of their own.
#pragma once

#include "game/graphics/graphics_parts.h"
#include "game/input/input_state.h"

namespace marvo {

struct InputParts : GraphicsParts {
    using GraphicsParts::GraphicsParts;

    MouseState mouse;  // the driver's register block and readings
    InputState input;  // the input sample, current action, requests
};

}  // namespace marvo
