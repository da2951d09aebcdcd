#include "game/input/input_loop.h"

#include "game/input/action_bar.h"
#include "game/input/input_parts.h"
#include "game/input/pointer.h"
#include "platform/key_codes.h"

namespace marvo {

namespace {

void read_sample(InputParts& g)
{
    InputSample& s = g.input.sample;
    mouse_read(g, s.x, s.y, s.buttons);
}

// The buttons word of the sample as confirm. On the old PC a pass of the game loop took a
// good part of a second, so a click performed its icon about once; today a pass takes
// microseconds. So a press performs when the loop first sees it go down, and a held button
// again only at a steady rate; a press that another routine saw first performs nothing.
std::uint16_t click_confirm(InputParts& g)
{
    std::uint16_t buttons = g.input.sample.buttons;
    if (buttons == 0) return 0;
    ClickState& c = g.input.click;
    std::uint64_t now = g.pc.clock_us();
    switch (c.use) {
    case PressUse::fresh:
        c.use = PressUse::performed;
        c.repeat_at_us = now + kRepeatDelayUs;
        return buttons;
    case PressUse::performed:
        if (now < c.repeat_at_us) return 0;
        c.repeat_at_us = now + kRepeatIntervalUs;
        return buttons;
    case PressUse::spent: break;
    }
    return 0;
}

void select_action(InputParts& g, std::uint8_t n)
{
    action_frame(g, g.input.current_action, 0);
    g.input.current_action = n;
    action_frame(g, n, kFrameColour);
}

// One pass with the mouse: frame the icon under the sample, then take a new sample.
void mouse_pass(InputParts& g)
{
    InputState& in = g.input;
    pointer_update(g);
    for (std::uint8_t n = 1; n <= kActionCount; ++n) {
        if (sample_in(g, static_cast<std::uint16_t>(action_icon_x(n)), static_cast<std::uint16_t>(action_icon_y(n)), 22,
                      18) &&
            in.current_action != n) {
            pointer_hide(g);
            select_action(g, n);
            pointer_show(g);
        }
    }
    if (!sample_in(g, kActionBarX, kActionBarY, 141, 68) && in.current_action != kIconNone) {
        pointer_hide(g);
        select_action(g, 0);
        pointer_show(g);
    }
    read_sample(g);
    in.confirm = click_confirm(g);
    in.click_x = in.sample.x;
    in.click_y = in.sample.y;
}

// The arrows move the frame and never wrap round the bar's edges.
void move_frame(InputParts& g, std::uint8_t scan)
{
    int n = g.input.current_action, col = (n - 1) % 5;
    int to = n;
    if (scan == scan::Up && n > 5) to = n - 5;
    if (scan == scan::Down && n <= 10) to = n + 5;
    if (scan == scan::Left && col > 0) to = n - 1;
    if (scan == scan::Right && col < 4) to = n + 1;
    if (to != n) select_action(g, static_cast<std::uint8_t>(to));
}

void hand_over_hot_key(InputParts& g, std::uint8_t key, std::uint8_t scan)
{
    if (g.input.keyboard_hot_key) g.input.keyboard_hot_key(key, scan);
}

// One pass with the keyboard: waits for a key.
void keyboard_pass(InputParts& g)
{
    InputState& in = g.input;
    if (in.current_action < kIconTake || in.current_action > kActionCount) {
        in.current_action = kIconTake;
        action_frame(g, kIconTake, kFrameColour);
    }
    in.last_key = g.pc.read_key();
    if (in.last_key == ascii::Space || in.last_key == ascii::Enter) {
        in.confirm = 1;
    } else if (in.last_key == ascii::Tab) {
        hand_over_hot_key(g, ascii::Tab, 0);
    } else if (in.last_key == 0) {
        std::uint8_t sc = g.pc.read_key();
        in.last_key = sc;
        if (sc == scan::Up || sc == scan::Down || sc == scan::Left || sc == scan::Right)
            move_frame(g, sc);
        else
            hand_over_hot_key(g, 0, sc);
    }
}

}  // namespace

namespace {

// Marks the time input_poll runs, also when a machine ends the program in the middle.
struct Polling {
    bool& flag;
    bool before;
    explicit Polling(bool& f) : flag(f), before(f) { flag = true; }
    ~Polling() { flag = before; }
    Polling(const Polling&) = delete;
    Polling& operator=(const Polling&) = delete;
};

}  // namespace

void input_poll(InputParts& g, bool flush)
{
    InputState& in = g.input;
    Polling polling(in.polling);
    in.confirm = 0;
    if (flush)
        while (g.pc.key_waiting()) in.last_key = g.pc.read_key();
    for (;;) {
        if (g.pointer.present)
            mouse_pass(g);
        else
            keyboard_pass(g);
        if (in.confirm != 0) return;
        if (g.pointer.present && g.pc.key_waiting()) return;
    }
}

void flush_keys(InputParts& g)
{
    while (g.pc.key_waiting()) g.pc.read_key();
}

void wait_key_or_click(InputParts& g)
{
    flush_keys(g);
    if (g.pointer.present) {
        do {
            pointer_update(g);
            read_sample(g);
        } while (g.input.sample.buttons != 0);
    } else {
        flush_keys(g);
        g.input.sample.buttons = 0;
    }
    for (;;) {
        if (g.pointer.present) {
            pointer_update(g);
            read_sample(g);
        }
        if (g.pc.key_waiting() || g.input.sample.buttons != 0) break;
    }
}

void press_hand_on(InputParts& g) { g.input.click.use = PressUse::fresh; }

}  // namespace marvo
