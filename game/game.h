// The whole state of one run of the game program. Every part of the game works on
// one `Game`; a test makes a fresh one on a headless machine.
#pragma once

#include "game/flags.h"
#include "game/graphics/bgi.h"
#include "game/graphics/text_state.h"
#include "game/input/input_state.h"
#include "game/random.h"
#include "game/rules/rules_state.h"
#include "game/saves/save_slots.h"
#include "game/screens/animation_slots.h"
#include "game/screens/screens_state.h"
#include "game/script/script_store.h"
#include "game/script/world.h"
#include "game/shell/shell_state.h"
#include "game/transcript.h"
#include "platform/pc.h"
#include "shared/config.h"

namespace marvo {

struct Game {
    explicit Game(Pc& machine) : pc(machine), bgi(machine) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Pc& pc;
    Bgi bgi;
    SetupConfig config;
    Random random;
    ScriptStore script;                // the script buffer, its length and the shared cursor
    World world;                       // rooms, objects, state entries, picture table, room view
    TextState text;                    // the message window: line counter, text buffer, colours
    MouseState mouse;                  // the driver's state and the game's own pointer
    InputState input;                  // the input sample, current action, requests
    Flags flags;                       // end, restart, game-over ... flags
    RulesState rules;                  // candidate lists, the picker's choice, nesting of moves
    SaveSlots saves;                   // the names of the slot list shown last
    AnimationSlots animation;          // where the animations to play lie
    ScreensState screens;              // the menu's and the intro's palettes, grey once a mono monitor made them so
    ShellState shell;                  // the interrupt vectors the program takes over
    Transcript* transcript = nullptr;  // told what the player reads, when attached
};

}  // namespace marvo
