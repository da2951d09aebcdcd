// The solver on small worlds with planted dead ends, and on worlds without any.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/kamenicky.h"
#include "tools/solve/solver.h"

namespace {

using Exits = std::map<int, std::string>;  // "north,south,east,west,up,down" of a room

// A world of six rooms (past byte 7600, room k described by text 1000 + k) with the given
// objects and rules.
std::string world(std::string_view objects, std::string_view rules, const Exits& exits)
{
    std::string before = "{solver fixture}\n" + std::string(objects) + std::string(rules) + "\n";
    for (int k = 1; k <= 6; ++k) before += "@" + std::to_string(1000 + k) + " Pokoj " + std::to_string(k) + ".;\n";
    const std::size_t bytes = marvo::kamenicky::from_utf8(before).bytes.size();
    std::string s = before + "{" + std::string(bytes < 7600 ? 7610 - bytes : 0, '.') + "}\n";
    for (int k = 1; k <= 6; ++k) {
        const auto e = exits.find(k);
        const std::string field = e != exits.end() ? e->second : "000,000,000,000,000,000";
        s += "$" + std::to_string(k) + " T" + std::to_string(1000 + k) + " S " + field + "   O1\n";
    }
    return s;
}

// Rooms 1 and 2 joined east-west, 2 and 3 too.
const Exits kRow{{1, "000,000,002,000,000,000"}, {2, "000,000,003,001,000,000"}, {3, "000,000,000,002,000,000"}};
// The key lies in room 1; using it in room 3 wins.
constexpr std::string_view kKey = "|1klíč+1;Starý klíč.;1\n";
constexpr std::string_view kWinWithKey = "#3,1 T100 S;\n@100 Dveře se otevřely.;\n";

bool mentions(const std::vector<std::string>& lines, std::string_view part)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

struct Case {
    const char* name;
    std::string script;
    std::vector<std::string> dead_way;  // the shortest way into the planted dead end
    std::string cause;                  // part of what the report says made it dead
};

class PlantedDeadEnd : public testing::TestWithParam<Case> {};

TEST_P(PlantedDeadEnd, IsFoundWithItsCommands)
{
    const Case& c = GetParam();
    const auto r = marvo::solve::solve(c.script);
    ASSERT_TRUE(r.complete);
    EXPECT_TRUE(r.won);
    ASSERT_GT(r.dead_states, 0u);
    const auto f = std::find_if(r.dead.begin(), r.dead.end(), [&](const auto& d) { return d.commands == c.dead_way; });
    ASSERT_NE(f, r.dead.end()) << marvo::solve::format_result(r);
    EXPECT_TRUE(mentions(f->causes, c.cause)) << marvo::solve::format_result(r);
    // No shorter way into a dead end is reported than the first one.
    EXPECT_LE(r.dead.front().commands.size(), c.dead_way.size());
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, PlantedDeadEnd,
    testing::Values(
        // Using the key in room 1 (where it lies: no need to take it) spends its only use.
        Case{"used_up_too_early", world(kKey, std::string(kWinWithKey) + "#1,1 T101;\n@101 Nic.;\n", kRow),
             {"použij klíč"}, "uses 1 -> 0 (used up)"},
        // Coming into room 2 shuts its west exit behind the player: without the key, lost.
        Case{"exit_closed_behind", world(kKey, std::string(kWinWithKey) + "%2 O2,4,0;\n", kRow),
             {"východ"}, "exit západ of room 2: room 1 -> none (closed)"},
        // Room 3 has no way back: a key put down before it stays behind for good.
        Case{"key_left_behind",
             world("|1klíč+1;Starý klíč.;65535\n", kWinWithKey,
                   Exits{{1, "000,000,002,000,000,000"}, {2, "000,000,003,001,000,000"}}),
             {"polož klíč", "východ", "východ"}, "klíč (1) lies in room 1, which can no longer be reached"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Solver, AWorldWithoutDeadEndsHasNone)
{
    // Rooms to wander, a key to put down anywhere and fetch again, a stone to look at.
    const auto r = marvo::solve::solve(
        world(std::string(kKey) + "|2kámen-1;Těžký kámen.;2\n", std::string(kWinWithKey) + "~2,2 T102;\n@102 Kámen.;\n", kRow));
    EXPECT_TRUE(r.complete);
    EXPECT_TRUE(r.won);
    EXPECT_EQ(r.winning, (std::vector<std::string>{"vezmi klíč", "východ", "východ", "použij klíč"}));
    EXPECT_EQ(r.dead_states, 0u) << marvo::solve::format_result(r);
    EXPECT_TRUE(r.dead.empty());
}

TEST(Solver, DeadlyEndsAreReportedButAreNoDeadEnds)
{
    // Going down from room 1 kills at once: the game says so, nobody is cheated.
    Exits exits = kRow;
    exits[1] = "000,000,002,000,000,004";
    const auto r = marvo::solve::solve(world(kKey, std::string(kWinWithKey) + "%4 T104 K;\n@104 Spadl jsi.;\n", exits));
    EXPECT_TRUE(r.won);
    EXPECT_EQ(r.dead_states, 0u) << marvo::solve::format_result(r);
    ASSERT_FALSE(r.deadly.empty());
    EXPECT_EQ(r.deadly.front().commands, std::vector<std::string>{"dolů"});
    EXPECT_EQ(r.deadly.front().room, 4);
}

TEST(Solver, AWorldThatCannotBeWonIsDeadFromTheStart)
{
    const auto r = marvo::solve::solve(world(kKey, "", kRow));
    EXPECT_TRUE(r.complete);
    EXPECT_FALSE(r.won);
    ASSERT_FALSE(r.dead.empty());
    EXPECT_TRUE(r.dead.front().commands.empty());
}

TEST(Solver, AStoppedSearchFindsNoDeadEndsBehindWhatItDidNotExpand)
{
    marvo::solve::Options o;
    o.max_states = 3;
    const auto r = marvo::solve::solve(world(kKey, std::string(kWinWithKey) + "#1,1 T101;\n@101 Nic.;\n", kRow), o);
    EXPECT_FALSE(r.complete);
    EXPECT_LE(r.states, 3u);
    EXPECT_EQ(r.dead_states, 0u);
    EXPECT_NE(marvo::solve::format_result(r).find("NOT complete"), std::string::npos);
}

}  // namespace
