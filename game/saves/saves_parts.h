// The parts of the game the saved games work on: the machine, SETUP.CFG's choices, the script
// and the world, and the names of the slots. Every layer above adds the state it owns to the
// parts of the layer below (graphics_parts.h, input_parts.h ... shell_parts.h), so a layer's
// functions see their own state and that of the layers below, never a higher layer's;
// game/game.h assembles the whole.
#pragma once

#include "game/saves/save_slots.h"
#include "game/script/script_store.h"
#include "game/script/world.h"
#include "platform/pc.h"
#include "shared/config.h"

namespace marvo {

struct SavesParts {
    explicit SavesParts(Pc& machine) : pc(machine) {}
    SavesParts(const SavesParts&) = delete;
    SavesParts& operator=(const SavesParts&) = delete;

    Pc& pc;
    SetupConfig config;
    ScriptStore script;  // the script buffer, its length and the shared cursor
    World world;         // rooms, objects, state entries, picture table, room view
    SaveSlots saves;     // the names of the slot list shown last
};

}  // namespace marvo
