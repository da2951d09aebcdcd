// A headless game that remembers every screen the player could see while a box or the
// picker waited for input: each time the machine has to wait, the screen is kept if it
// differs from the one kept before.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/assets.h"
#include "game/game.h"
#include "game/graphics/palette.h"
#include "platform/headless/event_list.h"
#include "platform/headless/headless_pc.h"
#include "platform/kamenicky.h"
#include "tests/support/watching_pc.h"

namespace box_test {

using test_support::WatchingPc;

struct Machine {
    WatchingPc pc;
    marvo::Game g{pc};

    explicit Machine(bool mouse)
    {
        pc.set_mouse_installed(mouse);
        g.pointer.present = mouse;
        for (const auto& c : marvo::assets::interface_colours()) marvo::set_palette_entry(pc, c.index, c.r, c.g, c.b);
    }

    void events(const std::string& list) { pc.set_events(marvo::parse_event_list(list)); }
    void paint(std::uint8_t v) { pc.vga.frame.fill(v); }
};

inline std::string kam(std::string_view utf8) { return marvo::kamenicky::from_utf8(utf8).bytes; }

// Every pixel of the outline of (x1, y1)-(x2, y2) has colour c.
inline bool outline_is(const marvo::Vga& v, int x1, int y1, int x2, int y2, std::uint8_t c)
{
    for (int x = x1; x <= x2; ++x)
        if (v.pixel(x, y1) != c || v.pixel(x, y2) != c) return false;
    for (int y = y1; y <= y2; ++y)
        if (v.pixel(x1, y) != c || v.pixel(x2, y) != c) return false;
    return true;
}

}  // namespace box_test
