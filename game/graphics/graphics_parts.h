// The graphics' own state over the saved games' parts: the graphics kernel, the message
// window, the pointer's cross and the transcript of what the player reads.
#pragma once

#include "game/graphics/bgi.h"
#include "game/graphics/pointer_cross.h"
#include "game/graphics/text_state.h"
#include "game/graphics/transcript.h"
#include "game/saves/saves_parts.h"

namespace marvo {

struct GraphicsParts : SavesParts {
    explicit GraphicsParts(Pc& machine) : SavesParts(machine), bgi(machine) {}

    Bgi bgi;
    TextState text;                    // the message window: line counter, text buffer, colours
    PointerState pointer;              // the cross on the screen: whether there is one, where, its colour
    Transcript* transcript = nullptr;  // told what the player reads, when attached
};

}  // namespace marvo
