#include "game/shell/hot_keys.h"

#include "game/game.h"
#include "game/input/action_bar.h"
#include "game/input/pointer.h"
#include "game/popups/choice_dialogs.h"
#include "game/rules/reports.h"

namespace marvo {

namespace {

constexpr std::uint8_t kTabKey = 9;

// After a hot key in keyboard mode the frame goes and nothing is selected, so the pass
// performs no icon; the next input_poll frames icon 1 again.
void drop_selection(Game& game)
{
    game.input.confirm = 1;
    action_frame(game, game.input.current_action, 0);
    game.input.current_action = 0;
}

}  // namespace

void keyboard_hot_key(Game& game, std::uint8_t key, std::uint8_t scan)
{
    InputState& in = game.input;
    if (key == kTabKey) {
        report_inventory(game);
        return;
    }
    if (key != 0) return;
    switch (scan) {
    case kScanAltP: report_steps(game); break;
    case kScanAltX:
        if (quit_dialog(game)) game.flags.end = true;
        break;
    case kScanF2: in.request = Request::save; break;
    case kScanF3: in.request = Request::load; break;
    case kScanF5: in.request = Request::redisplay; break;
    default: return;  // any other key does nothing
    }
    drop_selection(game);
}

void mouse_mode_key(Game& game)
{
    InputState& in = game.input;
    pointer_hide(game);
    action_frame(game, in.current_action, 0);
    pointer_show(game);
    in.current_action = 0;

    in.last_key = game.pc.read_key();
    if (in.last_key == kTabKey) {
        in.request = Request::inventory;
        return;
    }
    if (in.last_key != 0) return;
    in.last_key = game.pc.read_key();
    switch (in.last_key) {
    case kScanAltP:
        report_steps(game);
        in.confirm = 1;
        break;
    case kScanAltX:
        if (quit_dialog(game)) game.flags.end = true;
        in.confirm = 1;
        break;
    case kScanF2: in.request = Request::save; break;
    case kScanF3: in.request = Request::load; break;
    case kScanF5: in.request = Request::redisplay; break;
    default: break;
    }
}

}  // namespace marvo
