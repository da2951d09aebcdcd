#include "game/popups/message_box.h"

#include <vector>

#include "game/graphics/text.h"
#include "game/input/action_bar.h"
#include "game/input/input_loop.h"
#include "game/input/input_parts.h"
#include "game/input/pointer.h"
#include "platform/key_codes.h"

namespace marvo {

namespace {

// With the mouse the action bar keeps reacting while the box is open: the box closes on a
// key, or on a click made where the icon framed when it opened is no longer framed.
void wait_mouse(InputParts& g, std::uint8_t opened)
{
    for (;;) {
        wait_key_or_click(g);
        // The click that ended the wait is the box's to judge, so the pass below sees it.
        press_hand_on(g);
        input_poll(g, false);
        if (g.input.current_action != opened || g.pc.key_waiting()) break;
    }
    // A click on another icon is still held: that icon's action follows in the game loop.
    if (g.input.sample.buttons != 0) press_hand_on(g);
}

void wait_keyboard(InputParts& g)
{
    std::uint8_t key = 0;
    do {
        key = g.pc.read_key();
        g.input.last_key = key;
    } while (key == ascii::Enter || key == ascii::Space);
}

}  // namespace

void message_box(InputParts& g, std::uint16_t x, std::uint16_t y, std::string_view text, std::uint8_t colour)
{
    if (g.transcript) g.transcript->box(text);
    int right = x + text_width(text) + 12;
    int bottom = y + 14;
    pointer_hide(g);
    std::vector<std::uint8_t> saved = g.bgi.getimage(x - 2, y - 2, right + 2, bottom + 2);
    g.bgi.setfillstyle(bgi::SOLID_FILL, 0);
    g.bgi.bar(x - 2, y - 2, right + 2, bottom + 2);
    g.bgi.setcolor(245);
    g.bgi.rectangle(x, y, right, bottom);
    g.bgi.setcolor(248);
    g.bgi.rectangle(x + 1, y + 1, right - 1, bottom - 1);
    draw_text(g, x + 6, y + 4, text, colour);
    pointer_show(g);

    std::uint8_t opened = g.input.current_action;
    if (g.pointer.present)
        wait_mouse(g, opened);
    else
        wait_keyboard(g);

    pointer_hide(g);
    g.bgi.putimage(x - 2, y - 2, saved, bgi::COPY_PUT);
    flush_keys(g);
    if (g.pointer.present) {
        action_frame(g, opened, 0);
        // The pass that closed the box may have framed another icon; no frame may stay
        // behind once no icon is selected.
        if (g.input.current_action != opened) action_frame(g, g.input.current_action, 0);
        pointer_show(g);
        g.input.current_action = kIconNone;
    }
}

}  // namespace marvo
