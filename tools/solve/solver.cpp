#include "tools/solve/solver.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>

#include "game/game.h"
#include "game/rules/actions.h"
#include "game/rules/seam.h"
#include "game/script/objects.h"
#include "game/script/rooms.h"
#include "game/script/scan_index.h"
#include "platform/headless/headless_pc.h"
#include "platform/kamenicky.h"
#include "tools/script/script_source.h"
#include "tools/solve/rule_facts.h"

namespace marvo::solve {

namespace {

// The world as one row of numbers: what a saved game holds and whatever else the rules
// read. The step count, the message window and the screen are left out: no rule reads them.
constexpr std::size_t kRoomAt = 0;
constexpr std::size_t kEndsAt = 1;
constexpr std::size_t kLocationAt = 2;                       // entries 1..300
constexpr std::size_t kCountAt = kLocationAt + kStateCount;  // objects 1..98
constexpr std::size_t kPictureAt = kCountAt + kObjectCount;  // rooms 1..155
constexpr std::size_t kFlagsAt = kPictureAt + kRoomCount;    // objects 1..98
constexpr std::size_t kWorldSize = kFlagsAt + kObjectCount;  // then the script's bytes

void world_row(const Game& g, std::vector<std::uint16_t>& row)
{
    const World& w = g.world;
    row.resize(kWorldSize);
    row[kRoomAt] = w.current_room;
    row[kEndsAt] = static_cast<std::uint16_t>((g.flags.game_over ? 1 : 0) | (g.flags.end_of_game ? 2 : 0));
    // Entries 1..: the tables keep index 0 unused.
    std::copy_n(w.location.begin() + 1, kStateCount, row.begin() + kLocationAt);
    std::copy_n(w.count.begin() + 1, kObjectCount, row.begin() + kCountAt);
    std::copy_n(w.picture.begin() + 1, kRoomCount, row.begin() + kPictureAt);
    for (unsigned n = 1; n <= kObjectCount; ++n)
        row[kFlagsAt + n - 1] = static_cast<std::uint16_t>(w.takeable[n] | (w.carry_only[n] << 8));
}

std::vector<std::uint16_t> world_row(const Game& g)
{
    std::vector<std::uint16_t> row;
    world_row(g, row);
    return row;
}

// Calls f(i) for each world index where the rows `a` and `b` differ. Most of a row is as at
// the start: blocks of 16 entries are compared whole first.
template <class F>
void for_each_difference_of_rows(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b, F&& f)
{
    constexpr std::size_t kBlock = 16;
    const std::uint16_t* pa = a.data();
    const std::uint16_t* pb = b.data();
    for (std::size_t s = 0; s < kWorldSize; s += kBlock) {
        const std::size_t e = std::min(kWorldSize, s + kBlock);
        if (std::memcmp(pa + s, pb + s, (e - s) * sizeof(std::uint16_t)) == 0) continue;
        for (std::size_t i = s; i < e; ++i)
            if (pa[i] != pb[i]) f(i);
    }
}

// What a player reuses from move to move, so that a move allocates nothing but its state.
struct Scratch {
    std::vector<std::uint16_t> row;        // the game's world row
    std::vector<std::uint16_t> key_row;    // the same as the key sees it
    std::vector<std::uint16_t> hidden;     // the world indices the key leaves out
    std::vector<std::uint32_t> dirty;      // script positions that may differ from the start
    std::vector<std::uint32_t> written;    // script positions the last move wrote
    std::vector<std::uint32_t> positions;  // both together
    std::string key;                       // the differences being collected
};

void set_world_row(Game& g, const std::vector<std::uint16_t>& row)
{
    World& w = g.world;
    w.current_room = row[kRoomAt];
    g.flags.game_over = (row[kEndsAt] & 1) != 0;
    g.flags.end_of_game = (row[kEndsAt] & 2) != 0;
    for (unsigned k = 1; k <= kStateCount; ++k) w.location[k] = row[kLocationAt + k - 1];
    for (unsigned n = 1; n <= kObjectCount; ++n) {
        w.count[n] = row[kCountAt + n - 1];
        w.takeable[n] = static_cast<std::uint8_t>(row[kFlagsAt + n - 1] & 0xFF);
        w.carry_only[n] = static_cast<std::uint8_t>(row[kFlagsAt + n - 1] >> 8);
    }
    for (unsigned r = 1; r <= kRoomCount; ++r) w.picture[r] = row[kPictureAt + r - 1];
}

// A state is kept as its differences from the start: (index, value) pairs, 6 bytes each,
// world entries first and then the script's bytes (the exits the rules rewrite).
class States {
public:
    States(std::vector<std::uint16_t> world, std::vector<std::uint8_t> script)
        : world_(std::move(world)), script_(std::move(script))
    {}

