/*
 * Answers the hot keys by two routes that differ in how the key arrives. In keyboard mode the key
 * and its scan code come as arguments; in mouse mode they are read here from the machine. Saving,
 * loading and redisplaying only set `request`, which the loop in `play` takes and clears before it
 * performs the current icon.
 */
#include "game/shell/hot_keys.h"

#include "game/input/action_bar.h"
#include "game/input/pointer.h"
#include "game/popups/choice_dialogs.h"
#include "game/rules/reports.h"
#include "game/shell/shell_parts.h"
#include "platform/key_codes.h"

namespace marvo {

namespace {

// After a hot key in keyboard mode the frame goes and nothing is selected, so the pass
// performs no icon; the next input_poll frames icon 1 again.
void drop_selection(ShellParts& game)
{
    game.input.confirm = 1;
    // This must precede the reset below, which forgets the icon whose frame has to go.
    action_frame(game, game.input.current_action, 0);
    game.input.current_action = kIconNone;
}

}  // namespace

void keyboard_hot_key(ShellParts& game, std::uint8_t key, std::uint8_t scan)
{
    InputState& in = game.input;
    if (key == ascii::Tab) {
        report_inventory(game);
        return;
    }
    if (key != 0) return;
    switch (scan) {
    case scan::P: report_steps(game); break;
    case scan::X:
        if (quit_dialog(game)) game.flags.end = true;
        break;
    case scan::F2: in.request = Request::save; break;
    case scan::F3: in.request = Request::load; break;
    case scan::F5: in.request = Request::redisplay; break;
    default: return;  // any other key does nothing
    }
    // An unknown scan code has returned above, so it leaves the selection as it was.
    drop_selection(game);
}

void mouse_mode_key(ShellParts& game)
{
    InputState& in = game.input;
    pointer_hide(game);
    action_frame(game, in.current_action, 0);
    pointer_show(game);
    in.current_action = kIconNone;

    in.last_key = game.pc.read_key();
    if (in.last_key == ascii::Tab) {
        in.request = Request::inventory;
        return;
    }
    if (in.last_key != 0) return;
    // An extended key arrives as two reads, first 0 and then its scan code: F2 gives 0, then
    // `scan::F2`. Without this second read the code would stay waiting as a key of its own.
    in.last_key = game.pc.read_key();
    switch (in.last_key) {
    case scan::P:
        report_steps(game);
        in.confirm = 1;
        break;
    case scan::X:
        if (quit_dialog(game)) game.flags.end = true;
        in.confirm = 1;
        break;
    case scan::F2: in.request = Request::save; break;
    case scan::F3: in.request = Request::load; break;
    case scan::F5: in.request = Request::redisplay; break;
    default: break;
    }
}

}  // namespace marvo
