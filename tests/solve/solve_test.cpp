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
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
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

INSTANTIATE_TEST_SUITE_P(Worlds, PlantedDeadEnd,
                         testing::Values(
                             // Using the key in room 1 (where it lies: no need to take it) spends its only use.
                             Case{"used_up_too_early",
                                  world(kKey, std::string(kWinWithKey) + "#1,1 T101;\n@101 Nic.;\n", kRow),
                                  {"použij klíč"},
                                  "uses 1 -> 0 (used up)"},
                             // Coming into room 2 shuts its west exit behind the player: without the key, lost.
                             Case{"exit_closed_behind",
                                  world(kKey, std::string(kWinWithKey) + "%2 O2,4,0;\n", kRow),
                                  {"východ"},
                                  "exit západ of room 2: room 1 -> none (closed)"},
                             // Room 3 has no way back: a key put down before it stays behind for good.
                             Case{"key_left_behind",
                                  world("|1klíč+1;Starý klíč.;65535\n", kWinWithKey,
                                        Exits{{1, "000,000,002,000,000,000"}, {2, "000,000,003,001,000,000"}}),
                                  {"polož klíč", "východ", "východ"},
                                  "klíč (1) lies in room 1, which can no longer be reached"}),
                         [](const auto& p) { return std::string(p.param.name); });

// Room 3 is reached only one way: what is left in rooms 1 and 2 stays there. A stone no rule
// speaks of lies in room 1 and can be carried anywhere: it multiplies the states, but never
// decides anything, and is merged away.
const Exits kOneWay{{1, "000,000,002,000,000,000"}, {2, "000,000,003,001,000,000"}};
constexpr std::string_view kStone = "|3kámen+1;Oblý kámen.;1\n";

struct MergeCase {
    const char* name;
    std::string script;
    std::vector<std::string> dead_way;
};

class InertMerge : public testing::TestWithParam<MergeCase> {};