    // The differences of the game's world and script from the start. Only the script
    // positions that differed before the move or that the move wrote can differ now; after
    // it, `x.dirty` holds those that do.
    const std::string& capture(const Game& g, Scratch& x) const
    {
        std::string& key = x.key;
        key.clear();
        world_row(g, x.row);
        for_each_difference_of_rows(x.row, world_,
                                    [&](std::size_t i) { put(key, static_cast<std::uint32_t>(i), x.row[i]); });
        const auto& buf = g.script.buffer;
        x.positions.clear();
        x.positions.insert(x.positions.end(), x.dirty.begin(), x.dirty.end());
        x.positions.insert(x.positions.end(), x.written.begin(), x.written.end());
        if (!x.written.empty()) {
            std::sort(x.positions.begin(), x.positions.end());
            x.positions.erase(std::unique(x.positions.begin(), x.positions.end()), x.positions.end());
        }
        x.dirty.clear();
        x.written.clear();
        for (const auto j : x.positions)
            if (j < buf.size() && j < script_.size() && buf[j] != script_[j]) {
                put(key, static_cast<std::uint32_t>(kWorldSize + j), buf[j]);
                x.dirty.push_back(j);
            }
        return key;
    }

    // Sets the game to the state `key`. The script's bytes that may differ from the start are
    // put back first; `x.dirty` then holds the state's own.
    void restore(Game& g, std::string_view key, Scratch& x) const
    {
        auto& buf = g.script.buffer;
        if (buf.size() != script_.size()) {
            buf = script_;
        } else {
            for (const auto j : x.dirty) buf[j] = script_[j];
            for (const auto j : x.written) buf[j] = script_[j];
        }
        x.dirty.clear();
        x.written.clear();
        x.row.assign(world_.begin(), world_.end());
        for_each_difference(key, [&](std::uint32_t i, std::uint16_t v) {
            if (i < kWorldSize) {
                x.row[i] = v;
            } else {
                buf[i - kWorldSize] = static_cast<std::uint8_t>(v);
                x.dirty.push_back(i - static_cast<std::uint32_t>(kWorldSize));
            }
        });
        set_world_row(g, x.row);
        // The rules' working storage as a new game has it; the names keep their room.
        RulesState& rs = g.rules;
        for (auto& name : rs.candidate_names) name.clear();
        rs.candidate_objects.fill(0);
        rs.candidate_count = 0;
        rs.picker_choice = 0;
        rs.move_depth = rs.nested_moves = rs.rule_moves = 0;
        rs.entry_rules_stopped = false;
    }

    std::vector<std::uint16_t> row_of(std::string_view key) const
    {
        auto row = world_;
        for_each_difference(key, [&](std::uint32_t i, std::uint16_t v) {
            if (i < kWorldSize) row[i] = v;
        });
        return row;
    }

    const std::vector<std::uint16_t>& start_row() const { return world_; }

    // The key of a state whose world row is `row` (as the key sees it) and whose script
    // differences are those of `full`.
    void key_of(const std::vector<std::uint16_t>& row, std::string_view full, std::string& key) const
    {
        key.clear();
        for_each_difference_of_rows(row, world_,
                                    [&](std::size_t i) { put(key, static_cast<std::uint32_t>(i), row[i]); });
        for (std::size_t p = 0; p + 6 <= full.size(); p += 6) {
            std::uint32_t i = 0;
            std::memcpy(&i, full.data() + p, 4);
            if (i >= kWorldSize) key.append(full.data() + p, 6);
        }
    }

private:
    // Calls f(index, value) for each difference a key holds, in the order they were put.
    template <class F>
    static void for_each_difference(std::string_view key, F&& f)
    {
        for (std::size_t p = 0; p + 6 <= key.size(); p += 6) {
            std::uint32_t i = 0;
            std::uint16_t v = 0;
            std::memcpy(&i, key.data() + p, 4);
            std::memcpy(&v, key.data() + p + 4, 2);
            f(i, v);
        }
    }
    static void put(std::string& key, std::uint32_t i, std::uint16_t v)
    {
        char b[6];
        std::memcpy(b, &i, 4);
        std::memcpy(b + 4, &v, 2);
        key.append(b, 6);
    }
    std::vector<std::uint16_t> world_;
    std::vector<std::uint8_t> script_;
};

// Answers the picker's part of one move: chooses entry `entry` and notes what was offered
// and chosen.
class Choice final : public ObjectChooser {
public:
    int entry = 0;
    bool picked = false;
    std::size_t offered = 0;
    std::string chosen;
    void clear(int e)
    {
        entry = e;
        picked = false, offered = 0, chosen.clear();
    }
    std::uint8_t choose_object(const ObjectOffer& offer) override
    {
        picked = true;
        offered = offer.count;
        if (entry < 1 || entry > offer.count) return 0;
        chosen = kamenicky::to_utf8(offer.names[static_cast<std::size_t>(entry)]);
        return static_cast<std::uint8_t>(entry);
    }
};

enum Kind : std::uint8_t { kPlaying, kWon, kKilled };

struct Node {
    std::uint32_t parent = 0;
    std::uint32_t label = 0;  // the command that led here
    Kind kind = kPlaying;
};

constexpr const char* kDirectionWords[kDirectionCount] = {"sever", "jih", "východ", "západ", "nahoru", "dolů"};
constexpr const char* kActionWords[4] = {"vezmi", "polož", "použij", "prozkoumej"};

// Which parts of a state a key leaves out: the parts of the objects that are inert there.
class Masks {
public:
    explicit Masks(InertFacts facts) : facts_(std::move(facts)) {}

