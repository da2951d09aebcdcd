// The game's own pointer: a 13 x 13 cross XOR-drawn in a colour that changes on every
// update, so it shows over any picture and needs no saved background. Its centre pixel
// is inverted twice and always shows the picture beneath.
#include "game/input/pointer.h"

#include "game/game.h"

namespace marvo {

namespace {

// Draws (or, drawn again in the same colour, erases) the cross; leaves the write mode at
// copy and the caller's drawing colour as it was.
void draw_cross(Game& g, std::uint16_t x, std::uint16_t y)
{
    int saved = g.bgi.getcolor();
    g.bgi.setwritemode(bgi::XOR_PUT);
    g.bgi.setcolor(g.mouse.colour);
    g.bgi.line(x - 6, y, x + 6, y);
    g.bgi.line(x, y - 6, x, y + 6);
    g.bgi.setwritemode(bgi::COPY_PUT);
    g.bgi.setcolor(saved);
}

}  // namespace

void pointer_start(Game& g)
{
    if (!g.mouse.present) return;
    mouse_set_x_range(g, 12, static_cast<std::uint16_t>(g.bgi.getmaxx() - 15));
    mouse_set_y_range(g, 7, static_cast<std::uint16_t>(g.bgi.getmaxy() - 12));
    g.mouse.drawn_x = 160;
    g.mouse.drawn_y = 100;
    mouse_set_position(g, 160, 100);
    draw_cross(g, 160, 100);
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
        while ((g.pc.port_3da() & 8) == 0) {
        }
    }
    draw_cross(g, m.drawn_x, m.drawn_y);
    m.drawn_x = m.read_x;
    m.drawn_y = m.read_y;
    ++m.colour;
    draw_cross(g, m.drawn_x, m.drawn_y);
    g.bgi.setwritemode(bgi::COPY_PUT);
    g.pc.delay(2);
    g.bgi.setcolor(saved);
}

void pointer_show(Game& g)
{
    if (g.mouse.visible || !g.mouse.present) return;
    draw_cross(g, g.mouse.drawn_x, g.mouse.drawn_y);
    g.mouse.visible = true;
}

void pointer_hide(Game& g)
{
    if (!g.mouse.visible || !g.mouse.present) return;
    draw_cross(g, g.mouse.drawn_x, g.mouse.drawn_y);
    g.mouse.visible = false;
}

}  // namespace marvo
