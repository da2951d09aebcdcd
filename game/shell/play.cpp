#include "game/shell/play.h"

#include <utility>

#include "game/graphics/message_window.h"
#include "game/graphics/printers.h"
#include "game/graphics/room_picture.h"
#include "game/input/action_bar.h"
#include "game/input/input_loop.h"
#include "game/input/pointer.h"
#include "game/popups/choice_dialogs.h"
#include "game/popups/message_box.h"
#include "game/popups/slot_dialogs.h"
#include "game/rules/actions.h"
#include "game/rules/reports.h"
#include "game/screens/player_view.h"
#include "game/script/objects.h"
#include "game/script/rooms.h"
#include "game/script/text_lookup.h"
#include "game/shell/hot_keys.h"
#include "game/shell/shell_parts.h"
#include "platform/kamenicky.h"
#include "platform/key_codes.h"

namespace marvo {

namespace {

constexpr std::uint8_t kBackgroundColour = 145;
constexpr auto kDamagedNotice = kamenicky::kam("Poškozený soubor!");

// Where the load dialog was opened: the outcome of a damaged file depends on it.
enum class LoadFrom { f3_key, load_icon, end_dialog };

void read_current_room(ShellParts& game)
{
    game.script.cursor = kScriptStart;
    game.world.room_view = read_room(game.script, game.world.current_room, RoomStart::kFrom7600);
}

// The room's texts again, with its picture for the redisplay icon, without for F5.
void show_room(ShellParts& game, bool with_picture)
{
    pointer_hide(game);
    clear_message_window(game);
    if (with_picture) show_room_picture(game, game.world.current_room);
    read_current_room(game);
    hide_new_text(game);
    describe_room(game);
    reveal_new_text(game);
    pointer_show(game);
}

void show_loaded_game(ShellParts& game)
{
    read_current_room(game);
    pointer_hide(game);
    clear_message_window(game);
    show_room_picture(game, game.world.current_room);
    describe_room(game);
    pointer_show(game);
}

// The load dialog and what follows from its outcome, which it returns.
SlotOutcome open_load_dialog(ShellParts& game, LoadFrom from)
{
    const SlotOutcome outcome = load_dialog(game);
    switch (outcome) {
    case SlotOutcome::loaded: show_loaded_game(game); break;
    case SlotOutcome::damaged:
        // The world is unchanged. From the load icon play goes on; otherwise the game ends
        // and the closing screen tells of the damaged file.
        if (from == LoadFrom::load_icon) {
            message_box(game, 100, 90, kDamagedNotice.view(), kDamagedNoticeColour);
            show_loaded_game(game);
            break;
        }
        message_box(game, 110, 90, kDamagedNotice.view(), kDamagedNoticeColour);
        game.shell.damaged_ending = true;
        game.shell.end = true;
        if (from == LoadFrom::f3_key) show_loaded_game(game);
        break;
    default: break;  // nothing was loaded: the game is as it was
    }
    return outcome;
}

// Before every game but the first: a black frame closes in from the screen's edges.
void closing_rectangle_wipe(ShellParts& game)
{
    game.bgi.setcolor(0);
    for (int i = 0; i <= 120; ++i) {
        game.bgi.rectangle(i, i, 319 - i, 199 - i);
        game.pc.delay(3);
    }
}

void set_up(ShellParts& game)
{
    ShellState& shell = game.shell;
    InputState& in = game.input;
    World& w = game.world;
    if (!shell.first_game) closing_rectangle_wipe(game);
    shell.first_game = false;
    w.step_count = 0;
    in.current_action = kIconNone;
    shell.end = false;
    game.bgi.setbkcolor(kBackgroundColour);
    build_picture_table(game.script, w);
    load_objects(game.script, w);
    action_bar_draw(game);  // the picker draws its items in 245 always
    w.current_room = 1;
    game.pointer.visible = false;
    game.text.line_counter = 1;
    in.request = Request::none;
    game.flags = Flags{};
    in.keyboard_hot_key = [&game](std::uint8_t key, std::uint8_t scan) { keyboard_hot_key(game, key, scan); };

    show_room_picture(game, w.current_room);
    read_current_room(game);
    clear_message_window(game);
    game.bgi.setcolor(kNewTextColour);
    hide_new_text(game);
    describe_room(game);  // room 1 runs no entry rules
    reveal_new_text(game);

    flush_keys(game);
    mouse_set_position(game, 160, 100);
    pointer_start(game);
    pointer_show(game);
    if (!game.pointer.present) {
        in.current_action = kIconTake;
        action_frame(game, kIconTake, kFrameColour);
    }
}

void perform(ShellParts& game, std::uint8_t action)
{
    PickerChooser picker(game);
    ScreenDisplay screen(game);
    switch (action) {
    case kIconTake: take(game, picker, screen); break;
    case kIconPutDown: put_down(game, picker, screen); break;
    case kIconUse: use(game, picker, screen); break;
    case kIconExamine: examine(game, picker, screen); break;
    case kIconRedisplay: show_room(game, true); break;
    case kIconLoad: open_load_dialog(game, LoadFrom::load_icon); break;
    case kIconSave: save_dialog(game); break;
    case kIconInventory: report_inventory(game); break;
    case kIconUp: go(game, screen, kUp); break;
    case kIconDown: go(game, screen, kDown); break;
    case kIconWest: go(game, screen, kWest); break;
    case kIconNorth: go(game, screen, kNorth); break;
    case kIconSouth: go(game, screen, kSouth); break;
    case kIconEast: go(game, screen, kEast); break;
    case kIconQuit:
        if (quit_dialog(game)) game.shell.end = true;
        break;
    default: break;
    }
}

// A rule's K: the step count, then the game ends after a key or a click.
void game_over(ShellParts& game)
{
    pointer_hide(game);
    flush_keys(game);
    game.shell.end = true;
    report_steps(game);
    flush_keys(game);
    wait_key_or_click(game);
    flush_keys(game);
}

// A rule's S: the end text and the choice of loading, a new game or the end. True when a
// new game is to be set up.
bool end_of_game(ShellParts& game)
{
    pointer_hide(game);
    print_text_record(game, kEndText);
    const EndChoice choice = end_game_dialog(game);
    game.flags.end_of_game = false;
    bool restart = choice == EndChoice::new_game;
    if (choice == EndChoice::end) game.shell.end = true;
    if (choice == EndChoice::load) {
        // A load that loads nothing leaves the ended game behind as a cancel does: a new game.
        const SlotOutcome loaded = open_load_dialog(game, LoadFrom::end_dialog);
        restart = loaded == SlotOutcome::cancelled || loaded == SlotOutcome::nothing_chosen;
    }
    if (restart) {
        pointer_hide(game);
        action_frame(game, game.input.current_action, 0);
        return true;
    }
    return false;
}

// While a game runs, the window's close button asks as Alt+X does: the quit dialog. Out
// of a game (the menu, the intro) it ends the program.
struct CloseAsksToQuit {
    Pc& pc;
    explicit CloseAsksToQuit(Pc& p) : pc(p) { pc.set_close_key_scan(scan::X); }
    ~CloseAsksToQuit() { pc.set_close_key_scan(0); }
    CloseAsksToQuit(const CloseAsksToQuit&) = delete;
    CloseAsksToQuit& operator=(const CloseAsksToQuit&) = delete;
};

}  // namespace

void play(ShellParts& game)
{
    const ShellState& shell = game.shell;
    const Flags& f = game.flags;
    InputState& in = game.input;
    CloseAsksToQuit close_asks(game.pc);
    set_up(game);
    while (!shell.end) {
        flush_keys(game);
        input_poll(game, true);
        if (game.pointer.present && game.pc.key_waiting()) mouse_mode_key(game);
        switch (std::exchange(in.request, Request::none)) {
        case Request::redisplay: show_room(game, false); break;
        case Request::inventory:
            pointer_hide(game);
            report_inventory(game);
            pointer_show(game);
            break;
        case Request::save: save_dialog(game); break;
        case Request::load: open_load_dialog(game, LoadFrom::f3_key); break;
        case Request::none: break;
        }
        if (shell.end) in.current_action = kIconNone;
        perform(game, in.current_action);
        if (f.game_over) game_over(game);
        if (f.end_of_game && end_of_game(game)) set_up(game);
    }
}

}  // namespace marvo