    const InertFacts& facts() const { return facts_; }

    // The world row as the key sees it: the inert parts and the decorative states as at the
    // start, the counts that only tell whether an object is there as 0 or 1. `reset` is
    // scratch space.
    void key_row(std::vector<std::uint16_t>& row, const std::vector<std::uint16_t>& start,
                 std::vector<std::uint16_t>& reset) const
    {
        hidden(row, reset);
        for (const auto& [x, cap] : facts_.count_caps) {
            std::uint16_t& c = row[kCountAt + x - 1];
            c = row[kLocationAt + x - 1] == kOutOfPlay ? 0 : std::min<std::uint16_t>(c, cap);
        }
        for (const auto k : facts_.decorative) row[kLocationAt + k - 1] = start[kLocationAt + k - 1];
        for (const auto i : reset) row[i] = start[i];
    }

    bool merges_anything() const
    {
        return !facts_.objects.empty() || !facts_.decorative.empty() || !facts_.count_caps.empty() ||
               !facts_.retired.empty();
    }

    // Puts into `h` the world indices of the objects inert in `row` (a state's world row) and
    // of the states retired in it.
    void hidden(const std::vector<std::uint16_t>& row, std::vector<std::uint16_t>& h) const
    {
        h.clear();
        const auto all_groups_met = [&row](const std::vector<std::vector<std::uint16_t>>& groups) {
            for (const auto& group : groups) {
                bool one = false;
                for (const auto k : group) one = one || row[kLocationAt + k - 1] == kOutOfPlay;
                if (!one) return false;
            }
            return true;
        };
        for (const auto& r : facts_.retired)
            if (all_groups_met(r.needs_one_set)) h.push_back(static_cast<std::uint16_t>(kLocationAt + r.entry - 1));
        for (const auto& o : facts_.objects) {
            if (!all_groups_met(o.needs_one_set)) continue;
            h.push_back(static_cast<std::uint16_t>(kLocationAt + o.object - 1));
            h.push_back(static_cast<std::uint16_t>(kCountAt + o.object - 1));
            h.push_back(static_cast<std::uint16_t>(kFlagsAt + o.object - 1));
            for (const auto k : o.private_entries) h.push_back(static_cast<std::uint16_t>(kLocationAt + k - 1));
        }
    }

private:
    InertFacts facts_;
};

// The bytes of the states kept, in blocks that never move: one allocation for thousands of
// states, and no string's own overhead on each.
class Arena {
public:
    std::string_view keep(std::string_view bytes)
    {
        if (blocks_.empty() || used_ + bytes.size() > size_) {
            size_ = std::max(kBlock, bytes.size());
            blocks_.push_back(std::make_unique<char[]>(size_));
            used_ = 0;
        }
        char* p = blocks_.back().get() + used_;
        if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
        used_ += bytes.size();
        return {p, bytes.size()};
    }

private:
    static constexpr std::size_t kBlock = std::size_t{1} << 20;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t size_ = 0, used_ = 0;
};

// A state a move led to, as a worker found it.
struct Successor {
    std::string full;  // every difference from the start: what the state is played from
    std::string key;   // the same without the inert parts: what tells states apart
    std::string label;
    Kind kind = kPlaying;
};

// The successors of one state. Its entries are kept from one expansion to the next, so
// their strings keep their room: a move allocates only for a state that is new.
struct Expansion {
    std::vector<Successor> next;  // entries below `used`
    std::size_t used = 0;
    std::size_t moves = 0, blocked = 0;
    void reset() { used = moves = blocked = 0; }
    Successor& add()
    {
        if (used == next.size()) next.emplace_back();
        return next[used++];
    }
};

// One headless machine with its own game, playing moves from given states.
class Player {
public:
    Player(const ScriptSource& src, const States* states, const Masks* masks, bool index)
        : states_(states), masks_(masks)
    {
        pc_.dir = "/nonexistent/marvolex-solver";  // no picture file: nothing to draw
        game_ = std::make_unique<Game>(pc_);
        Game& g = *game_;
        g.script = make_script_store(src.text);
        g.config.control = 1;
        g.pointer.present = false;
        // A new game as the game sets it up: pictures, objects, room 1 (it runs no entry rules).
        World& w = g.world;
        clear_world_tables(w);
        build_picture_table(g.script, w);
        load_objects(g.script, w);
        w.current_room = 1;
        g.flags.game_over = g.flags.end_of_game = false;
        if (index) index_ = std::make_unique<ScanIndex>(g.script);
        g.script.write_log = &scratch_.written;
    }

