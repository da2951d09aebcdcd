// The pop-ups' own state over the input's parts: the names of the slot list the load and save
// dialogs showed last, and the name editor's cursor clock.
#pragma once

#include <cstdint>

#include "game/input/input_parts.h"
#include "game/saves/save_slots.h"

namespace marvo {

struct PopupsParts : InputParts {
    using InputParts::InputParts;

    SaveSlots saves;         // the names of the slot list shown last
    std::uint8_t blink = 0;  // the name editor's cursor clock (wraps, never reset)
};

}  // namespace marvo