TEST_P(InertMerge, KeepsADeadEndThatDependsOnAnObjectARuleReads)
{
    const MergeCase& c = GetParam();
    const auto merged = marvo::solve::solve(c.script);
    marvo::solve::Options exact_options;
    exact_options.merge_inert = false;
    const auto exact = marvo::solve::solve(c.script, exact_options);
    ASSERT_TRUE(merged.complete);
    ASSERT_TRUE(exact.complete);
    // The stone was merged away, and only the stone.
    EXPECT_LT(merged.states, exact.states);
    EXPECT_GT(merged.merged, 0u);
    const std::string report = marvo::solve::format_result(merged);
    const auto inert = std::find_if(merged.merges.begin(), merged.merges.end(),
                                    [](const std::string& l) { return l.starts_with("inert always: "); });
    ASSERT_NE(inert, merged.merges.end()) << report;
    EXPECT_NE(inert->find("kámen ("), std::string::npos) << report;
    EXPECT_EQ(inert->find("klíč"), std::string::npos) << report;
    EXPECT_EQ(inert->find("medailon"), std::string::npos) << report;
    // The answers are those of the exact search.
    EXPECT_EQ(merged.won, exact.won);
    EXPECT_EQ(merged.winning, exact.winning);
    ASSERT_GT(merged.dead_states, 0u) << report;
    const auto f =
        std::find_if(merged.dead.begin(), merged.dead.end(), [&](const auto& d) { return d.commands == c.dead_way; });
    EXPECT_NE(f, merged.dead.end()) << report;
    EXPECT_EQ(merged.dead.front().commands, exact.dead.front().commands);
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, InertMerge,
    testing::Values(
        // The key is the object of the winning rule.
        MergeCase{"object_of_a_rule",
                  world("|1klíč+1;Starý klíč.;65535\n|2kámen+1;Oblý kámen.;1\n", kWinWithKey, kOneWay),
                  {"polož klíč", "východ", "východ"}},
        // The medallion has no rule of its own: the winning rule only tests that it is carried.
        MergeCase{"tested_by_a_condition",
                  world("|1klíč+1;Starý klíč.;65535\n|2medailon+1;Medailon.;65535\n" + std::string(kStone),
                        "#3,1&M2 T100 S;\n@100 Dveře se otevřely.;\n", kOneWay),
                  {"polož medailon", "východ", "východ"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Solver, AOnceOnlyTextIsMergedOnlyWhenNoLaterRuleAnswersTheSameEntry)
{
    // Room 2 greets the player once (state 150). Alone, that state decides nothing but a text.
    const std::string win = "#3,1&N300 T100 S;\n@100 Dveře se otevřely.;\n@102 Poprvé.;\n";
    const std::string greeting = "%2&E150 T102 E150;\n";
    {
        const auto r = marvo::solve::solve(world(kKey, win + greeting, kRow));
        marvo::solve::Options exact;
        exact.merge_inert = false;
        const auto e = marvo::solve::solve(world(kKey, win + greeting, kRow), exact);
        EXPECT_TRUE(mentions(r.merges, "decorative states 150:")) << marvo::solve::format_result(r);
        EXPECT_LT(r.states, e.states);
        EXPECT_EQ(r.dead_states, 0u);
        EXPECT_EQ(e.dead_states, 0u);
    }
    {
        // Behind the greeting, a rule that answers every later entry: it shuts the way back to
        // the key. Whether the greeting was given decides a dead end now (the start and room 1
        // after the greeting differ only there): nothing may be merged.
        const std::string script = world(kKey, win + greeting + "%2&N300 O2,4,0;\n", kRow);
        const auto r = marvo::solve::solve(script);
        marvo::solve::Options exact;
        exact.merge_inert = false;
        const auto e = marvo::solve::solve(script, exact);
        const std::string report = marvo::solve::format_result(r);
        EXPECT_FALSE(mentions(r.merges, "decorative")) << report;
        EXPECT_EQ(r.states, e.states) << report;
        EXPECT_EQ(r.dead_states, e.dead_states) << report;
        EXPECT_GE(r.dead_states, 3u) << report;  // room 3, and room 2 shut from either side
    }
}

TEST(Solver, AStateNoRuleCanReadAgainIsRetiredOnceTheStateItsRulesNeedUnsetIsSet)
{
    // In room 1 the key's first use warns (150) and its second kills, but only until the key
    // has opened the door in room 2 (151, only ever set): from then on neither rule can match,
    // and whether the warning was given decides nothing. (A rule's J gives the key back with
    // its two uses, and the use that matched then costs one.)
    constexpr std::string_view kKey2 = "|1klíč+2;Starý klíč.;1\n";
    const std::string rules =
        "#1,1&E151&E150 T101 E150 J1;\n#1,1&E151 T102 K;\n#2,1&E151 T103 E151 J1;\n#3,1&W151 T100 S;\n"
        "@100 Hotovo.;\n@101 Pozor.;\n@102 Konec.;\n@103 Dveře se otevřely.;\n";
    marvo::solve::Options exact;
    exact.merge_inert = false;
    {
        const std::string script = world(kKey2, rules, kRow);
        const auto r = marvo::solve::solve(script);
        const auto e = marvo::solve::solve(script, exact);
        const std::string report = marvo::solve::format_result(r);
        ASSERT_TRUE(r.complete && e.complete);
        EXPECT_TRUE(mentions(r.merges, "retired states 150 once 151 is set")) << report;
        EXPECT_LT(r.states, e.states) << report;
        EXPECT_EQ(r.won, e.won);
        EXPECT_EQ(r.winning, e.winning);
        EXPECT_GT(r.deadly_states, 0u) << report;
        EXPECT_EQ(r.dead_states, 0u) << report;
        EXPECT_EQ(e.dead_states, 0u);
    }
    {
        // Room 3 shuts its way back behind a warned player: a key left behind is lost for good.
        // The warning is read without the gate now, so it is never retired, and the dead ends
        // that only a warned player meets are found as the exact search finds them.
        const std::string script = world(kKey2, rules + "%3&W150 O3,4,0;\n", kRow);
        const auto r = marvo::solve::solve(script);
        const auto e = marvo::solve::solve(script, exact);
        const std::string report = marvo::solve::format_result(r);
        EXPECT_FALSE(mentions(r.merges, "retired")) << report;
        EXPECT_GT(r.dead_states, 0u) << report;
        EXPECT_EQ(r.dead.front().commands, e.dead.front().commands) << report;
    }
}

TEST(Solver, TheNumberOfThreadsDoesNotChangeTheResult)
{
    // Three things to carry about six rooms in a ring: a few thousand states, many batches.
    const Exits ring{{1, "000,000,002,006,000,000"}, {2, "000,000,003,001,000,000"}, {3, "000,000,004,002,000,000"},
                     {4, "000,000,005,003,000,000"}, {5, "000,000,006,004,000,000"}, {6, "000,000,001,005,000,000"}};
    const std::string script =
        world(std::string(kKey) + "|2lampa+1;Lampa.;2\n|3provaz+1;Provaz.;4\n|4kámen+1;Oblý kámen.;1\n",
              "#3,1&M2&M3 T100 S;\n@100 Dveře se otevřely.;\n#5,3&M2 T101 E3;\n@101 Provaz spadl do studny.;\n", ring);
    for (const std::size_t max_states : {std::size_t{400}, std::size_t{2'000'000}}) {
        marvo::solve::Options one;
        one.max_states = max_states;
        const auto a = marvo::solve::solve(script, one);
        for (const unsigned threads : {2u, 5u}) {
            marvo::solve::Options many = one;
            many.threads = threads;
            const auto b = marvo::solve::solve(script, many);
            EXPECT_EQ(marvo::solve::format_result(a), marvo::solve::format_result(b)) << threads << " threads";
            EXPECT_EQ(a.states, b.states);
            EXPECT_EQ(a.expanded, b.expanded);
            EXPECT_EQ(a.moves, b.moves);
            EXPECT_EQ(a.merged, b.merged);
        }
        if (max_states > 1000) {
            EXPECT_TRUE(a.complete);
            EXPECT_GT(a.states, 1000u);    // enough for many batches of every worker
            EXPECT_GT(a.dead_states, 0u);  // the rope dropped into the well while the lamp is carried
        }
    }
}

TEST(Solver, AWorldWithoutDeadEndsHasNone)
{
    // Rooms to wander, a key to put down anywhere and fetch again, a stone to look at.
    const auto r = marvo::solve::solve(world(std::string(kKey) + "|2kámen-1;Těžký kámen.;2\n",
                                             std::string(kWinWithKey) + "~2,2 T102;\n@102 Kámen.;\n", kRow));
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
