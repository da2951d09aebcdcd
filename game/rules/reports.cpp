/*
 * Builds the Czech sentences about exits, objects in sight, inventory and step count as Kamenický
 * strings and prints them through a `WindowWriter`. The two object reports first refill the shared
 * candidate list in `game.rules`, so each run replaces what an earlier action or report collected
 * there. `describe_room` chains the room's text, the objects and the exits. The overloads without
 * a window make a `ScreenWriter` and pass it to the versions that do the work.
 */
#include "game/rules/reports.h"

#include <array>
#include <string>

#include "game/graphics/printers.h"
#include "game/graphics/window_writer.h"
#include "game/input/pointer.h"
#include "game/rules/candidates.h"
#include "game/rules/pieces.h"
#include "game/rules/rules_parts.h"
#include "game/script/rooms.h"
#include "platform/kamenicky.h"

namespace marvo {

using namespace kamenicky::literals;

namespace {

// The words of each direction in the exits report, in the order the report names them
// (north, south, east, west, up, down): as the last one, just before it, and earlier.
// Down always comes last.
struct DirectionWords {
    kamenicky::StoredText last;
    kamenicky::StoredText before_last;
    kamenicky::StoredText earlier;
};
// A row's index is the direction's index in a room's `exits`, so both must keep the same order.
// Down has the highest index and can only end a list, which is why its three forms are alike.
constexpr std::array<DirectionWords, kDirectionCount> kDirectionWords{{
    {"na sever."_kam, "na sever nebo "_kam, "na sever, "_kam},
    {"na jih."_kam, "na jih nebo "_kam, "na jih, "_kam},
    {"na východ."_kam, "na východ nebo "_kam, "na východ, "_kam},
    {"na západ."_kam, "na západ nebo "_kam, "na západ, "_kam},
    {"nahoru."_kam, "nahoru nebo "_kam, "nahoru, "_kam},
    {"dolů."_kam, "dolů."_kam, "dolů."_kam},
}};

// "A, B, C a D" of the candidate names 1..count (at least two).
std::string join_candidates(const RulesState& r)
{
    std::string s = r.candidate_names[1];
    // With three names the loop adds ", B" and then " a C", giving "A, B a C"; with two it adds
    // only " a B".
    for (std::uint16_t i = 2; i <= r.candidate_count; ++i)
        s += (i == r.candidate_count ? " a " : ", ") + r.candidate_names[i];
    return s;
}

// One line as it stands, revealed as a block of its own.
void print_one_line(WindowWriter& window, const std::string& line)
{
    window.hide_new();
    window.place_line(line);
    window.reveal_new();
}

}  // namespace

void report_exits(RulesParts& game, WindowWriter& window)
{
    World& w = game.world;
    game.script.cursor = kScriptStart;
    // A rule's exit change or a loaded game writes exits into the script, not into the room view,
    // so the record is read afresh from the script's start.
    w.room_view = read_room(game.script, w.current_room, RoomStart::kFrom7600);
    const auto exits = w.room_view.exits;
    std::array<unsigned, kDirectionCount> open{};
    unsigned k = 0;
    // Packs the indices of the open directions to the front in ascending order: exits north, west
    // and down give 0, 3, 5 and k = 3.
    for (unsigned d = 0; d < kDirectionCount; ++d)
        if (exits[d] != 0) open[k++] = d;

    if (k == 1) {
        print_composed(game, window, dot_opening() + "Můžeš jít pouze "_kam + kDirectionWords[open[0]].last);
    } else if (k >= 2) {
        std::string line = dot_opening() + "Můžeš jít "_kam;
        // For k = 3 only i = 0 passes, giving "na sever, ", then "na západ nebo " and "dolů."
        // follow. Writing the test as i + 2 < k avoids unsigned wrap-around.
        for (unsigned i = 0; i + 2 < k; ++i) line += kDirectionWords[open[i]].earlier;
        line += kDirectionWords[open[k - 2]].before_last;
        line += kDirectionWords[open[k - 1]].last;
        print_composed(game, window, line);
    }
    // Runs even when no exit is open and no sentence was printed.
    window.newline();
}

void report_visible(RulesParts& game, WindowWriter& window)
{
    const std::uint16_t room = game.world.current_room;
    collect_candidates(game.world, game.rules, [&](std::uint16_t i) { return game.world.location_of(i) == room; });
    const RulesState& r = game.rules;
    // An empty room prints nothing, whereas an empty inventory has a sentence of its own.
    if (r.candidate_count == 1)
        print_one_line(window, dot_opening() + "Vidíš "_kam + r.candidate_names[1] + ".");
    else if (r.candidate_count >= 2)
        print_composed(game, window, dot_opening() + "Vidíš "_kam + join_candidates(r) + ".");
}

void report_inventory(RulesParts& game, WindowWriter& window)
{
    collect_candidates(game.world, game.rules, [&](std::uint16_t i) { return game.world.location_of(i) == kCarried; });
    const RulesState& r = game.rules;
    if (r.candidate_count == 0)
        print_one_line(window, bullet_opening() + "Nemáš u sebe vůbec nic!"_kam);
    else if (r.candidate_count == 1)
        print_one_line(window, bullet_opening() + "Máš u sebe pouze "_kam + r.candidate_names[1] + ".");
    else
        print_composed(game, window, bullet_opening() + "Máš u sebe "_kam + join_candidates(r) + ".");
}

void report_steps(RulesParts& game, WindowWriter& window)
{
    print_composed(game, window,
                   bullet_opening() + "Celkový počet tvých kroků je "_kam + std::to_string(game.world.step_count) +
                       ", tomu teda věř!"_kam);
}

void describe_room(RulesParts& game, WindowWriter& window)
{
    // Uses the text number already in the room view, so the current room must have been read
    // before this call.
    print_text_record(game, window, game.world.room_view.text);
    report_visible(game, window);
    report_exits(game, window);
}

void describe_room(RulesParts& game)
{
    ScreenWriter window(game);
    describe_room(game, window);
}

void report_inventory(RulesParts& game)
{
    pointer_hide(game);
    ScreenWriter window(game);
    // Two arguments select the overload that takes a window, so this is no recursion.
    report_inventory(game, window);
    pointer_show(game);
}

void report_steps(RulesParts& game)
{
    pointer_hide(game);
    ScreenWriter window(game);
    report_steps(game, window);
    pointer_show(game);
}

}  // namespace marvo
