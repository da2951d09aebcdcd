// The cross's centre pixel is inverted twice and always shows the picture beneath.
#include "game/graphics/pointer_cross.h"

#include "game/graphics/graphics_parts.h"

namespace marvo {

// The coordinates are promoted to int, so near the left or top edge an arm starts at a negative
// position instead of wrapping to a large one.
void pointer_draw_cross(GraphicsParts& g, std::uint16_t x, std::uint16_t y)
{
    int saved = g.bgi.getcolor();
    g.bgi.setwritemode(bgi::XOR_PUT);
    g.bgi.setcolor(g.pointer.colour);
    g.bgi.line(x - 6, y, x + 6, y);
    g.bgi.line(x, y - 6, x, y + 6);
    g.bgi.setwritemode(bgi::COPY_PUT);
    g.bgi.setcolor(saved);
}

void pointer_show(GraphicsParts& g)
{
    if (g.pointer.visible || !g.pointer.present) return;
    pointer_draw_cross(g, g.pointer.drawn_x, g.pointer.drawn_y);
    g.pointer.visible = true;
}

// Erasing repeats the same XOR drawing, so colour, drawn_x and drawn_y must stay unchanged while
// the cross is visible.
void pointer_hide(GraphicsParts& g)
{
    if (!g.pointer.visible || !g.pointer.present) return;
    pointer_draw_cross(g, g.pointer.drawn_x, g.pointer.drawn_y);
    g.pointer.visible = false;
}

}  // namespace marvo
