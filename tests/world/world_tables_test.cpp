// The world as the engine reads it: rooms, objects and stock texts counted with the
// engine's own readers, every room reachable from room 1, every exit with its way back,
// the dark room entered only where the engine darkens it, and the rules written so that
// the condition flag never carries over from one rule to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/script/objects.h"
#include "game/script/rooms.h"
#include "game/script/text_lookup.h"
#include "game/script/world.h"
#include "tests/world/world_script.h"
#include "tools/script/rule_reader.h"
#include "tools/script/script_source.h"

namespace marvo::world_test {
namespace {

// Rooms 1, 2, 3 ... as read_room finds them (a missing room reads as text 0).
std::vector<RoomRecord> read_rooms(ScriptStore& s)
{
    std::vector<RoomRecord> rooms{RoomRecord{}};
    for (unsigned r = 1; r <= kRoomCount; ++r) {
        const RoomRecord rec = read_room(s, static_cast<std::uint16_t>(r), RoomStart::kFrom7600);
        if (rec.text == 0) break;
        rooms.push_back(rec);
    }
    return rooms;
}

TEST(WorldTables, TheSourceHasACodeForEveryCharacter)
{
    const ScriptSource source = convert_script_source(read_file(MARVO_WORLD_SCRIPT));
    for (const auto& u : source.unmapped)
        ADD_FAILURE() << "line " << u.pos.line << ", column " << u.pos.column << ": U+" << std::hex
                      << static_cast<unsigned>(u.character) << " has no Kamenický code";
}

TEST(WorldTables, AtLeastAHundredRoomsEachWithItsTextAndItsOwnPicture)
{
    ScriptStore s = load_game_script();
    const auto rooms = read_rooms(s);
    const std::size_t count = rooms.size() - 1;
    EXPECT_GE(count, 100u);

    // No room record after the first gap: the rooms are numbered without one.
    EXPECT_EQ(read_room(s, static_cast<std::uint16_t>(count + 1), RoomStart::kFrom7600).text, 0);

    World w;
    build_picture_table(s, w);
    std::map<std::uint16_t, unsigned> owner;
    TextBuffer buffer{};
    for (unsigned r = 1; r <= count; ++r) {
        EXPECT_TRUE(lookup_text(s, rooms[r].text, buffer)) << "room " << r << " text " << rooms[r].text;
        const std::uint16_t p = w.picture_of(r);
        EXPECT_NE(p, 0) << "room " << r << " has no picture";
        const auto [it, fresh] = owner.emplace(p, r);
        EXPECT_TRUE(fresh) << "rooms " << it->second << " and " << r << " share picture " << p;
    }
}

TEST(WorldTables, AtLeastEightyObjectsEachWithNameDescriptionAndAPlace)
{
    ScriptStore s = load_game_script();
    World w;
    clear_world_tables(w);
    load_objects(s, w);
    const std::size_t rooms = read_rooms(s).size() - 1;

    unsigned named = 0;
    for (unsigned n = 1; n <= kObjectCount; ++n) {
        if (w.name_of(n).empty()) continue;
        ++named;
        EXPECT_GT(w.count_of(n), 0) << "object " << n;
        EXPECT_NE(w.name_of(n)[0], ' ') << "object " << n << " starts its name with a space";
        ASSERT_TRUE(lookup_description(s, static_cast<std::uint16_t>(n)));
        EXPECT_GT(description_count(s), 20) << "object " << n << " has hardly a description";
        const std::uint16_t at = w.location_of(n);
        EXPECT_TRUE(at == 0 || at == kCarried || at == kOutOfPlay || at <= rooms)
            << "object " << n << " lies in room " << at;
    }
    EXPECT_GE(named, 80u);
}

TEST(WorldTables, TheStockTextsAreThere)
{
    ScriptStore s = load_game_script();
    TextBuffer buffer{};
    for (std::uint16_t n : kUseReplies) EXPECT_TRUE(lookup_text(s, n, buffer)) << "text " << n;
    EXPECT_TRUE(lookup_text(s, kEndText, buffer)) << "text " << kEndText;
}

TEST(WorldTables, EveryRoomIsReachableFromRoomOne)
{
    ScriptStore s = load_game_script();
    const auto rooms = read_rooms(s);
    const auto rules = read_rules(s);

    std::set<std::uint16_t> reached{1};
    bool grew = true;
    while (grew) {
        grew = false;
        auto reach = [&](std::uint16_t to) {
            if (to >= 1 && to < rooms.size() && reached.insert(to).second) grew = true;
        };
        for (std::uint16_t r : std::set<std::uint16_t>(reached))
            for (std::uint16_t to : rooms[r].exits) reach(to);
        // A rule acts where the player can be: its own room, or any room for room 0.
        for (const ScriptRule& rule : rules) {
            if (rule.room != 0 && !reached.count(rule.room)) continue;
            for (const RuleAction& a : rule.actions) {
                if (a.letter == 'Z') reach(a.operand(0));
                if (a.letter == 'O' && reached.count(a.operand(0))) reach(a.operand(2));
            }
        }
    }
    for (std::uint16_t r = 1; r < rooms.size(); ++r)
        EXPECT_TRUE(reached.count(r)) << "room " << r << " cannot be reached";
}

TEST(WorldTables, TheDarkRoomIsEnteredOnlyFromTheEastOrFromAbove)
{
    ScriptStore s = load_game_script();
    const auto rooms = read_rooms(s);
    ASSERT_GT(rooms.size(), kDarkRoom);
    for (std::uint16_t r = 1; r < rooms.size(); ++r)
        for (unsigned d = 0; d < kDirectionCount; ++d)
            if (rooms[r].exits[d] == kDarkRoom) {
                EXPECT_TRUE(d == kWest || d == kDown)
                    << "room " << r << " leads into the dark room, direction " << d + 1;
            }
    bool light_given = false;
    for (const ScriptRule& rule : read_rules(s))
        for (const RuleAction& a : rule.actions) {
            if (a.letter == 'Z') {
                EXPECT_NE(a.operand(0), kDarkRoom) << "a move by rule into the dark room";
            }
            if (a.letter == 'O' && a.operand(2) == kDarkRoom) {
                EXPECT_TRUE(a.operand(1) == 4 || a.operand(1) == 6) << "an exit opened into the dark room";
            }
            if ((a.letter == 'J' || a.letter == 'I') && a.operand(0) == kLamp) light_given = true;
        }
    EXPECT_TRUE(light_given) << "no rule hands out the light";
}

// Every exit that can ever be open (the rooms' own and those the rules open) leads back the
// opposite way, so that a player mapping the world never finds north undone by anything but
// south. The exceptions are meant: the deadly rooms have no way out at all, the slide from
// the vault, the jump from the balcony and the crossing of the lake go one way only.
TEST(WorldTables, EveryExitLeadsBackTheOppositeWay)
{
    ScriptStore s = load_game_script();
    auto rooms = read_rooms(s);
    ASSERT_GT(rooms.size(), 80u);
    for (const ScriptRule& rule : read_rules(s))
        for (const RuleAction& a : rule.actions)
            if (a.letter == 'O' && a.operand(0) < rooms.size() && a.operand(1) >= 1 &&
                a.operand(1) <= kDirectionCount && a.operand(2) != 0)
                rooms[a.operand(0)].exits[a.operand(1) - 1u] = a.operand(2);

    struct OneWay {
        std::uint16_t room;
        Direction direction;
    };
    const OneWay one_way[] = {{kDarkRoom, kWest}, {57, kDown}, {76, kWest}};
    auto meant = [&](std::uint16_t r, unsigned d) {
        return std::any_of(std::begin(one_way), std::end(one_way),
                           [&](const OneWay& w) { return w.room == r && w.direction == d; });
    };
    auto no_way_out = [&](std::uint16_t r) {
        return std::all_of(rooms[r].exits.begin(), rooms[r].exits.end(), [](std::uint16_t to) { return to == 0; });
    };
    for (std::uint16_t r = 1; r < rooms.size(); ++r)
        for (unsigned d = 0; d < kDirectionCount; ++d) {
            const std::uint16_t to = rooms[r].exits[d];
            if (to == 0 || to >= rooms.size() || no_way_out(to)) continue;
            if (meant(r, d)) {
                EXPECT_NE(rooms[to].exits[d ^ 1u], r)
                    << "room " << r << ", direction " << d + 1 << " is no longer one-way";
            } else {
                EXPECT_EQ(rooms[to].exits[d ^ 1u], r) << "room " << r << " leads to room " << to << " in direction "
                                                      << d + 1 << ", which does not lead back";
            }
        }
}

TEST(WorldTables, EveryRuleCarriesItsOwnConditionsExceptThoseForObjects91To98)
{
    ScriptStore s = load_game_script();
    const auto rules = read_rules(s);
    ASSERT_FALSE(rules.empty());
    for (const ScriptRule& r : rules) {
        const bool untested = !r.tests_conditions();
        const std::string what =
            std::string(1, static_cast<char>(r.trigger)) + std::to_string(r.room) + "," + std::to_string(r.object);
        if (untested) {
            EXPECT_TRUE(r.conditions.empty()) << what << ": conditions that are never tested";
        } else {
            EXPECT_FALSE(r.conditions.empty()) << what << ": without a condition it depends on the rule before";
        }
    }
}

}  // namespace
}  // namespace marvo::world_test
