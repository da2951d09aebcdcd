/*
 * Runs the set-up menu from the keyboard until Esc or one of the last two items ends it. Values
 * are changed directly in the menu's config and aren't put back on any way out, so the caller acts
 * on the returned MenuEnd.
 */
#include "setup/key_loop.h"

namespace marvo::setup {

namespace {

void move_mark(SetupMenu& menu, TextScreen& screen, int to)
{
    // The old row is redrawn while marked still points at it.
    draw_item(screen, menu, menu.marked, false);
    menu.marked = to;
    draw_item(screen, menu, menu.marked, true);
}

// Anything but 1 becomes 1, so an odd value such as 0 is back in range after one press.
std::uint8_t other_value(std::uint8_t v) { return v == 1 ? 2 : 1; }

}  // namespace

void discard_waiting_keys(KeySource& keys)
{
    while (keys.key_waiting()) keys.read_key();
}

MenuEnd run_key_loop(SetupMenu& menu, TextScreen& screen, KeySource& keys)
{
    for (;;) {
        const std::uint8_t k = keys.read_key();
        if (k == 0) {
            // A 0 announces a second byte with the scan code. It is read even for keys not used
            // here, or it would be taken for an ordinary key next time round.
            const std::uint8_t scan = keys.read_key();
            if (scan == key::kScanUp && menu.marked > 1) move_mark(menu, screen, menu.marked - 1);
            if (scan == key::kScanDown && menu.marked < 4) move_mark(menu, screen, menu.marked + 1);
            continue;
        }
        if (k == key::kEsc) return MenuEnd::Escape;
        if (k != key::kEnter) continue;
        switch (menu.marked) {
        case 1:
        case 2:
            discard_waiting_keys(keys);
            if (menu.marked == 1)
                menu.config.monitor = other_value(menu.config.monitor);
            else
                menu.config.control = other_value(menu.config.control);
            build_item_texts(menu);
            draw_item(screen, menu, menu.marked, true);
            discard_waiting_keys(keys);
            break;
        case 3: return MenuEnd::Save;
        default: return MenuEnd::Leave;
        }
    }
}

}  // namespace marvo::setup
