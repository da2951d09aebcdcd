/*
 * Carries out one action of the player on the world. Take, put down, use and examine share a path:
 * choose_object() gathers the objects that pass the action's test, has the chooser pick one and
 * returns its number, and the action then moves the object or runs its rules. go() instead follows
 * an exit of the current room. game.rules keeps the candidate lists and the choice, from which
 * take() and put_down() get the name they report. Each action ends with display.finished(), even
 * when nothing was chosen, except a walk where there is no exit.
 */
#include "game/rules/actions.h"

#include <array>
#include <string>

#include "game/rules/candidates.h"
#include "game/rules/rules.h"
#include "game/rules/rules_parts.h"
#include "game/rules/seam.h"
#include "game/script/rooms.h"
#include "game/script/world.h"

namespace marvo {

namespace {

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
    Notice nothing;  // when no object qualifies
    std::uint16_t pick_x, pick_y;
    const char* title;  // spaced in the picker
};

constexpr ObjectAction kTake{{128, 27, "Zde nemáš co vzít!"}, 135, 29, "Vezmi"};
constexpr ObjectAction kPutDown{{160, 27, "Nemáš co položit!"}, 162, 29, "Polož"};
constexpr ObjectAction kUse{{190, 27, "Nemáš co použít!"}, 190, 29, "Použij"};
constexpr ObjectAction kExamine{{185, 27, "Nemáš co prozkoumat!"}, 217, 29, "Prozkoumej"};

// Collects the candidates that pass `test` and lets the chooser choose one. The chosen
// object, or 0 when there was none to offer or nothing was chosen.
std::uint16_t choose_object(RulesParts& game, ObjectChooser& chooser, RulesDisplay& display, const ObjectAction& a,
                            const std::function<bool(std::uint16_t)>& test)
{
    collect_candidates(game.world, game.rules, test);
    RulesState& r = game.rules;
    // Cleared first, so that after a notice it does not still hold an earlier action's choice.
    r.picker_choice = 0;
    if (r.candidate_count == 0) {
        display.notice(a.nothing);
        return 0;
    }
    r.picker_choice = chooser.choose_object(
        {a.pick_x, a.pick_y, a.title, static_cast<std::uint8_t>(r.candidate_count), r.candidate_names});
    // Candidates are numbered from 1: with objects 4, 17 and 30 offered, choice 2 gives object 17.
    // A choice above the count is taken as none, since entries there may be left from an earlier
    // collection.
    if (r.picker_choice == 0 || r.picker_choice > r.candidate_count) return 0;
    return r.candidate_objects[r.picker_choice];
}

}  // namespace

void take(RulesParts& game, ObjectChooser& chooser, RulesDisplay& display)
{
    World& w = game.world;
    const std::uint16_t room = w.current_room;
    const std::uint16_t object = choose_object(game, chooser, display, kTake, [&](std::uint16_t i) {
        return w.location_of(i) == room && w.takeable_of(i) == 1;
    });
    if (object != 0) {
        w.set_location(object, kCarried);
        display.deed("Vzal jsi ", game.rules.candidate_names[game.rules.picker_choice]);
    }
    display.finished();
}

void put_down(RulesParts& game, ObjectChooser& chooser, RulesDisplay& display)
{
    World& w = game.world;
    const std::uint16_t object =
        choose_object(game, chooser, display, kPutDown, [&](std::uint16_t i) { return w.location_of(i) == kCarried; });
    // A put-down rule of this room decides itself what becomes of the object.
    if (object != 0 && !run_rules(game, display, object, kPutDownTrigger)) {
        w.set_location(object, w.current_room);
        display.deed("Položil jsi ", game.rules.candidate_names[game.rules.picker_choice]);
    }
    display.finished();
}

// The count is read after the rules have run, so a change they made to it is seen, and a count of
// 0 does not wrap to 65535. An object whose count falls from 1 to 0 is no longer offered by the
// four object actions.
void use(RulesParts& game, ObjectChooser& chooser, RulesDisplay& display)
{
    World& w = game.world;
    const std::uint16_t room = w.current_room;
    const std::uint16_t object = choose_object(game, chooser, display, kUse, [&](std::uint16_t i) {
        return w.location_of(i) == kCarried || (w.location_of(i) == room && w.carry_only_of(i) == 0);
    });
    // A matched rule costs the object one use; a stock reply costs nothing.
    if (object != 0 && run_rules(game, display, object, kUseTrigger) && w.count_of(object) > 0)
        w.set_count(object, static_cast<std::uint16_t>(w.count_of(object) - 1));
    display.finished();
}

void examine(RulesParts& game, ObjectChooser& chooser, RulesDisplay& display)
{
    World& w = game.world;
    const std::uint16_t room = w.current_room;
    const std::uint16_t object = choose_object(game, chooser, display, kExamine, [&](std::uint16_t i) {
        return w.location_of(i) == room || w.location_of(i) == kCarried;
    });
    if (object != 0) run_rules(game, display, object, kExamineTrigger);
    display.finished();
}

void go(RulesParts& game, RulesDisplay& display, Direction direction)
{
    World& w = game.world;
    ScriptStore& s = game.script;
    // The cursor goes back to the start before each read_room(). The first read fetches the exits
    // of the room being left, the second the view of the room entered, in time for the display and
    // the entry rules.
    s.cursor = kScriptStart;
    w.room_view = read_room(s, w.current_room, RoomStart::kFrom7600);
    const std::uint16_t to = w.room_view.exits[direction];
    if (to == 0) {
        // kNoWay is indexed by the direction, so its order must follow the Direction values. No
        // step is counted and no rule runs.
        display.notice(kNoWay[direction]);
        return;
    }
    w.current_room = to;
    const bool from_east_or_above = direction == kWest || direction == kDown;
    // All three must hold: a walk west or down, the dark room as its target, and the lamp not
    // carried.
    const bool dark = from_east_or_above && to == kDarkRoom && w.location_of(kLamp) != kCarried;
    s.cursor = kScriptStart;
    w.room_view = read_room(s, to, RoomStart::kFrom7600);
    display.entered_room(dark ? Arrival::walked_dark : Arrival::walked);
    // The count stops at 65535 instead of wrapping to 0.
    if (w.step_count < 65535) ++w.step_count;
    run_rules(game, display, 1, kEntryTrigger);
    display.finished();
}

}  // namespace marvo
