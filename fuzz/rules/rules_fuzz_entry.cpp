#include "fuzz/rules/rules_fuzz_entry.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "game/game.h"
#include "game/rules/actions.h"
#include "game/rules/candidates.h"
#include "game/rules/reports.h"
#include "game/rules/rules.h"
#include "game/rules/seam.h"
#include "game/script/objects.h"
#include "game/script/rooms.h"
#include "game/script/scan.h"
#include "game/script/text_lookup.h"
#include "platform/headless/headless_pc.h"
#include "tools/script/script_source.h"

namespace marvo::fuzz {

namespace {

constexpr char kTriggers[] = {kUseTrigger, kExamineTrigger, kPutDownTrigger, kEntryTrigger};

// Chooses entry `entry` of every offer, or the last when there are fewer.
class FixedChooser final : public ObjectChooser {
public:
    unsigned entry = 1;
    std::uint8_t choose_object(const ObjectOffer& offer) override
    {
        return static_cast<std::uint8_t>(std::min<unsigned>(entry, offer.count));
    }
};

// Draws nothing, but fetches every text and description the rules name, so that arbitrary
// records pass through the script's readers.
class ReadingDisplay final : public RulesDisplay {
public:
    explicit ReadingDisplay(Game& game) : game_(game) {}
    void notice(const Notice&) override {}
    void entered_room(Arrival) override { text(game_.world.room_view.text); }
    void picture_changed() override {}
    void text(std::uint16_t record) override { lookup_text(game_.script, record, game_.text.buffer); }
    void deed(const char*, const std::string&) override {}
    void description(std::uint16_t n, const std::string&) override { lookup_description(game_.script, n); }
    void clear_window() override {}
    void pause() override {}
    void finished() override {}

private:
    Game& game_;
};

void perform(Game& game, std::uint8_t a)
{
    FixedChooser chooser;
    chooser.entry = ((a >> 3) & 3u) + 1;
    ReadingDisplay display(game);
    const unsigned high = a >> 3;
    switch (a & 7u) {
    case 0: take(game, chooser, display); break;
    case 1: put_down(game, chooser, display); break;
    case 2: use(game, chooser, display); break;
    case 3: examine(game, chooser, display); break;
    case 4: go(game, display, static_cast<Direction>(high % kDirectionCount)); break;
    case 5: run_rules(game, display, static_cast<std::uint16_t>(high % 100), kTriggers[high % 4]); break;
    case 6: run_rules(game, display, static_cast<std::uint16_t>(90 + high % 10), kTriggers[(high / 10) % 4]); break;
    default: {
        // What the reports read (the names of the carried and the visible objects), without
        // the screen: the reports themselves print, and fuzz_reports runs them.
        const std::uint16_t room = game.world.current_room;
        collect_candidates(game.world, game.rules, [&](std::uint16_t i) { return game.world.location_of(i) == room; });
        collect_candidates(game.world, game.rules,
                           [&](std::uint16_t i) { return game.world.location_of(i) == kCarried; });
        break;
    }
    }
}

// The machine's folder holds no picture file: pictures draw nothing.
constexpr const char* kNoPictures = "/nonexistent-marvolex-fuzz";

// A fresh game over the input's script, after the input's actions.
// False when the input holds no game (empty, or a script too large for the store).
bool play_input(Game& game, const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return false;
    const std::size_t actions = std::min<std::size_t>(data[0] % 16u, size - 1);
    const std::string_view text(reinterpret_cast<const char*>(data + 1 + actions), size - 1 - actions);
    if (script_end_index(text.size()) > kMaxScriptEnd) return false;

    game.config.control = 1;
    game.script = make_script_store(text);
    build_picture_table(game.script, game.world);
    load_objects(game.script, game.world);
    game.world.current_room = 1;
    game.script.cursor = kScriptStart;
    game.world.room_view = read_room(game.script, 1, RoomStart::kFrom7600);
    // Nothing waits for a key: the chooser and the display answer at once.
    for (std::size_t i = 0; i < actions; ++i) perform(game, data[1 + i]);
    return true;
}

}  // namespace

void run_rules_input(const std::uint8_t* data, std::size_t size)
{
    HeadlessPc pc;
    pc.dir = kNoPictures;
    Game game(pc);
    play_input(game, data, size);
}

void run_reports_input(const std::uint8_t* data, std::size_t size)
{
    HeadlessPc pc;
    pc.dir = kNoPictures;
    Game game(pc);
    if (!play_input(game, data, size)) return;
    report_inventory(game);
    report_steps(game);
    describe_room(game);
}

}  // namespace marvo::fuzz
