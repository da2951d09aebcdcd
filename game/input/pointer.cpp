// The game's own pointer follows the mouse: the cross (game/graphics/pointer_cross.h) is
// moved and its colour advanced on every update.
#include "game/input/pointer.h"

#include "game/game.h"

namespace marvo {

void pointer_start(Game& g)
{
    if (!g.mouse.present) return;
    mouse_set_x_range(g, 12, static_cast<std::uint16_t>(g.bgi.getmaxx() - 15));
    mouse_set_y_range(g, 7, static_cast<std::uint16_t>(g.bgi.getmaxy() - 12));
    g.mouse.drawn_x = 160;
    g.mouse.drawn_y = 100;
    mouse_set_position(g, 160, 100);
    pointer_draw_cross(g, 160, 100);
    g.mouse.visible = true;
}

void pointer_update(Game& g)
{
    MouseState& m = g.mouse;
    if (!m.visible) return;
    int saved = g.bgi.getcolor();
    mouse_read(g, m.read_x, m.read_y, m.read_buttons);
    if (m.read_x == m.drawn_x && m.read_y == m.drawn_y) {
        // At rest the cross is redrawn once per retrace, which paces the input loops.
        while ((g.pc.port_3da() & 8) == 0) {}
    }
    pointer_draw_cross(g, m.drawn_x, m.drawn_y);
    m.drawn_x = m.read_x;
    m.drawn_y = m.read_y;
    ++m.colour;
    pointer_draw_cross(g, m.drawn_x, m.drawn_y);
    g.bgi.setwritemode(bgi::COPY_PUT);
    g.pc.delay(2);
    g.bgi.setcolor(saved);
}

}  // namespace marvo
