// Small scripts for the script tests: a buffer made from Kamenický text, and a game whose
// script store holds it the way the program loads it (scrambled, then unscrambled).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/game.h"
#include "game/script/scan.h"
#include "platform/headless/headless_pc.h"
#include "platform/kamenicky.h"
#include "tools/script/script_source.h"

namespace script_test {

// The script text from UTF-8 (every character must have a Kamenický code).
inline std::string kam(std::string_view utf8) { return marvo::kamenicky::from_utf8(utf8).bytes; }

struct GameWithScript {
    marvo::HeadlessPc pc;
    std::unique_ptr<marvo::Game> game = std::make_unique<marvo::Game>(pc);

    explicit GameWithScript(std::string_view utf8)
    {
        marvo::load_stored_script(game->script, marvo::scramble_script(kam(utf8)));
        marvo::unscramble_script(game->script);
    }
    marvo::ScriptStore& script() { return game->script; }
    marvo::World& world() { return game->world; }
};

// Room records must lie after byte 7600: a comment that takes a text of `before`
// characters past it.
inline std::string padding_to_rooms(std::size_t before)
{
    const std::size_t dots = before < 7600 ? 7610 - before : 0;
    return "{" + std::string(dots, '.') + "}\n";
}

}  // namespace script_test