    Game& game() { return *game_; }

    // Sets the game to the state `full`, with the index attached where it answers for the
    // state's text: no byte the state changed is one the index rests on or would have to know.
    void restore(std::string_view full)
    {
        Game& g = *game_;
        states_->restore(g, full, scratch_);
        g.script.index = nullptr;
        if (!index_) return;
        for (const auto j : scratch_.dirty)
            if (index_->rests_on(j) || ScanIndex::knows_byte(g.script.buffer[j])) return;
        g.script.index = index_.get();
    }

    // The game's state into `s`, reached by the command `verb` (and `object`).
    void capture(Successor& s, std::string_view verb, std::string_view object = {})
    {
        const Game& g = *game_;
        s.full.assign(states_->capture(g, scratch_));
        if (masks_->merges_anything()) {
            scratch_.key_row.assign(scratch_.row.begin(), scratch_.row.end());
            masks_->key_row(scratch_.key_row, states_->start_row(), scratch_.hidden);
            states_->key_of(scratch_.key_row, s.full, s.key);
        } else {
            s.key.assign(s.full);
        }
        s.label.assign(verb);
        if (!object.empty()) s.label.append(" ").append(object);
        s.kind = g.flags.game_over ? kKilled : g.flags.end_of_game ? kWon : kPlaying;
    }

    // Every move from the state `full`, in a fixed order: the six directions, then take, put
    // down, use and examine of each entry their pickers offer.
    void expand(std::string_view full, Expansion& x)
    {
        x.reset();
        for (unsigned m = 0; m < kDirectionCount; ++m) {
            ++x.moves;
            play(full, m, 0);
            capture(x.add(), kDirectionWords[m]);
        }
        for (unsigned a = 0; a < 4; ++a) {
            std::size_t offered = 1;
            for (std::size_t k = 1; k <= offered; ++k) {
                ++x.moves;
                play(full, kDirectionCount + a, static_cast<int>(k));
                if (k == 1) offered = choice_.picked ? choice_.offered : 0;
                if (!choice_.picked) break;
                // An object without a name gives no command to report.
                if (choice_.chosen.empty()) {
                    ++x.blocked;
                    continue;
                }
                capture(x.add(), kActionWords[a], choice_.chosen);
            }
        }
    }

private:
    // Plays one move from the state `full`: a direction (0..5) or an object action (6..9)
    // choosing entry `entry`. The rules show nothing and wait for nothing.
    void play(std::string_view full, unsigned move, int entry)
    {
        Game& g = *game_;
        restore(full);
        choice_.clear(entry);
        if (move < kDirectionCount) {
            go(g, display_, static_cast<Direction>(move));
        } else {
            switch (move - kDirectionCount) {
            case 0: take(g, choice_, display_); break;
            case 1: put_down(g, choice_, display_); break;
            case 2: use(g, choice_, display_); break;
            default: examine(g, choice_, display_); break;
            }
        }
    }

    const States* states_;
    const Masks* masks_;
    HeadlessPc pc_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<ScanIndex> index_;
    Choice choice_;
    SilentDisplay display_;
    Scratch scratch_;
};

class Search {
public:
    Search(std::string_view source, const Options& o) : src_(convert_script_source(source))
    {
        if (script_end_index(src_.text.size()) > kMaxScriptEnd)
            throw std::runtime_error("the script is too long for the length in bytes 0-1");
        // The start, as a fresh player sees it, gives the states' reference.
        const ScriptStore store = make_script_store(src_.text);
        InertFacts facts;
        if (o.merge_inert) facts = find_inert_objects(read_rule_facts(store));
        masks_ = std::make_unique<Masks>(std::move(facts));
        {
            HeadlessPc pc;
            pc.dir = "/nonexistent/marvolex-solver";
            Game g(pc);
            g.script = store;
            clear_world_tables(g.world);
            build_picture_table(g.script, g.world);
            load_objects(g.script, g.world);
            g.world.current_room = 1;
            states_ = std::make_unique<States>(world_row(g), g.script.buffer);
        }
        const unsigned n = std::max(1u, o.threads);
        for (unsigned i = 0; i < n; ++i)
            players_.push_back(std::make_unique<Player>(src_, states_.get(), masks_.get(), o.index));
    }

