#include "game/rules/actions.h"

#include <array>
#include <string>

#include "game/game.h"
#include "game/graphics/message_window.h"
#include "game/graphics/printers.h"
#include "game/graphics/room_picture.h"
#include "game/input/pointer.h"
#include "game/popups/message_box.h"
#include "game/popups/picker.h"
#include "game/rules/candidates.h"
#include "game/rules/pieces.h"
#include "game/rules/reports.h"
#include "game/rules/rules.h"
#include "game/script/rooms.h"

namespace marvo {

namespace {

// Room 30 is dark: without the lamp (object 95) in hand, coming in from the east or from
// above shows only black where its picture would be.
constexpr std::uint16_t kDarkRoom = 30;
constexpr std::uint16_t kLamp = 95;

struct Notice {
    std::uint16_t x, y;
    const char* text;
};

// The message box of each direction without an exit.
constexpr std::array<Notice, kDirectionCount> kNoWay{{
    {146, 77, "Na sever se jít nedá!"},
    {181, 77, "Na jih se jít nedá!"},
    {177, 77, "Na východ se jít nedá!"},
    {117, 77, "Na západ se jít nedá!"},
    {185, 53, "Nahoru se jít nedá!"},
    {214, 53, "Dolů se jít nedá!"},
}};

struct ObjectAction {
    Notice nothing;           // when no object qualifies
    std::uint16_t pick_x, pick_y;
    const char* title;        // spaced in the picker
};

constexpr ObjectAction kTake{{128, 27, "Zde nemáš co vzít!"}, 135, 29, "Vezmi"};
constexpr ObjectAction kPutDown{{160, 27, "Nemáš co položit!"}, 162, 29, "Polož"};
constexpr ObjectAction kUse{{190, 27, "Nemáš co použít!"}, 190, 29, "Použij"};
constexpr ObjectAction kExamine{{185, 27, "Nemáš co prozkoumat!"}, 217, 29, "Prozkoumej"};

void notice(Game& game, const Notice& n) { message_box(game, n.x, n.y, czech(n.text), kNoticeColour); }

// Collects the candidates that pass `test` and lets the player choose one. The chosen
// object, or 0 when there was none to offer or the player chose nothing.
std::uint16_t choose_object(Game& game, const ObjectAction& a, const std::function<bool(std::uint16_t)>& test)
{
    collect_candidates(game, test);
    RulesState& r = game.rules;
    r.picker_choice = 0;
    if (r.candidate_count == 0) {
        notice(game, a.nothing);
        return 0;
    }
    r.picker_choice = pick_object(game, a.pick_x, a.pick_y, spaced_title(czech(a.title)),
                                  static_cast<std::uint8_t>(r.candidate_count), r.candidate_names);
    if (r.picker_choice == 0 || r.picker_choice > r.candidate_count) return 0;
    return r.candidate_objects[r.picker_choice];
}

// What the player did, as an arrow line: "Vzal jsi lampu."
void report_deed(Game& game, const char* deed)
{
    compose_text(game, bullet_opening() + czech(deed) + game.rules.candidate_names[game.rules.picker_choice] + ".");
    print_text_buffer(game, kNewTextColour);
}

}  // namespace

void take(Game& game)
{
    World& w = game.world;
    const std::uint16_t room = w.current_room;
    const std::uint16_t object = choose_object(
        game, kTake, [&](std::uint16_t i) { return w.location_of(i) == room && w.takeable_of(i) == 1; });
    if (object != 0) {
        w.set_location(object, kCarried);
        report_deed(game, "Vzal jsi ");
    }
    pointer_show(game);
}

void put_down(Game& game)
{
    World& w = game.world;
    const std::uint16_t object =
        choose_object(game, kPutDown, [&](std::uint16_t i) { return w.location_of(i) == kCarried; });
    // A put-down rule of this room decides itself what becomes of the object.
    if (object != 0 && !run_rules(game, object, kPutDownTrigger)) {
        w.set_location(object, w.current_room);
        report_deed(game, "Položil jsi ");
    }
    pointer_show(game);
}

void use(Game& game)
{
    World& w = game.world;
    const std::uint16_t room = w.current_room;
    const std::uint16_t object = choose_object(game, kUse, [&](std::uint16_t i) {
        return w.location_of(i) == kCarried || (w.location_of(i) == room && w.carry_only_of(i) == 0);
    });
    // A matched rule costs the object one use; a stock reply costs nothing.
    if (object != 0 && run_rules(game, object, kUseTrigger) && w.count_of(object) > 0)
        w.set_count(object, static_cast<std::uint16_t>(w.count_of(object) - 1));
    pointer_show(game);
}

void examine(Game& game)
{
    World& w = game.world;
    const std::uint16_t room = w.current_room;
    const std::uint16_t object = choose_object(
        game, kExamine, [&](std::uint16_t i) { return w.location_of(i) == room || w.location_of(i) == kCarried; });
    if (object != 0) run_rules(game, object, kExamineTrigger);
    pointer_show(game);
}

void go(Game& game, Direction direction)
{
    World& w = game.world;
    ScriptStore& s = game.script;
    s.cursor = 2;
    w.room_view = read_room(s, w.current_room, RoomStart::kFrom7600);
    const std::uint16_t to = w.room_view.exits[direction];
    if (to == 0) {
        notice(game, kNoWay[direction]);
        return;
    }
    pointer_hide(game);
    w.current_room = to;
    const bool from_east_or_above = direction == kWest || direction == kDown;
    if (from_east_or_above && to == kDarkRoom && w.location_of(kLamp) != kCarried) {
        game.bgi.setfillstyle(bgi::SOLID_FILL, 0);
        game.bgi.bar(kPictureX, kPictureY, 146, 77);
    } else {
        show_room_picture(game, to);
    }
    s.cursor = 2;
    w.room_view = read_room(s, to, RoomStart::kFrom7600);
    clear_message_window(game);
    hide_new_text(game);
    describe_room(game);
    reveal_new_text(game);
    if (w.step_count < 65535) ++w.step_count;
    run_rules(game, 1, kEntryTrigger);
    pointer_show(game);
}

}  // namespace marvo
