// The cross's centre pixel is inverted twice and always shows the picture beneath.
#include "game/graphics/pointer_cross.h"

#include "game/game.h"

namespace marvo {

void pointer_draw_cross(Game& g, std::uint16_t x, std::uint16_t y)
{
    int saved = g.bgi.getcolor();
    g.bgi.setwritemode(bgi::XOR_PUT);
    g.bgi.setcolor(g.mouse.colour);
    g.bgi.line(x - 6, y, x + 6, y);
    g.bgi.line(x, y - 6, x, y + 6);
    g.bgi.setwritemode(bgi::COPY_PUT);
    g.bgi.setcolor(saved);
}

void pointer_show(Game& g)
{
    if (g.mouse.visible || !g.mouse.present) return;
    pointer_draw_cross(g, g.mouse.drawn_x, g.mouse.drawn_y);
    g.mouse.visible = true;
}

void pointer_hide(Game& g)
{
    if (!g.mouse.visible || !g.mouse.present) return;
    pointer_draw_cross(g, g.mouse.drawn_x, g.mouse.drawn_y);
    g.mouse.visible = false;
}

}  // namespace marvo