    Result run(const Options& o);

private:
    std::uint32_t label_of(const std::string& text)
    {
        const auto [it, added] = label_ids_.try_emplace(text, static_cast<std::uint32_t>(labels_.size()));
        if (added) labels_.push_back(text);
        return it->second;
    }

    void offer(std::uint32_t parent, Successor& s, std::size_t max_states);
    std::vector<std::string> path(std::uint32_t i) const;
    std::vector<std::string> causes(std::uint32_t parent, std::uint32_t child);
    std::vector<std::string> left_behind(std::uint32_t dead, std::size_t expanded);
    std::vector<std::string> merges() const;

    ScriptSource src_;
    std::unique_ptr<Masks> masks_;
    std::unique_ptr<States> states_;
    std::vector<std::unique_ptr<Player>> players_;

    Arena kept_;                             // the bytes of both below
    std::vector<std::string_view> keys_of_;  // what tells each state apart (the index's keys)
    std::vector<std::string_view> full_of_;  // what each state is played from
    std::unordered_map<std::string_view, std::uint32_t> index_;
    std::vector<Node> nodes_;
    std::vector<std::uint32_t> edges_;  // the successors of each expanded state, in order
    std::vector<std::size_t> first_edge_;
    std::vector<std::string> labels_;
    std::unordered_map<std::string, std::uint32_t> label_ids_;
    std::size_t moves_ = 0, blocked_ = 0, merged_ = 0;
    bool full_ = false;
};

// Takes the state `s` into the search, or notes that it is one seen.
void Search::offer(std::uint32_t parent, Successor& s, std::size_t max_states)
{
    if (const auto it = index_.find(s.key); it != index_.end()) {
        if (it->second != parent) edges_.push_back(it->second);
        if (s.full != full_of_[it->second]) ++merged_;
        return;
    }
    if (nodes_.size() >= max_states) {
        full_ = true;
        return;
    }
    const auto i = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back({parent, label_of(s.label), s.kind});
    // Copies: `s` keeps its room for the next move. A key that leaves nothing out is kept once.
    full_of_.push_back(kept_.keep(s.full));
    keys_of_.push_back(s.key == s.full ? full_of_.back() : kept_.keep(s.key));
    index_.emplace(keys_of_.back(), i);
    edges_.push_back(i);
}

std::vector<std::string> Search::path(std::uint32_t i) const
{
    std::vector<std::string> p;
    while (i != 0) {
        p.push_back(labels_[nodes_[i].label]);
        i = nodes_[i].parent;
    }
    std::reverse(p.begin(), p.end());
    return p;
}

std::string object_name(const Game& g, unsigned n)
{
    const std::string name = kamenicky::to_utf8(g.world.name_of(n));
    return name.empty() ? "object " + std::to_string(n) : name + " (" + std::to_string(n) + ")";
}

std::string place(std::uint16_t v)
{
    if (v == kCarried) return "carried";
    if (v == kOutOfPlay) return "out of play";
    if (v == 0) return "nowhere";
    return "room " + std::to_string(v);
}

// What the fatal command changed, as far as the two states tell.
std::vector<std::string> Search::causes(std::uint32_t parent, std::uint32_t child)
{
    std::vector<std::string> out;
    const auto a = states_->row_of(full_of_[parent]);
    const auto b = states_->row_of(full_of_[child]);
    Player& pl = *players_.front();
    Game& g = pl.game();
    for (unsigned k = 1; k <= kStateCount; ++k) {
        const std::uint16_t was = a[kLocationAt + k - 1], now = b[kLocationAt + k - 1];
        if (was == now) continue;
        if (k <= kObjectCount) {
            std::string s = "the last command moved " + object_name(g, k) + ": " + place(was) + " -> " + place(now);
            if (now == kOutOfPlay) s += " (lost for good unless a rule brings it back)";
            out.push_back(s);
        } else {
            out.push_back("the last command set state entry " + std::to_string(k) + ": " + std::to_string(was) +
                          " -> " + std::to_string(now));
        }
    }
    for (unsigned n = 1; n <= kObjectCount; ++n) {
        const std::uint16_t was = a[kCountAt + n - 1], now = b[kCountAt + n - 1];
        if (was != now)
            out.push_back("the last command used " + object_name(g, n) + ": uses " + std::to_string(was) + " -> " +
                          std::to_string(now) + (now == 0 ? " (used up)" : ""));
    }
    // Exits: each room read in both scripts.
    Game& gm = g;
    pl.restore(full_of_[parent]);
    std::vector<RoomRecord> before;
    for (std::uint16_t r = 1; r <= kRoomCount; ++r) before.push_back(read_room(gm.script, r, RoomStart::kFrom7600));
    pl.restore(full_of_[child]);
    for (std::uint16_t r = 1; r <= kRoomCount; ++r) {
        const RoomRecord now = read_room(gm.script, r, RoomStart::kFrom7600);
        for (unsigned d = 0; d < kDirectionCount; ++d) {
            const std::uint16_t was = before[r - 1u].exits[d];
            if (was == now.exits[d]) continue;
            out.push_back("the last command changed exit " + std::string(kDirectionWords[d]) + " of room " +
                          std::to_string(r) + ": " + (was ? "room " + std::to_string(was) : "none") + " -> " +
                          (now.exits[d] ? "room " + std::to_string(now.exits[d]) : "none") +
                          (now.exits[d] == 0 ? " (closed)" : ""));
        }
    }
    if (a[kRoomAt] != b[kRoomAt])
        out.push_back("the last command moved the player: room " + std::to_string(a[kRoomAt]) + " -> room " +
                      std::to_string(b[kRoomAt]) +
                      (out.empty() ? " (no way back to where the game can still be won)" : ""));
    return out;
}

// The objects that lie in rooms the player never sees again from the dead state `dead`.
std::vector<std::string> Search::left_behind(std::uint32_t dead, std::size_t expanded)
{
    std::vector<char> seen(nodes_.size(), 0), rooms(kRoomCount + 1, 0);
    std::vector<std::uint32_t> work{dead};
    seen[dead] = 1;
    while (!work.empty()) {
        const auto i = work.back();
        work.pop_back();
        const std::uint16_t r = states_->row_of(full_of_[i])[kRoomAt];
        if (r <= kRoomCount) rooms[r] = 1;
        if (i >= expanded) continue;
        for (std::size_t e = first_edge_[i]; e < first_edge_[i + 1]; ++e)
            if (!seen[edges_[e]]) seen[edges_[e]] = 1, work.push_back(edges_[e]);
    }
    std::vector<std::string> out;
    const auto row = states_->row_of(full_of_[dead]);
    for (unsigned n = 1; n <= kObjectCount; ++n) {
        const std::uint16_t at = row[kLocationAt + n - 1];
        if (at >= 1 && at <= kRoomCount && !rooms[at] && row[kCountAt + n - 1] > 0)
            out.push_back(object_name(players_.front()->game(), n) + " lies in room " + std::to_string(at) +
                          ", which can no longer be reached");
    }
    return out;
}

// The merges the search made, each with the reason it keeps the answer exact.
std::vector<std::string> Search::merges() const
{
    std::vector<std::string> out;
    const InertFacts& f = masks_->facts();
    if (!masks_->merges_anything()) return out;
    Game& g = players_.front()->game();
    if (!f.decorative.empty()) {
        std::string d;
        for (const auto k : f.decorative) d += (d.empty() ? "" : ", ") + std::to_string(k);
        out.push_back("decorative states " + d +
                      ": left out of the state; tested and set only by entry and examine "
                      "rules that print texts, wait or set them, with no later rule for the same event, and every "
                      "rule that could inherit the outcome of their conditions carries conditions of its own: they "
                      "decide which text is printed and nothing else");
    }
    if (!f.count_caps.empty()) {
        std::string d;
        for (const auto& [x, cap] : f.count_caps)
            if (!g.world.name_of(x).empty())
                d += (d.empty() ? "" : ", ") + object_name(g, x) + (cap > 1 ? " up to " + std::to_string(cap) : "");
        out.push_back("uses left counted only up to a cap (up to 1 where not said), none when out of play: " + d +
                      "; every use rule for them renews them (I, J), takes them out of play (E), ends the game or can "
                      "match only once (it needs unset a state it sets, which the rules never clear), the cap is one "
                      "more than those once-only rules, and no rule puts them anywhere with D: a count at the cap or "
                      "above never runs out before a renewal makes all counts alike");
    }
    if (!f.retired.empty()) {
        std::string d;
        for (const auto& r : f.retired) {
            d += (d.empty() ? "" : ", ") + std::to_string(r.entry) + " once";
            for (std::size_t i = 0; i < r.needs_one_set.size(); ++i) {
                d += i ? " and" : "";
                for (std::size_t j = 0; j < r.needs_one_set[i].size(); ++j)
                    d += std::string(j ? " or " : " ") + std::to_string(r.needs_one_set[i][j]);
            }
            d += " is set";
        }
        out.push_back("retired states " + d +
                      ": left out of the state from then on; every rule that tests one also needs unset a state that "
                      "the rules only ever set, and every rule carries conditions of its own, so once those are set "
                      "no rule reads it again");
    }
    if (f.objects.empty()) return out;
    std::string always, later;
    for (const auto& o : f.objects) {
        if (g.world.name_of(o.object).empty()) continue;  // no record: nothing to tell
        std::string s = object_name(g, o.object);
        if (!o.private_entries.empty()) {
            s += " with state";
            for (const auto k : o.private_entries) s += " " + std::to_string(k);
        }
        if (o.needs_one_set.empty()) {
            always += (always.empty() ? "" : ", ") + s;
        } else {
            s += " once";
            for (std::size_t i = 0; i < o.needs_one_set.size(); ++i) {
                s += i ? " and" : "";
                for (std::size_t j = 0; j < o.needs_one_set[i].size(); ++j)
                    s += std::string(j ? " or " : " ") + std::to_string(o.needs_one_set[i][j]);
            }
            s += " is set";
            later += (later.empty() ? "" : ", ") + s;
        }
    }
    out.push_back("inert objects: where such an object is, its count and flags" +
                  std::string(f.chains_everywhere ? " (and its private states)" : "") +
                  " are left out of the state: no condition tests them, nothing but its own candidate entries "
                  "reads them, and every rule for it that can still match changes nothing but its own part (texts, "
                  "waits and K aside), so taking, putting down, using or examining it leads back to the same state or "
                  "to K; the winning and the dead states stay exactly those of the full search");
    if (f.chains_everywhere)
        out.push_back(
            "private states: tested and set only by that object's rules; every rule that could inherit "
            "the outcome of their conditions carries conditions of its own, so no other rule reads them");
    out.push_back(
        "a rule that does more is dead for good once a state it needs unset (E k) is set, where the rules "
        "only ever set k (E) and never clear it");
    if (!always.empty()) out.push_back("inert always: " + always);
    if (!later.empty()) out.push_back("inert from then on: " + later);
    return out;
}

Result Search::run(const Options& o)
{
    Result r;
    // The start.
    {
        Successor start;
        players_.front()->capture(start, "");
        nodes_.push_back({0, label_of(""), kPlaying});
        keys_of_.push_back(kept_.keep(start.key));
        full_of_.push_back(kept_.keep(start.full));
        index_.emplace(keys_of_.back(), 0);
    }
    // States are expanded in batches: the workers play every move of the batch's states, each
    // on its own machine, then the successors are taken in the order of the states and their
    // moves, as one worker alone would take them. The result is the same for any number.
    const std::size_t workers = players_.size();
    const std::size_t batch = workers == 1 ? 1 : 48 * workers;
    std::vector<Expansion> found;
    std::size_t next = 0;  // states below this have been expanded
    std::size_t reported = 0;
    while (next < nodes_.size() && !full_) {
        const std::size_t stop = std::min(nodes_.size(), next + batch);
        const std::size_t count = stop - next;
        if (found.size() < count) found.resize(count);
        for (std::size_t j = 0; j < count; ++j) found[j].reset();
        std::vector<std::string_view> from;
        for (std::size_t i = next; i < stop; ++i)
            from.push_back(nodes_[i].kind == kPlaying ? full_of_[i] : std::string_view{});
        std::atomic<std::size_t> take{0};
        auto work = [&](Player& p) {
            for (std::size_t j; (j = take.fetch_add(1)) < from.size();)
                if (nodes_[next + j].kind == kPlaying) p.expand(from[j], found[j]);
        };
        if (workers == 1 || from.size() == 1) {
            work(*players_.front());
        } else {
            std::vector<std::thread> threads;
            for (std::size_t w = 1; w < workers; ++w) threads.emplace_back(work, std::ref(*players_[w]));
            work(*players_.front());
            for (auto& t : threads) t.join();
        }
        for (std::size_t j = 0; j < count; ++j) {
            const auto i = static_cast<std::uint32_t>(next);
            first_edge_.push_back(edges_.size());
            const std::size_t merged_before = merged_;
            for (std::size_t k = 0; k < found[j].used; ++k) {
                offer(i, found[j].next[k], o.max_states);
                if (full_) break;
            }
            if (full_) {
                // This state's moves were not all kept: it counts as not expanded.
                edges_.resize(first_edge_.back());
                first_edge_.pop_back();
                merged_ = merged_before;
                break;
            }
            moves_ += found[j].moves;
            blocked_ += found[j].blocked;
            ++next;
        }
        if (o.progress && next / 20000 != reported) {
            reported = next / 20000;
            o.progress(nodes_.size(), nodes_.size() - next);
        }
    }
    first_edge_.push_back(edges_.size());
    const std::size_t expanded = next;

    // Which states can still win: those that reach S, or a state not expanded (which may).
    const std::size_t n = nodes_.size();
    std::vector<std::vector<std::uint32_t>> back(n);
    for (std::size_t i = 0; i < expanded; ++i)
        for (std::size_t e = first_edge_[i]; e < first_edge_[i + 1]; ++e)
            back[edges_[e]].push_back(static_cast<std::uint32_t>(i));
    std::vector<char> alive(n, 0);
    std::vector<std::uint32_t> work;
    for (std::size_t i = 0; i < n; ++i)
        if (nodes_[i].kind == kWon || (i >= expanded && nodes_[i].kind == kPlaying)) {
            alive[i] = 1;
            work.push_back(static_cast<std::uint32_t>(i));
        }
    while (!work.empty()) {
        const auto i = work.back();
        work.pop_back();
        for (const auto p : back[i])
            if (!alive[p]) alive[p] = 1, work.push_back(p);
    }

    r.states = n;
    r.expanded = expanded;
    r.moves = moves_;
    r.blocked_moves = blocked_;
    r.complete = expanded == n;
    r.merged = merged_;
    r.merges = merges();
    std::map<std::pair<std::uint16_t, std::uint32_t>, bool> deadly_seen;
    std::map<std::string, bool> dead_seen;
    for (std::uint32_t i = 0; i < n; ++i) {
        const Node& node = nodes_[i];
        const std::uint16_t room = states_->row_of(full_of_[i])[kRoomAt];
        if (node.kind == kWon && !r.won) {
            r.won = true;
            r.winning = path(i);
        }
        if (node.kind == kKilled) {
            ++r.deadly_states;
            if (deadly_seen.emplace(std::pair{room, node.label}, true).second) r.deadly.push_back({path(i), room, {}});
        }
        if (node.kind == kPlaying && i < expanded && !alive[i]) {
            ++r.dead_states;
            if (i != 0 && !alive[node.parent]) continue;  // reached only through another dead end
            Finding f{path(i), room, i == 0 ? std::vector<std::string>{"the start"} : causes(node.parent, i)};
            for (const auto& l : left_behind(i, expanded)) f.causes.push_back(l);
            std::string group = labels_[node.label];
            for (const auto& c : f.causes) group += "|" + c;
            if (dead_seen.emplace(group, true).second) r.dead.push_back(std::move(f));
        }
    }
    return r;
}

std::string join(const std::vector<std::string>& commands)
{
    if (commands.empty()) return "(no command)";
    std::string s;
    for (const auto& c : commands) s += (s.empty() ? "" : ", ") + c;
    return s;
}

}  // namespace

Result solve(std::string_view script, const Options& options)
{
    Search s(script, options);
    return s.run(options);
}

std::string format_result(const Result& r)
{
    std::string out;
    out += "states seen: " + std::to_string(r.states) + ", expanded: " + std::to_string(r.expanded) +
           ", moves played: " + std::to_string(r.moves) + "\n";
    out += "moves: the six directions; take, put down, use and examine of every object each action offers\n";
    if (r.merges.empty())
        out +=
            "merged: nothing; states are compared exactly (room, object locations, counts and flags, state "
            "entries, pictures, the end flags and the script's bytes with the exits the rules rewrite); left out: "
            "the step count and what the screen shows, which no rule reads\n";
    else {
        out += "merged: " + std::to_string(r.merged) +
               " times a move led to a state that differed from one seen only in the parts below; states are otherwise "
               "compared exactly (room, object locations, counts and flags, state entries, pictures, the end flags "
               "and the exits the rules rewrite); left out always: the step count and what the screen shows, which "
               "no rule reads\n";
        for (const auto& m : r.merges) out += "  " + m + "\n";
        out += "  deadly ends reached only through an inert object are reported from the states kept\n";
    }
    if (r.complete)
        out += "search: complete, every reachable state was expanded\n";
    else
        out += "search: NOT complete, stopped at --max-states; " + std::to_string(r.states - r.expanded) +
               " states were not expanded and count as able to win, so dead ends behind them are not found\n";
    if (r.blocked_moves > 0)
        out += "not explored: " + std::to_string(r.blocked_moves) + " moves chose an object without a name\n";
    if (r.won)
        out += "end (S): reachable in " + std::to_string(r.winning.size()) + " commands: " + join(r.winning) + "\n";
    else
        out += std::string("end (S): ") + (r.complete ? "NOT reachable\n" : "not reached within the states seen\n");
    out += "deadly ends (K): " + std::to_string(r.deadly_states) + " states\n";
    for (const auto& f : r.deadly)
        out += "  K in room " + std::to_string(f.room) + " after " + std::to_string(f.commands.size()) +
               " commands: " + join(f.commands) + "\n";
    out += "dead ends: " + std::to_string(r.dead_states) + " states\n";
    for (const auto& f : r.dead) {
        out += "  dead end in room " + std::to_string(f.room) + " after " + std::to_string(f.commands.size()) +
               " commands: " + join(f.commands) + "\n";
        for (const auto& c : f.causes) out += "    " + c + "\n";
    }
    return out;
}

}  // namespace marvo::solve
