// A fresh game on a headless machine, for the input and box tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "game/data/assets.h"
#include "game/game.h"
#include "game/graphics/palette.h"
#include "platform/headless/event_list.h"
#include "platform/headless/headless_pc.h"

namespace input_test {

struct Machine {
    marvo::HeadlessPc pc;
    marvo::Game g{pc};

    // With a mouse: the driver answers and the game runs in mouse mode.
    explicit Machine(bool mouse = true)
    {
        pc.set_mouse_installed(mouse);
        if (mouse) {
            g.pointer.present = true;
        }
        for (const auto& c : marvo::assets::interface_colours()) marvo::set_palette_entry(pc, c.index, c.r, c.g, c.b);
    }

    std::uint8_t at(int x, int y) { return pc.vga.pixel(x, y); }
    void events(const std::string& list) { pc.set_events(marvo::parse_event_list(list)); }
};

}  // namespace input_test
