// The INT 33h calls and the rectangle tests. In the 320 x 200 mode the driver counts x
// in a 640-wide range: x is halved on reading and doubled on every call that passes one.
#include "game/input/input_parts.h"
#include "game/input/pointer.h"

namespace marvo {

namespace {

void call_driver(InputParts& g, std::uint16_t ax, std::uint16_t cx = 0, std::uint16_t dx = 0)
{
    MouseRegs r;
    r.ax = ax;
    r.cx = cx;
    r.dx = dx;
    g.pc.int33(r);
    g.mouse.ax = r.ax;
    g.mouse.bx = r.bx;
    g.mouse.cx = r.cx;
    g.mouse.dx = r.dx;
}

std::uint16_t doubled(std::uint16_t x) { return static_cast<std::uint16_t>(2u * x); }

// x <= px <= x + w - 1 in unsigned 16-bit arithmetic, as the driver's callers compare.
bool within(std::uint16_t p, std::uint16_t from, std::uint16_t count)
{
    return from <= p && p <= static_cast<std::uint16_t>(from + count - 1u);
}

}  // namespace

void mouse_detect(InputParts& g)
{
    call_driver(g, 0);
    g.pointer.present = g.mouse.ax != 0;
}

void mouse_read(InputParts& g, std::uint16_t& x, std::uint16_t& y, std::uint16_t& buttons)
{
    if (!g.pointer.present) return;
    call_driver(g, 3);
    buttons = g.mouse.bx;
    x = static_cast<std::uint16_t>(g.mouse.cx >> 1);
    y = g.mouse.dx;
    if (buttons != 0 && g.mouse.last_buttons == 0) {
        // A new press belongs to the routine that sees it first.
        g.input.click.use = g.input.polling ? PressUse::fresh : PressUse::spent;
    }
    g.mouse.last_buttons = buttons;
}

void mouse_set_position(InputParts& g, std::uint16_t x, std::uint16_t y)
{
    if (g.pointer.present) call_driver(g, 4, doubled(x), y);
}

void mouse_set_x_range(InputParts& g, std::uint16_t min, std::uint16_t max)
{
    if (g.pointer.present) call_driver(g, 7, doubled(min), doubled(max));
}

void mouse_set_y_range(InputParts& g, std::uint16_t min, std::uint16_t max)
{
    if (g.pointer.present) call_driver(g, 8, min, max);
}

bool mouse_click_in(InputParts& g, std::uint16_t x, std::uint16_t y, std::uint16_t w, std::uint16_t h)
{
    if (!g.pointer.present) return false;
    std::uint16_t mx = 0, my = 0, buttons = 0;
    mouse_read(g, mx, my, buttons);
    return within(mx, x, w) && within(my, y, h) && buttons == 1;
}

bool mouse_over(InputParts& g, std::uint16_t x, std::uint16_t y, std::uint16_t w, std::uint16_t h)
{
    if (!g.pointer.present) return false;
    std::uint16_t mx = 0, my = 0, buttons = 0;
    mouse_read(g, mx, my, buttons);
    return within(mx, x, w) && within(my, y, h);
}

bool sample_in(const InputParts& g, std::uint16_t x, std::uint16_t y, std::uint16_t w, std::uint16_t h)
{
    const InputSample& s = g.input.sample;
    return x <= s.x && s.x <= static_cast<std::uint16_t>(x + w) && y <= s.y && s.y <= static_cast<std::uint16_t>(y + h);
}

}  // namespace marvo
