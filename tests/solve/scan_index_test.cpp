// The index the solver attaches to the script store answers every scan exactly as the plain
// scan does: the stop of every marker from every position, every record search, and every
// rule run for each trigger, room and object, on the game's script and the fuzz corpora.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/rules/rules.h"
#include "game/rules/seam.h"
#include "game/script/objects.h"
#include "game/script/rooms.h"
#include "game/script/scan.h"
#include "game/script/scan_index.h"
#include "platform/headless/headless_pc.h"
#include "tests/support/read_text.h"
#include "tools/script/script_source.h"
#include "tools/solve/solver.h"

#ifndef MARVO_INDEX_TEST_STRIDE
#define MARVO_INDEX_TEST_STRIDE 1
#endif

namespace marvo {
namespace {

namespace fs = std::filesystem;

using test_support::read_text;

struct Script {
    std::string name;
    ScriptStore store;
    bool whole = false;  // the game's own: every room and object; else a sample of them
};

// The game's script and every input of the two corpora as the fuzz targets read them.
std::vector<Script> scripts()
{
    std::vector<Script> out;
    const ScriptSource game = convert_script_source(read_text(MARVO_GAME_SCRIPT));
    out.push_back({"game script", make_script_store(game.text), true});
    for (const char* dir : {MARVO_RULES_CORPUS, MARVO_SCRIPT_CORPUS}) {
        std::set<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir)) files.insert(e.path());
        for (const auto& f : files) {
            const std::string bytes = read_text(f);
            if (bytes.empty()) continue;
            const bool rules = dir == std::string(MARVO_RULES_CORPUS);
            // The rules target: a count and that many action bytes come before the text.
            const std::size_t skip =
                rules ? 1 + std::min<std::size_t>(std::uint8_t(bytes[0]) % 16u, bytes.size() - 1) : 0;
            const std::string text = bytes.substr(skip);
            if (script_end_index(text.size()) <= kMaxScriptEnd)
                out.push_back({f.filename().string(), make_script_store(text), false});
            if (!rules) {
                ScriptStore stored;
                load_stored_script(stored, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
                unscramble_script(stored);
                out.push_back({f.filename().string() + " (stored)", std::move(stored), false});
            }
        }
    }
    return out;
}

// The numbers that follow any marker, and a few no record has.
std::vector<std::uint16_t> wanted_numbers(const ScriptStore& s)
{
    std::set<std::uint16_t> n{0, 1, 2, 9999, 65535};
    const std::uint16_t end = scan_end(s);
    for (unsigned p = 0; p < end; ++p) {
        if (!ScanIndex::knows_byte(s.buffer[p])) continue;
        ScriptStore c = s;
        c.cursor = static_cast<std::uint16_t>(p);
        const std::uint16_t v = read_number(c);
        n.insert(v);
        n.insert(static_cast<std::uint16_t>(v + 1));
    }
    return {n.begin(), n.end()};
}

// Two copies of one script, one scanned plainly and one with the index attached.
struct Stores {
    ScriptStore plain, indexed;
    ScanIndex index;
    explicit Stores(const ScriptStore& s) : plain(s), indexed(s), index(indexed) { indexed.index = &index; }
    Stores(const Stores&) = delete;
    Stores& operator=(const Stores&) = delete;
};

TEST(ScanIndex, EveryMarkerStopsWhereThePlainScanStops)
{
    for (auto& sc : scripts()) {
        SCOPED_TRACE(sc.name);
        Stores st(sc.store);
        auto& [plain, indexed, index] = st;
        const std::uint16_t end = scan_end(plain);
        for (const std::uint8_t m : kIndexedMarkers)
            for (unsigned p = 0; p < end; p += MARVO_INDEX_TEST_STRIDE) {
                plain.cursor = indexed.cursor = static_cast<std::uint16_t>(p);
                ASSERT_EQ(next_marker_or_comment(plain, m), next_marker_or_comment(indexed, m))
                    << "marker " << m << " from " << p;
            }
    }
}

TEST(ScanIndex, RecordSearchesFindWhatThePlainSearchFinds)
{
    for (auto& sc : scripts()) {
        SCOPED_TRACE(sc.name);
        Stores st(sc.store);
        auto& [plain, indexed, index] = st;
        const auto numbers = wanted_numbers(plain);
        for (std::size_t w = 0; w < numbers.size(); w += MARVO_INDEX_TEST_STRIDE)
            for (const std::uint16_t n = numbers[w]; const std::uint8_t m : kIndexedMarkers)
                for (const std::uint16_t from : {std::uint16_t{1}, std::uint16_t{2}, kRoomRecordsStart})
                    for (int again = 0; again < 2; ++again) {  // the second from what the index remembers
                        plain.cursor = indexed.cursor = from;
                        const bool a = from == 1 ? search_record_from_start(plain, m, n) : search_record(plain, m, n);
                        const bool b =
                            from == 1 ? search_record_from_start(indexed, m, n) : search_record(indexed, m, n);
                        ASSERT_EQ(a, b) << "marker " << m << " number " << n << " from " << from;
                        ASSERT_EQ(plain.cursor, indexed.cursor) << "marker " << m << " number " << n;
                    }
        EXPECT_EQ(indexed.index, &index);
    }
}

// What the rules showed, as one line a call.
class Shown final : public RulesDisplay {
public:
    std::string log;
    void notice(const Notice& n) override { log += "notice " + std::string(n.text) + "\n"; }
    void entered_room(Arrival how) override { log += "room " + std::to_string(static_cast<int>(how)) + "\n"; }
    void picture_changed() override { log += "picture\n"; }
    void text(std::uint16_t record) override { log += "text " + std::to_string(record) + "\n"; }
    void deed(const char* deed, const std::string& name) override { log += std::string(deed) + name + "\n"; }
    void description(std::uint16_t n, const std::string& name) override
    {
        log += "description " + std::to_string(n) + " " + name + "\n";
    }
    void clear_window() override { log += "clear\n"; }
    void pause() override { log += "pause\n"; }
    void finished() override { log += "finished\n"; }
};

// Two games on one script, one scanning plainly and one with the index.
struct Twins {
    HeadlessPc pc_plain, pc_indexed;
    Game plain{pc_plain}, indexed{pc_indexed};
    std::unique_ptr<ScanIndex> index;
    Shown shown_plain, shown_indexed;

