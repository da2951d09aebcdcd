/*
 * Draws the bar's picture and, over it, the frame that marks one icon.
 */
#include "game/input/action_bar.h"

#include "game/data/pictures.h"
#include "game/input/input_parts.h"

namespace marvo {

void action_bar_draw(InputParts& g)
{
    g.bgi.putimage(kActionBarX, kActionBarY, assets::action_bar_image(), bgi::COPY_PUT);
}

void action_frame(InputParts& g, std::uint8_t n, std::uint8_t colour)
{
    if (n < 1 || n > kActionCount) return;
    int x = action_icon_x(n), y = action_icon_y(n);
    int saved = g.bgi.getcolor();
    g.bgi.setcolor(colour);
    // The outlines lie 3 and 2 pixels outside the icon's picture, so erasing them leaves it
    // intact.
    g.bgi.rectangle(x - 3, y - 3, x + 25, y + 21);
    g.bgi.rectangle(x - 2, y - 2, x + 24, y + 20);
    g.bgi.setcolor(saved);
}

}  // namespace marvo
