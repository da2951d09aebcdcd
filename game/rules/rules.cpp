#include "game/rules/rules.h"

#include <array>
#include <string>

#include "game/rules/rules_parts.h"
#include "game/rules/seam.h"
#include "game/script/objects.h"
#include "game/script/rooms.h"
#include "game/script/rule_format.h"
#include "game/script/scan.h"
#include "game/script/text_lookup.h"

namespace marvo {

namespace {

// Entry rules that move the player on run inside the move that brought them; a script whose
// rooms send the player round in a circle stops here, where the last move left the player.
// Entry rules that move more than once could branch out without a circle: the moves of entry
// rules in one rule run are bounded too, and so are all its moves (a rule with a thousand
// `Z`s would otherwise redraw a thousand rooms). The game's own script needs a handful at most.
constexpr unsigned kMaxMoveDepth = 16;
constexpr unsigned kMaxNestedMoves = 64;
constexpr unsigned kMaxRuleMoves = 256;

bool condition_holds(const World& w, std::uint8_t letter, std::uint16_t k)
{
    switch (letter) {
    case 'M': return w.location_of(k) == kCarried;
    case 'N': return w.location_of(k) != kCarried;
    case 'E': return w.location_of(k) != kOutOfPlay;
    case 'W': return w.location_of(k) == kOutOfPlay;
    default: return false;
    }
}

// Evaluates the chain of conditions that starts at the `&` under the cursor; stops at the
// first false one. The cursor ends after the last condition read.
bool evaluate_chain(ScriptStore& s, const World& w)
{
    bool flag = true;
    do {
        flag = false;
        step_cursor(s);
        const std::uint8_t letter = script_byte(s, s.cursor);
        if (is_condition_letter(letter)) {
            const std::uint16_t k = read_number(s);
            flag = condition_holds(w, letter, k);
        }
    } while (flag && script_byte(s, s.cursor) == '&');
    return flag;
}

// Moves the player to room r by a rule: the room's picture and description, then its entry
// rules. The step count stays.
void move_player(RulesParts& game, RulesDisplay& display, std::uint16_t r)
{
    RulesState& rs = game.rules;
    // A rule run that has moved the player this often goes round in circles: its further
    // moves are passed over and the player stays where the last one left them.
    if (++rs.rule_moves > kMaxRuleMoves) return;
    World& w = game.world;
    w.current_room = r;
    game.script.cursor = kScriptStart;
    w.room_view = read_room(game.script, r, RoomStart::kFrom7600);
    display.entered_room(Arrival::moved);
    if (rs.move_depth > 0 && ++rs.nested_moves > kMaxNestedMoves) rs.entry_rules_stopped = true;
    if (rs.move_depth >= kMaxMoveDepth) rs.entry_rules_stopped = true;
    if (rs.entry_rules_stopped) return;
    ++rs.move_depth;
    run_rules(game, display, 1, kEntryTrigger);
    --rs.move_depth;
}

void change_exit(RulesParts& game, std::uint16_t r, std::uint16_t d, std::uint16_t v)
{
    ScriptStore& s = game.script;
    World& w = game.world;
    w.scratch_room = read_room(s, r, RoomStart::kFrom7600);
    if (d >= 1 && d <= kDirectionCount) w.scratch_room.exits[d - 1u] = v;
    s.cursor = kScriptStart;
    write_room_exits(s, r, w.scratch_room.exits);
}

// Object record n read afresh from the script (its location in the record is not used),
// then put at `where`.
void renew_object(RulesParts& game, std::uint16_t n, std::uint16_t where)
{
    read_object(game.script, game.world, n, ObjectStart::kFromStart);
    game.world.set_location(n, where);
}

// Performs the action of `letter`, reading its operands from the characters after it.
void perform_action(RulesParts& game, RulesDisplay& display, std::uint8_t letter)
{
    if (letter >= 'a' && letter <= 'z') letter = static_cast<std::uint8_t>(letter - 'a' + 'A');
    const int operands = action_operand_count(letter);
    if (operands < 0) return;
    std::array<std::uint16_t, 3> op{};
    for (int i = 0; i < operands; ++i) op[static_cast<std::size_t>(i)] = read_number(game.script);

    World& w = game.world;
    switch (letter) {
    case 'T': display.text(op[0]); break;
    case 'D': w.set_location(op[0], op[1]); break;
    case 'E': w.set_location(op[0], kOutOfPlay); break;
    case 'I': renew_object(game, op[0], w.current_room); break;
    case 'J': renew_object(game, op[0], kCarried); break;
    case 'O': change_exit(game, op[0], op[1], op[2]); break;
    case 'G':
        set_picture(w, op[0], op[1]);
        display.picture_changed();
        break;
    case 'Z': move_player(game, display, op[0]); break;
    case 'C': display.clear_window(); break;
    case 'R': display.pause(); break;
    case 'K': game.flags.game_over = true; break;
    case 'S': game.flags.end_of_game = true; break;
    default: break;
    }
}

// Examining an object no rule speaks of: its name as the picker showed it and its
// description.
void describe_unruled(RulesParts& game, RulesDisplay& display, std::uint16_t n)
{
    const RulesState& r = game.rules;
    const std::string& name = r.picker_choice >= 1 && r.picker_choice <= r.candidate_count
                                  ? r.candidate_names[r.picker_choice]
                                  : game.world.name_of(n);
    display.description(n, name);
}

void no_rule_matched(RulesParts& game, RulesDisplay& display, std::uint16_t n, char trigger)
{
    if (trigger == kUseTrigger) {
        display.text(kUseReplies[game.random.below(static_cast<std::uint16_t>(kUseReplies.size()))]);
    } else if (trigger == kExamineTrigger) {
        describe_unruled(game, display, n);
    }
    // A put-down that no rule answers goes on to say what the player did.
    if (trigger != kPutDownTrigger) display.finished();
}

// Searches the script from its start for the first rule of `trigger` that matches object n
// in the current room. On a match the cursor stands on the separator before the actions.
bool find_rule(ScriptStore& s, const World& w, std::uint16_t n, char trigger)
{
    const std::uint8_t t = static_cast<std::uint8_t>(trigger);
    const std::uint16_t end = scan_end(s);
    // Not reset from rule to rule: a rule without conditions matches only while the last
    // chain evaluated in this search came out true.
    bool flag = true;
    std::uint16_t rule_object = 0;
    s.cursor = kScriptStart;
    for (;;) {
        if (script_byte(s, s.cursor) == '{') skip_comment(s);
        if (s.cursor >= end) return false;
        // Characters that are neither the trigger nor a comment opening are passed over.
        s.cursor = next_marker_or_comment(s, t);
        if (s.cursor >= end) return false;
        if (script_byte(s, s.cursor) != t) continue;

        std::uint16_t rule_room = read_number(s);
        // A rule for room 0 holds in whatever room the player is.
        if (rule_room == 0) rule_room = w.current_room;
        if (trigger == kEntryTrigger)
            rule_object = n;
        else if (rule_room == w.current_room)
            rule_object = read_number(s);
        if (script_byte(s, s.cursor) == '&' && object_tests_conditions(n)) flag = evaluate_chain(s, w);
        if (flag && rule_object == n && rule_room == w.current_room) return true;
        if (s.cursor >= end) return false;
    }
}

// One search and the actions of the rule it found.
bool run_rule(RulesParts& game, RulesDisplay& display, std::uint16_t n, char trigger)
{
    if (!find_rule(game.script, game.world, n, trigger)) {
        no_rule_matched(game, display, n, trigger);
        return false;
    }
    // The actions, one character at a time: after each action the scan goes on with the
    // character after its letter, so its digits and separators pass as letters of no action.
    ScriptStore& s = game.script;
    for (;;) {
        step_cursor(s);
        const std::uint16_t letter_at = s.cursor;
        const std::uint8_t c = script_byte(s, letter_at);
        perform_action(game, display, c);
        s.cursor = letter_at;
        if (script_byte(s, letter_at) == ';' || letter_at >= scan_end(s)) break;
    }
    display.finished();
    return true;
}

}  // namespace

bool run_rules(RulesParts& game, RulesDisplay& display, std::uint16_t n, char trigger)
{
    RulesState& rs = game.rules;
    if (rs.move_depth > 0) return run_rule(game, display, n, trigger);
    // An outermost run (an action's, or a step's entry rules): the bounds on the moves of its
    // rules start afresh, and nothing of them is left for the next.
    const auto fresh = [&rs] {
        rs.rule_moves = rs.nested_moves = 0;
        rs.entry_rules_stopped = false;
    };
    fresh();
    const bool matched = run_rule(game, display, n, trigger);
    fresh();
    return matched;
}

}  // namespace marvo
