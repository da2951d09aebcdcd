// The checker's rules: header, conditions, action lists and their operands, rules that a
// failed condition shadows, and moves whose entry rules never end.
#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "game/script/rule_format.h"
#include "game/script/world.h"
#include "tools/script/checker_internal.h"

namespace marvo::checker {

namespace {

std::string quoted(std::uint8_t c) { return std::string("'") + static_cast<char>(c) + "'"; }

}  // namespace

// Records the rule in rules_ on every path, even after an error, because check_shadowing() and
// check_move_cycles() work from that list. The result is where the caller goes on reading: past
// the consumed text, on a reserved character that has still to be read, or at end_ + 1 when the
// text runs out.
std::size_t ScriptChecker::rule(std::size_t p)
{
    const ScriptRule read = read_rule_header(store_, p);
    Rule r;
    r.trigger = read.trigger;
    r.marker = p;
    const std::string what = "rule " + quoted(r.trigger);
    const std::size_t errors_before = diags_.size();
    // Every return goes through here, so a rule that added any diagnostic since errors_before
    // lands in flagged_ once, by its marker.
    auto finish = [&](std::size_t resume) {
        if (diags_.size() != errors_before) flagged_.push_back(p);
        rules_.push_back(r);
        return resume;
    };

    const Number& room = read.room_digits;
    // The value saturates at 100000, so a number with too many digits still fails this test
    // instead of passing as a small remainder.
    if (room.value > 0xFFFF) error(room.start, what + ": room number " + show(room.start, room.end) + " would wrap");
    r.room = static_cast<std::uint16_t>(room.value);
    if (room.value != 0) refs_.push_back({RefKind::kRoom, room.start, room.value, "the room of " + what});

    const bool object_rule = r.trigger != kEntryTrigger;
    if (object_rule) {
        const std::size_t i = room.end;
        const std::uint8_t sep = at(i);
        if (i >= end_ || sep == ';' || sep == '&' || is_reserved(sep)) {
            error(i, what + ": a separator and the object number are expected after the room");
            // A reserved character is left for the caller to read; a ';' or '&' is consumed.
            return finish(is_reserved(sep) ? i : i + 1);
        }
        const Number& object = read.object_digits;
        if (!object.present()) {
            error(object.start, what + ": the object number (1…98) is expected here");
        } else if (object.value < 1 || object.value > kObjectCount) {
            error(object.start, what + ": object " + show(object.start, object.end) + " is outside 1…98");
        } else {
            refs_.push_back({RefKind::kRuleObject, object.start, object.value, what});
        }
        // Clamped rather than cut to 16 bits: 65537 becomes 65535, whereas a plain cast would give
        // 1, the number entry rules use, and could change the answer of rule_tests_conditions()
        // below. A missing number gives 0.
        r.object = static_cast<std::uint16_t>(std::min<std::uint32_t>(object.value, 0xFFFF));
    } else {
        r.object = 1;
    }

    for (const RuleCondition& link : read.conditions) {
        // Even a malformed link makes the rule conditional, which is what check_shadowing() goes
        // by.
        r.conditions = true;
        const std::size_t i = link.pos;
        const std::uint8_t letter = link.letter;
        if (!is_condition_letter(letter)) {
            error(i + 1,
                  what + ": the condition " + show(i + 1, i + 2) + " is never true; conditions are M, N, E and W");
        }
        const Number& k = link.number;
        if (is_condition_letter(letter)) {
            if (!k.present())
                error(k.start, what + ": the condition " + quoted(letter) + " needs a state number 1…300");
            else if (k.value < 1 || k.value > kStateCount)
                error(k.start, what + ": state " + show(k.start, k.end) + " is outside 1…300");
        }
    }
    // links_end lies after the last link as written, even past a letter that is no condition, so
    // the checks below look at the character that really stands before the actions.
    const std::size_t i = read.links_end;
    if (r.conditions && !rule_tests_conditions(r.trigger, r.object))
        error(p, what + ": conditions on object " + std::to_string(r.object) +
                     " are never evaluated; their characters would run as actions ('E' and its number "
                     "would take an object out of play)");

    if (i >= end_) {
        error(p, what + " has no ending ';'");
        return finish(end_ + 1);
    }
    const std::uint8_t sep = at(i);
    if (sep == ';') {
        error(i, what +
                     ": the ';' right after the header is stepped over as the separator, so the "
                     "actions would run on to the next ';'");
        // Reading resumes after this ';' although the interpreter would run on, so the text that
        // follows is not checked as part of this rule.
        return finish(i + 1);
    }
    if (is_reserved(sep)) {
        error(i, role_of_marker(sep) + " and cannot stand inside a rule");
        return finish(i);
    }
    // Only reported; reading goes on behind the letter, as the interpreter's does. In `%5T7;` the
    // T is taken as the separator, and actions() then meets 7 as a number that belongs to no
    // action.
    if (is_letter(sep))
        error(i, what + ": '" + show(i, i + 1) +
                     "' right after the header is stepped over as the separator and never runs; put a "
                     "separator between");
    // actions() has finished before the body of finish() starts, so its diagnostics still flag the
    // rule and the moves it adds to r are in the copy stored in rules_.
    return finish(actions(i + 1, r));
}

// Walks the list one action at a time. Unlike read_actions(), which goes on with the character
// after each letter, it jumps over the operands it has checked, so digits met at the top of the
// loop belong to no action.
std::size_t ScriptChecker::actions(std::size_t p, Rule& r)
{
    std::size_t i = p;
    // end_ itself is included, because a ';' standing there still closes the rule.
    while (i <= end_) {
        const std::uint8_t c = at(i);
        if (c == ';') return i + 1;
        if (is_reserved(c)) {
            // When misplaced() returns true the list ends here and the character is left for the
            // caller; otherwise it is stepped over and the same rule goes on.
            if (misplaced(i, "rule " + quoted(r.trigger) + " has no ending ';'", "a rule's actions")) return i;
            ++i;
            continue;
        }
        if (c == '}') {
            error(i, "'}' without its '{'");
            ++i;
            continue;
        }
        if (c >= '0' && c <= '9') {
            const Number stray = number_at(i);
            warning(i, "the number " + show(i, std::max(stray.end, i + 1)) + " belongs to no action");
            // An empty number ends where it starts, as happens for a digit on the last byte of the
            // text; without the max the loop would stay on it forever.
            i = std::max(stray.end, i + 1);
            continue;
        }
        const auto action = action_at(store_, i);
        if (!action) {
            if (is_letter(c))
                error(i, "'" + show(i, i + 1) +
                             "' is not an action: action lists hold only the letters "
                             "T D E I J O G Z C R K S, their numbers and separators");
            ++i;
            continue;
        }
        const int operands = action->count;
        const std::uint8_t letter = action->letter;
        const std::string act = "the action " + quoted(letter);
        // ok[k] stays false for an operand that is missing or too big, so the switch below neither
        // reports it again nor records a reference to a wrong number.
        std::uint32_t v[3] = {};
        bool ok[3] = {};
        std::size_t q = i + 1;
        for (int k = 0; k < operands; ++k) {
            // Each operand is read from the character after the letter or after the
            // previous operand's digits: the character between is stepped over.
            if (k > 0) {
                const std::uint8_t between = at(q);
                if (between == ';' || q >= end_ || is_reserved(between)) {
                    error(q, act + " needs " + std::to_string(operands) + " operands; operand " +
                                 std::to_string(k + 1) + " is missing");
                    // q stays on the character that cut the operands short, and the outer loop
                    // meets it next. In `O5,3;` the third operand is missing, room 5 and direction
                    // 3 are still checked, and the ';' then closes the rule.
                    break;
                }
                // In `D5T7` the D reads 5 and 7, but the interpreter goes on right after the D and
                // so also performs T with 7.
                if (is_letter(between))
                    error(q, "the character between the operands of " + act + " is stepped over, and the letter '" +
                                 show(q, q + 1) + "' there would also act");
            }
            const Number& n = action->operands[static_cast<std::size_t>(k)];
            q = n.end;
            if (!n.present()) {
                error(n.start, "operand " + std::to_string(k + 1) + " of " + act + " is missing (it would read as 0)");
                continue;
            }
            if (n.value > 0xFFFF) {
                error(n.start, "operand " + show(n.start, n.end) + " of " + act + " would wrap");
                continue;
            }
            v[k] = n.value;
            ok[k] = true;
        }
        auto state = [&](int k) {
            if (ok[k] && (v[k] < 1 || v[k] > kStateCount))
                error(i, act + ": state " + std::to_string(v[k]) + " is outside 1…300");
        };
        switch (letter) {
        case 'T':
            if (ok[0]) refs_.push_back({RefKind::kText, i, v[0], act});
            break;
        case 'D':
            state(0);
            // States go up to 300 but objects only to 98: `D120,5` passes the state check, and its
            // 5 is not recorded as a location.
            if (ok[0] && ok[1] && v[0] >= 1 && v[0] <= kObjectCount)
                refs_.push_back({RefKind::kLocation, i, v[1], act + " on object " + std::to_string(v[0])});
            break;
        case 'E': state(0); break;
        case 'I':
        case 'J':
            if (ok[0]) refs_.push_back({RefKind::kObject, i, v[0], act});
            break;
        case 'O':
            if (ok[0]) refs_.push_back({RefKind::kRoom, i, v[0], act});
            if (ok[1] && (v[1] < 1 || v[1] > 6))
                error(i,
                      act + ": direction " + std::to_string(v[1]) + " is not 1…6 (north, south, east, west, up, down)");
            if (ok[2]) refs_.push_back({RefKind::kRoomOrNone, i, v[2], act});
            break;
        case 'G':
            if (ok[0]) refs_.push_back({RefKind::kRoom, i, v[0], act});
            break;
        case 'Z':
            if (ok[0]) {
                refs_.push_back({RefKind::kRoom, i, v[0], act});
                // Kept for check_move_cycles(). The cast loses nothing, as ok[0] rules out values
                // above 0xFFFF.
                r.moves.push_back({i, static_cast<std::uint16_t>(v[0])});
            }
            break;
        // C, R, K and S get no check beyond the presence and size of their operands.
        default: break;
        }
        i = std::max(q, i + 1);
    }
    error(r.marker, "rule " + quoted(r.trigger) + " has no ending ';'");
    return end_ + 1;
}

// The condition flag is set once per search and changed only by the condition chains the
// search passes, so a rule without conditions after a conditional one can be blocked by it.
void ScriptChecker::check_shadowing()
{
    // rules_ has to be in script order, since which rule comes first is judged by index alone.
    for (std::size_t j = 0; j < rules_.size(); ++j) {
        const Rule& r = rules_[j];
        if (r.conditions) continue;
        if (!rule_tests_conditions(r.trigger, r.object)) continue;  // chains not evaluated
        // Counts down from j - 1, with no pass at all for j = 0. The nearest fitting rule ends the
        // search, so a rule gets at most one warning.
        for (std::size_t i = j; i-- > 0;) {
            const Rule& c = rules_[i];
            if (c.trigger != r.trigger || !c.conditions) continue;
            // For entry rules an earlier chain counts whatever its room. For other triggers the
            // rooms must agree or one of them be 0: a conditional rule for room 3 can block one
            // for room 3 or 0, but not one for room 4.
            const bool evaluated = r.trigger == kEntryTrigger || c.room == 0 || r.room == 0 || c.room == r.room;
            if (!evaluated) continue;
            warning(r.marker, "this rule has no conditions but comes after the conditional rule at " + where(c.marker) +
                                  "; when that rule's conditions fail it cannot match either (the "
                                  "condition flag is not reset between rules)");
            break;
        }
    }
}

// Entering a room runs its entry rules (`%` with its number or 0); a `Z` among them moves on
// and runs the next room's. A way back to a room already entered never ends.
void ScriptChecker::check_move_cycles()
{
    // The rooms over which a room 0 rule is spread below: those in first_room_ and every
    // destination of a Z, whatever the trigger of its rule.
    std::set<std::uint16_t> rooms;
    for (const auto& [n, pos] : first_room_) rooms.insert(n);
    for (const Rule& r : rules_)
        for (const auto& m : r.moves) rooms.insert(m.room);

    // Edges r -> z of the entry rules, with the Z that makes each.
    struct Edge {
        std::uint16_t from, to;
        std::size_t pos;
    };
    std::vector<Edge> edges;
    for (const Rule& r : rules_) {
        if (r.trigger != kEntryTrigger) continue;
        for (const auto& m : r.moves) {
            if (r.room != 0) {
                edges.push_back({r.room, m.room, m.pos});
            } else {
                // A room 0 rule also runs in its own destination, so `%0 Z5;` yields the edge 5 →
                // 5 and is reported as a cycle.
                for (std::uint16_t from : rooms) edges.push_back({from, m.room, m.pos});
            }
        }
    }
    std::map<std::uint16_t, std::vector<std::uint16_t>> next;
    for (const Edge& e : edges) next[e.from].push_back(e.to);

    // Strongly connected groups of rooms (Tarjan's method, without recursion): a move lies
    // on a cycle exactly when both its rooms are in one group.
    std::map<std::uint16_t, int> index, low, group;
    std::vector<std::uint16_t> stack;
    std::set<std::uint16_t> on_stack;
    int counter = 0;
    for (const auto& [start, outs] : next) {
        if (index.count(start)) continue;
        // Stands in for the call stack: each entry holds a room and the index of its next outgoing
        // move to follow.
        std::vector<std::pair<std::uint16_t, std::size_t>> work{{start, 0}};
        index[start] = low[start] = counter++;
        stack.push_back(start);
        on_stack.insert(start);
        while (!work.empty()) {
            // These are references into work, and the push_back() below may relocate its elements,
            // so neither is used after it.
            auto& [room, i] = work.back();
            const auto it = next.find(room);
            if (it != next.end() && i < it->second.size()) {
                const std::uint16_t to = it->second[i++];
                if (!index.count(to)) {
                    index[to] = low[to] = counter++;
                    stack.push_back(to);
                    on_stack.insert(to);
                    work.push_back({to, 0});
                } else if (on_stack.count(to)) {
                    // A room already off the stack belongs to a finished group and must not lower
                    // this one.
                    low[room] = std::min(low[room], index[to]);
                }
                continue;
            }
            // Copied because pop_back() destroys the entry that room refers to.
            const std::uint16_t done = room;
            work.pop_back();
            if (!work.empty()) low[work.back().first] = std::min(low[work.back().first], low[done]);
            // Nothing below this room on the stack can be reached from it, so it and all above it
            // form one group. With moves 1 → 2, 2 → 1 and 2 → 3, room 3 closes alone as group 2;
            // room 2 has low 0 and is popped together with 1 as group 0.
            if (low[done] == index[done]) {
                for (;;) {
                    const std::uint16_t member = stack.back();
                    stack.pop_back();
                    on_stack.erase(member);
                    group[member] = index[done];
                    if (member == done) break;
                }
            }
        }
    }

    // The shortest way back, to show the cycle in the message.
    auto path = [&](std::uint16_t from, std::uint16_t to) -> std::vector<std::uint16_t> {
        // Doubles as the visited set. The start is its own parent, and the walk back stops there;
        // when from equals to, the way is that single room.
        std::map<std::uint16_t, std::uint16_t> parent;
        std::deque<std::uint16_t> queue{from};
        parent[from] = from;
        while (!queue.empty()) {
            const std::uint16_t a = queue.front();
            queue.pop_front();
            if (a == to) {
                std::vector<std::uint16_t> way{a};
                while (way.back() != from) way.push_back(parent[way.back()]);
                std::reverse(way.begin(), way.end());
                return way;
            }
            const auto it = next.find(a);
            if (it == next.end()) continue;
            for (std::uint16_t b : it->second)
                if (!parent.count(b)) {
                    parent[b] = a;
                    queue.push_back(b);
                }
        }
        return {};
    };
    // One Z in a room 0 rule makes an edge from each known room, so errors are limited to one per
    // position.
    std::set<std::size_t> reported;
    for (const Edge& e : edges) {
        if (reported.count(e.pos)) continue;
        if (!group.count(e.to) || group[e.from] != group[e.to]) continue;
        // Searched from the destination back to the origin: for the move 1 → 2 with 2 → 1 it gives
        // 2, 1, and the message shows 1 → 2 → 1.
        const auto way = path(e.to, e.from);
        if (way.empty()) continue;
        reported.insert(e.pos);
        std::string cycle = std::to_string(e.from);
        for (std::uint16_t room : way) cycle += " → " + std::to_string(room);
        error(e.pos,
              "the move to room " + std::to_string(e.to) + " runs entry rules that lead back without end: " + cycle);
    }
}

}  // namespace marvo::checker
