// The game's own pointer follows the mouse: the cross (game/graphics/pointer_cross.h) is
// moved and its colour advanced on every update.
#include "game/input/pointer.h"

#include "game/input/input_parts.h"

namespace marvo {

void pointer_start(InputParts& g)
{
    if (!g.pointer.present) return;
    mouse_set_x_range(g, 12, static_cast<std::uint16_t>(g.bgi.getmaxx() - 15));
    mouse_set_y_range(g, 7, static_cast<std::uint16_t>(g.bgi.getmaxy() - 12));
    g.pointer.drawn_x = 160;
    g.pointer.drawn_y = 100;
    mouse_set_position(g, 160, 100);
    pointer_draw_cross(g, 160, 100);
    g.pointer.visible = true;
}

void pointer_update(InputParts& g)
{
    MouseState& m = g.mouse;
    PointerState& p = g.pointer;
    if (!p.visible) return;
    int saved = g.bgi.getcolor();
    mouse_read(g, m.read_x, m.read_y, m.read_buttons);
    if (m.read_x == p.drawn_x && m.read_y == p.drawn_y) {
        // At rest the cross is redrawn once per retrace, which paces the input loops.
        while ((g.pc.port_3da() & 8) == 0) {}
    }
    pointer_draw_cross(g, p.drawn_x, p.drawn_y);
    p.drawn_x = m.read_x;
    p.drawn_y = m.read_y;
    ++p.colour;
    pointer_draw_cross(g, p.drawn_x, p.drawn_y);
    g.bgi.setwritemode(bgi::COPY_PUT);
    g.pc.delay(2);
    g.bgi.setcolor(saved);
}

}  // namespace marvo
