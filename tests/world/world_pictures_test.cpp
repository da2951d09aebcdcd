// The room pictures against the script: a picture names the script's objects it draws in
// its root's `data-objects` attribute, and may never be on screen while one of them is
// carried, gone, or not there yet. Taking asks no rule, so nothing could switch a picture
// when an object is taken: a takeable object is never drawn. A rule that takes a drawn
// object away switches its room's picture in the same breath, and an object that comes
// later is drawn only in the picture its rule switches to (or placed by the room's own
// entry rule, before the player sees the room).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "tests/world/world_script.h"
#include "tools/script/rule_reader.h"

namespace marvo::world_test {
namespace {

using Drawn = std::map<std::uint16_t, std::set<std::uint16_t>>;  // picture -> objects

// An action of a rule with the operands it reads.
struct Action {
    std::uint8_t letter;
    std::vector<std::uint16_t> operands;
};

std::vector<Action> parse_actions(const std::vector<RuleAction>& actions)
{
    std::vector<Action> out;
    for (const RuleAction& a : actions) {
        Action x{a.letter, {}};
        for (int k = 0; k < a.count; ++k) x.operands.push_back(a.operand(k));
        out.push_back(std::move(x));
    }
    return out;
}

// A rule's G: room operands[0] shows picture operands[1] from now on.
bool switches_picture(const Action& a) { return (a.letter == 'G' || a.letter == 'g') && a.operands.size() == 2; }

// Every picture whose source says what it draws.
Drawn drawn_objects()
{
    Drawn out;
    const std::regex attribute(R"re(<svg[^>]*\sdata-objects="([0-9 ]*)")re");
    const std::regex picture_name(R"(\d{3}\.svg)");
    for (const auto& entry : std::filesystem::directory_iterator(MARVO_ROOMS_DIR)) {
        const std::string name = entry.path().filename().string();
        if (!std::regex_match(name, picture_name)) continue;
        std::smatch m;
        const std::string svg = read_file(entry.path().string());
        if (!std::regex_search(svg, m, attribute)) continue;
        std::set<std::uint16_t>& objects = out[static_cast<std::uint16_t>(std::stoi(name.substr(0, 3)))];
        std::istringstream in(m[1].str());
        for (unsigned o = 0; in >> o;) objects.insert(static_cast<std::uint16_t>(o));
    }
    return out;
}

struct Placement {
    std::uint16_t object, room;
};

TEST(WorldPictures, NoPictureShowsWhatIsCarriedGoneOrNotThereYet)
{
    const Drawn drawn = drawn_objects();
    ASSERT_GE(drawn.size(), 10u) << "the pictures say what they draw";
    const Player start;
    const World& w = start.world();
    const ScriptStore script = load_game_script();
    const std::vector<ScriptRule> rules = read_rules(script);
    auto draws = [&](std::uint16_t picture, std::uint16_t o) {
        const auto it = drawn.find(picture);
        return it != drawn.end() && it->second.count(o) > 0;
    };
    // Pictures that a room can show: its own, and every picture a rule switches it to.
    std::map<std::uint16_t, std::set<std::uint16_t>> shown_in;  // room -> pictures
    for (std::uint16_t r = 1; r <= 155; ++r)
        if (w.picture_of(r) != 0) shown_in[r].insert(w.picture_of(r));
    for (const ScriptRule& rule : rules)
        for (const Action& a : parse_actions(rule.actions))
            if (switches_picture(a)) shown_in[a.operands[0]].insert(a.operands[1]);

    for (const auto& [picture, objects] : drawn)
        for (std::uint16_t o : objects) {
            SCOPED_TRACE("picture " + std::to_string(picture) + ", object " + std::to_string(o));
            EXPECT_FALSE(w.takeable_of(o)) << "a takeable object is drawn: it can be taken and the picture stays";
        }

    for (const ScriptRule& rule : rules) {
        const std::vector<Action> actions = parse_actions(rule.actions);
        // The picture the rule's first G for `room` switches to, if it has one.
        auto switched_to = [&](std::uint16_t room) -> std::optional<std::uint16_t> {
            for (const Action& a : actions)
                if (switches_picture(a) && a.operands[0] == room) return a.operands[1];
            return std::nullopt;
        };
        auto switches = [&](std::uint16_t room, std::uint16_t o) {
            const auto to = switched_to(room);
            return to && !draws(*to, o);
        };
        auto switches_to_drawing = [&](std::uint16_t room, std::uint16_t o) {
            const auto to = switched_to(room);
            return to && draws(*to, o);
        };
        for (const Action& a : actions) {
            const char l = static_cast<char>(a.letter & ~0x20);
            if (a.operands.empty()) continue;
            const std::uint16_t o = a.operands[0];
            if (o < 1 || o > 98) continue;
            // Taken away: out of play, into the hands, or to another room.
            const std::uint16_t home = w.location_of(o);
            const bool away = l == 'E' || l == 'J' || (l == 'D' && a.operands.size() == 2 && a.operands[1] != home);
            if (away && home >= 1 && home <= 155) {
                for (std::uint16_t p : shown_in[home]) {
                    if (draws(p, o)) {
                        EXPECT_TRUE(switches(home, o))
                            << "a rule of room " << rule.room << " takes object " << o << " out of room " << home
                            << " and picture " << p << " still draws it";
                    }
                }
            }
            // Brought in: where the picture already on screen must not have drawn it.
            std::uint16_t into = 0;
            if (l == 'D' && a.operands.size() == 2) into = a.operands[1];
            if (l == 'I' && o != rule.object) into = rule.room;  // an object used in place is only renewed
            if (into >= 1 && into <= 155 && into != home && rule.trigger != '%') {
                for (std::uint16_t p : shown_in[into]) {
                    if (draws(p, o) && p == w.picture_of(into)) {
                        EXPECT_TRUE(switches_to_drawing(into, o))
                            << "object " << o << " comes into room " << into << " by a rule (" << rule.trigger
                            << rule.room << "," << rule.object << "), but its picture " << p << " draws it before";
                    }
                }
            }
        }
    }
}

// Where a takeable object lies, at the start or put there by a rule, every picture of the
// room says what it draws: the drawing was looked at and the object left out.
TEST(WorldPictures, EveryPictureWhereSomethingCanBeTakenSaysWhatItDraws)
{
    const Drawn drawn = drawn_objects();
    const Player start;
    const World& w = start.world();
    const ScriptStore script = load_game_script();
    std::vector<Placement> placements;
    for (std::uint16_t o = 1; o <= 98; ++o)
        if (w.takeable_of(o) && w.location_of(o) >= 1 && w.location_of(o) <= 155)
            placements.push_back({o, w.location_of(o)});
    std::map<std::uint16_t, std::set<std::uint16_t>> variants;
    for (const ScriptRule& rule : read_rules(script))
        for (const Action& a : parse_actions(rule.actions)) {
            if ((a.letter == 'D' || a.letter == 'd') && a.operands.size() == 2 && a.operands[0] >= 1 &&
                a.operands[0] <= 98 && w.takeable_of(a.operands[0]) && a.operands[1] >= 1 && a.operands[1] <= 155)
                placements.push_back({a.operands[0], a.operands[1]});
            if (switches_picture(a)) variants[a.operands[0]].insert(a.operands[1]);
        }
    ASSERT_GE(placements.size(), 10u);
    for (const Placement& pl : placements) {
        std::set<std::uint16_t> pictures = variants[pl.room];
        pictures.insert(w.picture_of(pl.room));
        for (std::uint16_t p : pictures)
            EXPECT_TRUE(drawn.count(p)) << "picture " << p << " of room " << pl.room << ", where object " << pl.object
                                        << " can be taken, does not say what it draws (data-objects)";
    }
}

}  // namespace
}  // namespace marvo::world_test