    explicit Twins(const ScriptStore& s)
    {
        for (Game* g : {&plain, &indexed}) {
            g->config.control = 1;
            g->pointer.present = false;
            g->script = s;
            build_picture_table(g->script, g->world);
            load_objects(g->script, g->world);
            g->world.current_room = 1;
        }
        pc_plain.dir = pc_indexed.dir = "/nonexistent/marvolex-index-test";
        index = std::make_unique<ScanIndex>(indexed.script);
        indexed.script.index = index.get();
    }

    void run(std::uint16_t room, std::uint16_t n, char trigger)
    {
        bool matched[2] = {};
        int i = 0;
        for (Game* g : {&plain, &indexed}) {
            g->world.current_room = room;
            matched[i] = run_rules(*g, g == &plain ? shown_plain : shown_indexed, n, trigger);
            ++i;
        }
        const World& a = plain.world;
        const World& b = indexed.world;
        ASSERT_EQ(matched[0], matched[1]);
        ASSERT_EQ(shown_plain.log, shown_indexed.log);
        shown_plain.log.clear();
        shown_indexed.log.clear();
        ASSERT_EQ(plain.script.cursor, indexed.script.cursor);
        ASSERT_EQ(plain.script.buffer, indexed.script.buffer);
        ASSERT_EQ(a.current_room, b.current_room);
        ASSERT_EQ(a.location, b.location);
        ASSERT_EQ(a.count, b.count);
        ASSERT_EQ(a.takeable, b.takeable);
        ASSERT_EQ(a.carry_only, b.carry_only);
        ASSERT_EQ(a.picture, b.picture);
        ASSERT_EQ(a.room_view.exits, b.room_view.exits);
        ASSERT_EQ(plain.flags.game_over, indexed.flags.game_over);
        ASSERT_EQ(plain.flags.end_of_game, indexed.flags.end_of_game);
        ASSERT_EQ(plain.random.below(60000), indexed.random.below(60000));
    }
};

TEST(ScanIndex, EveryRuleRunDoesWhatThePlainRunDoes)
{
    constexpr char kTriggers[] = {kUseTrigger, kExamineTrigger, kPutDownTrigger, kEntryTrigger};
    for (auto& sc : scripts()) {
        SCOPED_TRACE(sc.name);
        Twins t(sc.store);
        const unsigned rooms = sc.whole ? kRoomCount : 12, objects = sc.whole ? kObjectCount : 12;
        // Each room and object as the game starts, then with every object carried (the
        // rules' conditions come out otherwise); rule runs change the world on the way.
        for (int carried = 0; carried < 2; ++carried) {
            if (carried)
                for (Game* g : {&t.plain, &t.indexed})
                    for (unsigned n = 1; n <= kObjectCount; ++n) g->world.location[n] = kCarried;
            for (unsigned r = 0; r <= rooms; r += sc.whole ? MARVO_INDEX_TEST_STRIDE : 1)
                for (const char trigger : kTriggers)
                    for (unsigned n = trigger == kEntryTrigger ? 1 : 0; n <= (trigger == kEntryTrigger ? 1 : objects);
                         ++n) {
                        SCOPED_TRACE(testing::Message() << "room " << r << " object " << n << " " << trigger);
                        t.run(static_cast<std::uint16_t>(r), static_cast<std::uint16_t>(n), trigger);
                        if (HasFatalFailure()) return;
                    }
        }
        if (!sc.whole)
            for (const std::uint16_t n : {std::uint16_t{91}, std::uint16_t{95}, std::uint16_t{98}}) {
                t.run(1, n, kUseTrigger);
                if (HasFatalFailure()) return;
            }
    }
}

// A write that removes a marker the index knows, or puts one where it knew none, drops the
// index from the store; a write elsewhere keeps it.
TEST(ScanIndex, AWriteToAByteItRestsOnDropsIt)
{
    const std::string text = "#1,2 T5;@5 text;$3 T5 S 001,002";
    struct Write {
        const char* what;
        std::size_t at;  // in the text
        char byte;
        bool kept;
    };
    const Write cases[] = {
        {"an exit's digit", text.find('S') + 3, '7', true},
        {"a new marker in a text", text.find('e'), '|', false},
        {"the text's number", text.find('@') + 1, '6', false},
        {"the text's marker", text.find('@'), ' ', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptStore s = make_script_store(text);
        ScanIndex index(s);
        s.index = &index;
        write_script_byte(s, kScriptStart + c.at, static_cast<std::uint8_t>(c.byte));
        EXPECT_EQ(s.index, c.kept ? &index : nullptr);
    }
}

// The solver's first states of the game, played with the index and without: the same report.
TEST(ScanIndex, TheSolverFindsTheSameWithItAsWithout)
{
    const std::string script = read_text(MARVO_GAME_SCRIPT);
    solve::Options o;
    o.max_states = 600;
    const auto with = solve::solve(script, o);
    o.index = false;
    const auto without = solve::solve(script, o);
    EXPECT_EQ(solve::format_result(with), solve::format_result(without));
    EXPECT_EQ(with.moves, without.moves);
}

}  // namespace
}  // namespace marvo
