#include "fuzz/rules/rules_fuzz_entry.h"

#include <string>
#include <string_view>

#include "game/game.h"
#include "game/rules/actions.h"
#include "game/rules/reports.h"
#include "game/rules/rules.h"
#include "game/script/objects.h"
#include "game/script/rooms.h"
#include "game/script/scan.h"
#include "tools/script/script_source.h"
#include "platform/headless/event_list.h"
#include "platform/headless/headless_pc.h"

namespace marvo::fuzz {

namespace {

constexpr char kTriggers[] = {kUseTrigger, kExamineTrigger, kPutDownTrigger, kEntryTrigger};

// Keys for whatever the action opens: `downs` steps down the picker and Enter chooses;
// then Esc for notices, waits of rules and pickers opened later.
std::string answers(unsigned downs)
{
    std::string ev = "wait 60\n";
    for (unsigned i = 0; i < downs; ++i) ev += "key Down\n";
    ev += "key Enter\n";
    for (int i = 0; i < 6; ++i) ev += "key Esc\n";
    return ev;
}

void perform(Game& game, HeadlessPc& pc, std::uint8_t a)
{
    pc.set_events(parse_event_list(answers((a >> 3) & 3u)));
    const unsigned high = a >> 3;
    switch (a & 7u) {
    case 0: take(game); break;
    case 1: put_down(game); break;
    case 2: use(game); break;
    case 3: examine(game); break;
    case 4: go(game, static_cast<Direction>(high % kDirectionCount)); break;
    case 5: run_rules(game, static_cast<std::uint16_t>(high % 100), kTriggers[high % 4]); break;
    case 6: run_rules(game, static_cast<std::uint16_t>(90 + high % 10), kTriggers[(high / 10) % 4]); break;
    default:
        report_inventory(game);
        report_steps(game);
        describe_room(game);
        break;
    }
    // A rule's wait leaves its key for the game loop; the loop's next look takes it.
    while (pc.key_waiting()) pc.read_key();
}

}  // namespace

void run_rules_input(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return;
    const std::size_t actions = std::min<std::size_t>(data[0] % 16u, size - 1);
    const std::string_view text(reinterpret_cast<const char*>(data + 1 + actions), size - 1 - actions);
    if (script_end_index(text.size()) > kMaxScriptEnd) return;

    HeadlessPc pc;
    pc.dir = "/nonexistent-marvolex-fuzz";  // no picture file: pictures draw nothing
    Game game(pc);
    game.config.control = 1;
    game.script = make_script_store(text);
    build_picture_table(game.script, game.world);
    load_objects(game.script, game.world);
    game.world.current_room = 1;
    game.script.cursor = 2;
    game.world.room_view = read_room(game.script, 1, RoomStart::kFrom7600);
    try {
        for (std::size_t i = 0; i < actions; ++i) perform(game, pc, data[1 + i]);
    } catch (const ProgramExit&) {
        // The keys given ran out inside a long wait: the run ends there, as a session would.
    }
}

}  // namespace marvo::fuzz
