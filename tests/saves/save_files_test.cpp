// Saving a game into its slot's file and loading it back: the round trip, the damage test,
// what the world cannot take, and saves that fail without costing the earlier save.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "game/saves/saves.h"
#include "platform/kamenicky.h"
#include "save_fixture.h"
#include "tests/support/process.h"

namespace {

using namespace marvo;
using save_test::Playing;
namespace fs = std::filesystem;

// A game some way in: the player in room 5 after 17 moves, a few objects moved, a state
// entry set, a picture changed and the exits of room 3 rewritten by a rule.
void play_a_little(Playing& p)
{
    World& w = p.world();
    w.current_room = 5;
    w.step_count = 17;
    w.location[2] = kCarried;
    w.location[7] = kOutOfPlay;
    w.location[150] = 4242;
    w.takeable[9] = 1;
    w.count[4] = 0;
    w.picture[6] = 99;
    p.set_exits(3, {4, 2, 0, 0, 12, 0});
    p.game->saves.name[2] = kamenicky::from_utf8("Před vilou").bytes;
}

// Everything of the game that a load may change.
struct Snapshot {
    World world;
    std::vector<std::uint8_t> script;
    std::vector<RoomRecord> rooms;  // 1..155 as read from the script
    std::array<std::string, kSlotCount + 1> names;
};
Snapshot snapshot(Playing& p)
{
    std::vector<RoomRecord> rooms;
    for (std::uint16_t r = 1; r <= kRoomCount; ++r) rooms.push_back(p.room(r));
    return {p.world(), p.game->script.buffer, rooms, p.game->saves.name};
}
// The same world; with `bytes`, also the same script text byte for byte (a load writes
// exits space-padded where the script has zeros, so after a load only the exits compare).
void expect_same(const Snapshot& a, const Snapshot& b, bool bytes = true)
{
    EXPECT_EQ(a.world.current_room, b.world.current_room);
    EXPECT_EQ(a.world.step_count, b.world.step_count);
    EXPECT_EQ(a.world.location, b.world.location);
    EXPECT_EQ(a.world.takeable, b.world.takeable);
    EXPECT_EQ(a.world.count, b.world.count);
    EXPECT_EQ(a.world.picture, b.world.picture);
    if (bytes) {
        EXPECT_TRUE(a.script == b.script) << "the script text";
    }
    EXPECT_TRUE(a.rooms == b.rooms) << "the rooms' exits";
    EXPECT_EQ(a.names, b.names);
}

TEST(SaveFiles, AGameLoadsBackAsItWasSaved)
{
    Playing p;
    play_a_little(p);
    const Snapshot saved = snapshot(p);
    ASSERT_TRUE(save_game(*p.game, 2));
    EXPECT_EQ(p.dir.names(), std::vector<std::string>{"SaveGame.002"}) << "no temporary file is left";
    EXPECT_EQ(p.file("SaveGame.002").size(), 3914u);

    p.new_game();
    p.set_exits(3, {0, 2, 0, 0, 0, 0});
    p.game->saves.name[2] = "";
    EXPECT_EQ(load_game(*p.game, 2), LoadResult::loaded);
    expect_same(snapshot(p), saved, false);
    EXPECT_EQ(p.room(3).exits, (std::array<std::uint16_t, 6>{4, 2, 0, 0, 12, 0}))
        << "the exit a rule opened is open again";
}

TEST(SaveFiles, TheFileCarriesEveryRoomRecordOfTheScript)
{
    Playing p;
    ASSERT_TRUE(save_game(*p.game, 1));
    const auto g =
        decode_saved_game(std::span(reinterpret_cast<const std::uint8_t*>(p.file("SaveGame.001").data()), 3914));
    ASSERT_TRUE(g);
    for (std::uint16_t r : {std::uint16_t{1}, std::uint16_t{2}, std::uint16_t{50}, std::uint16_t{101}}) {
        EXPECT_EQ(g->rooms[r].room, r);
        EXPECT_EQ(g->rooms[r].record, p.room(r)) << "room " << r;
    }
    EXPECT_EQ(g->rooms[140].room, 140) << "a room the script lacks keeps its number";
    EXPECT_EQ(g->rooms[140].record, RoomRecord{});
}

TEST(SaveFiles, AnyChangedByteIsDamageAndChangesNothing)
{
    Playing p;
    play_a_little(p);
    ASSERT_TRUE(save_game(*p.game, 1));
    const std::string good = p.file("SaveGame.001");
    p.new_game();
    const Snapshot before = snapshot(p);
    // Every byte fails the test; the load itself is tried on a byte of every field.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(good.data());
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::vector<std::uint8_t> bad(bytes, bytes + good.size());
        bad[i] = static_cast<std::uint8_t>(bad[i] + 1);
        ASSERT_FALSE(save_file_intact(bad)) << "byte " << i;
    }
    for (std::size_t i :
         {0u, 5u, 23u, 24u, 25u, 27u, 626u, 627u, 926u, 927u, 1122u, 1123u, 1432u, 1433u, 1440u, 3000u, 3912u, 3913u}) {
        std::string bad = good;
        bad[i] = static_cast<char>(bad[i] + 1);
        p.dir.write("SaveGame.001", bad);
        ASSERT_EQ(load_game(*p.game, 1), LoadResult::damaged) << "byte " << i;
    }
    expect_same(snapshot(p), before);
}

TEST(SaveFiles, AShortFileIsDamagedAndAMissingOneChangesNothing)
{
    Playing p;
    play_a_little(p);
    ASSERT_TRUE(save_game(*p.game, 4));
    const std::string good = p.file("SaveGame.004");
    p.new_game();
    const Snapshot before = snapshot(p);
    // The short file's own checksum holds over what it has.
    std::string cut = good.substr(0, 3913);
    cut[3912] = 0;
    unsigned sum = 0;
    for (std::size_t i = 0; i + 1 < cut.size(); ++i) sum += static_cast<std::uint8_t>(cut[i]);
    cut[3912] = static_cast<char>(sum);
    for (const std::string& contents : {cut, std::string()}) {
        p.dir.write("SaveGame.004", contents);
        EXPECT_EQ(load_game(*p.game, 4), LoadResult::damaged) << contents.size() << " bytes";
    }
    fs::remove(p.dir.path / "SaveGame.004");
    EXPECT_EQ(load_game(*p.game, 4), LoadResult::no_file);
    EXPECT_EQ(load_game(*p.game, 6), LoadResult::no_file) << "no slot 6";
    expect_same(snapshot(p), before);
}

TEST(SaveFiles, NamesOfAnyLetterCaseAreFoundAndKept)
{
    Playing p;
    play_a_little(p);
    p.game->saves.name[1] = "jiný systém";
    ASSERT_TRUE(save_game(*p.game, 1));
    fs::rename(p.dir.path / "SaveGame.001", p.dir.path / "savegame.001");
    std::string name;
    EXPECT_TRUE(read_slot_name(p.game->pc, 1, name));
    EXPECT_EQ(name, "jiný systém");

    p.new_game();
    EXPECT_EQ(load_game(*p.game, 1), LoadResult::loaded);
    EXPECT_EQ(p.world().current_room, 5);

    ASSERT_TRUE(save_game(*p.game, 1));
    EXPECT_EQ(p.dir.names(), std::vector<std::string>{"savegame.001"}) << "the file is replaced under its own name";
}

TEST(SaveFiles, SlotNamesAreReadWithoutTheChecksum)
{
    Playing p;
    std::string name = "x";
    EXPECT_FALSE(read_slot_name(p.game->pc, 3, name));
    EXPECT_EQ(name, "");

    struct Case {
        std::string contents;
        std::string name;
    };
    const Case cases[] = {
        {'\x16' + std::string(22, 'a') + std::string(3891, '\0'), std::string(22, 'a')},  // damaged, 22 whole
        {"\x05"
         "abc",
         "abc"},                                                // the file ends inside the name
        {"\xFF" + std::string(30, 'b'), std::string(22, 'b')},  // a length past the field
        {"", ""},                                               // empty, but there
    };
    for (const Case& c : cases) {
        p.dir.write("SAVEGAME.003", c.contents);
        EXPECT_TRUE(read_slot_name(p.game->pc, 3, name));
        EXPECT_EQ(name, c.name);
    }
}

TEST(SaveFiles, SavingIntoOneSlotLeavesTheOthersAlone)
{
    Playing p;
    p.dir.write("SaveGame.001", "one");
    p.dir.write("SaveGame.005", "five");
    p.game->saves.name[3] = "tři";
    ASSERT_TRUE(save_game(*p.game, 3));
    EXPECT_EQ(p.dir.names(), (std::vector<std::string>{"SaveGame.001", "SaveGame.003", "SaveGame.005"}));
    EXPECT_EQ(p.file("SaveGame.001"), "one");
    EXPECT_EQ(p.file("SaveGame.005"), "five");
}

// A saved file whose checksum holds, changed by `edit` first.
std::string whole_file_with(Playing& p, const std::function<void(SavedGame&)>& edit)
{
    SavedGame g = collect_saved_game(*p.game, 1);
    edit(g);
    const SaveFileBytes b = encode_saved_game(g);
    return std::string(b.begin(), b.end());
}

TEST(SaveFiles, WhatTheWorldCannotTakeIsDamage)
{
    struct Case {
        const char* what;
        std::function<void(SavedGame&)> edit;
        bool damaged;
    };
    const Case cases[] = {
        {"room 0", [](SavedGame& g) { g.room = 0; }, true},
        {"room 156", [](SavedGame& g) { g.room = 156; }, true},
        {"a room the script lacks", [](SavedGame& g) { g.room = 140; }, true},
        {"record 7 for room 8", [](SavedGame& g) { g.rooms[7].room = 8; }, true},
        {"an exit of four digits", [](SavedGame& g) { g.rooms[2].record.exits[kUp] = 1000; }, true},
        {"an exit to 999", [](SavedGame& g) { g.rooms[2].record.exits[kUp] = 999; }, false},
        {"exits for a room the script lacks", [](SavedGame& g) { g.rooms[130].record.exits = {1, 2, 3, 4, 5, 6}; },
         false},
        {"the last room of the script", [](SavedGame& g) { g.room = 101; }, false},
    };
    for (const Case& c : cases) {
        Playing p;
        const std::string file = whole_file_with(p, c.edit);
        p.dir.write("SaveGame.001", file);
        p.world().location[3] = 12345;  // something a load would undo
        const Snapshot before = snapshot(p);
        EXPECT_EQ(load_game(*p.game, 1), c.damaged ? LoadResult::damaged : LoadResult::loaded) << c.what;
        if (c.damaged) {
            expect_same(snapshot(p), before);
        } else {
            EXPECT_NE(p.world().location[3], 12345) << c.what;
        }
    }
}

// A save that fails keeps the earlier save byte for byte and leaves nothing else behind.
::testing::AssertionResult failed_save_keeps(Playing& p, const std::string& file, const std::string& old)
{
    p.game->saves.name[1] = "nová";
    if (save_game(*p.game, 1)) return ::testing::AssertionFailure() << "the save was written";
    if (p.file(file) != old) return ::testing::AssertionFailure() << file << " changed";
    if (p.dir.names() != std::vector<std::string>{file})
        return ::testing::AssertionFailure() << "the folder holds other files than " << file;
    return ::testing::AssertionSuccess();
}

// A game saved in slot 1 and then played on: the saved game's bytes.
std::string saved_then_played(Playing& p)
{
    p.game->saves.name[1] = "stará";
    EXPECT_TRUE(save_game(*p.game, 1));
    const std::string old = p.file("SaveGame.001");
    play_a_little(p);
    return old;
}

TEST(SaveFailures, AFullDiskKeepsTheEarlierSave)
{
    Playing p;
    const std::string old = saved_then_played(p);
    ASSERT_FALSE(old.empty());

    // Files may grow to 1,000 bytes only: the write of the new save fails half way,
    // as it would on a full disk.
    rlimit was{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = was;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto kept = failed_save_keeps(p, "SaveGame.001", old);
    setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_TRUE(kept);
}

TEST(SaveFailures, AFolderNamedLikeTheSlotFileIsLeftAlone)
{
    Playing p;
    fs::create_directory(p.dir.path / "SaveGame.001");
    p.dir.write("SaveGame.001/inside", "x");
    p.game->saves.name[1] = "nová";
    EXPECT_FALSE(save_game(*p.game, 1));
    EXPECT_EQ(p.dir.names(), std::vector<std::string>{"SaveGame.001"});
    EXPECT_EQ(p.file("SaveGame.001/inside"), "x");
}

// A read-only saved game, then a read-only folder: each save fails and keeps the earlier one.
::testing::AssertionResult read_only_saves_fail(Playing& p, const std::string& old)
{
    const fs::path slot = p.dir.path / "SaveGame.001";
    fs::permissions(slot, fs::perms::owner_read | fs::perms::group_read);
    auto r = failed_save_keeps(p, "SaveGame.001", old);
    fs::permissions(slot, fs::perms::owner_read | fs::perms::owner_write);
    if (!r) return r << " (a read-only saved game)";
    fs::permissions(p.dir.path, fs::perms::owner_read | fs::perms::owner_exec);
    r = failed_save_keeps(p, "SaveGame.001", old);
    fs::permissions(p.dir.path, fs::perms::owner_all);
    if (!r) return r << " (a read-only folder)";
    return ::testing::AssertionSuccess();
}

TEST(SaveFailures, AReadOnlySaveOrFolderKeepsTheEarlierSave)
{
    Playing p;
    const std::string old = saved_then_played(p);
    ASSERT_FALSE(old.empty());

    // Permissions do not stop root, and the tests may run as root: then the read-only halves
    // run in a child process that hands the folder to an unprivileged user and becomes it.
    if (::geteuid() != 0) {
        EXPECT_TRUE(read_only_saves_fail(p, old));
        return;
    }
    EXPECT_EXIT(
        {
            constexpr uid_t kNobody = 65534;
            if (::chown(p.dir.path.c_str(), kNobody, kNobody) != 0 ||
                ::chown((p.dir.path / "SaveGame.001").c_str(), kNobody, kNobody) != 0 || ::setgroups(0, nullptr) != 0 ||
                ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
                std::fprintf(stderr, "cannot become an unprivileged user\n");
                std::_Exit(2);
            }
            const auto r = read_only_saves_fail(p, old);
            if (!r) std::fprintf(stderr, "%s\n", r.message());
            std::_Exit(r ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

namespace {

using marvo::World;

test_support::ProcessResult save_show(const fs::path& file)
{
    return test_support::run_with_input(std::string(MARVO_TOOL) + " save show " + file.string(), "");
}

TEST(SaveShow, TellsWhatASaveHoldsAndWhetherItIsWhole)
{
    Playing p;
    play_a_little(p);
    ASSERT_TRUE(save_game(*p.game, 2));
    const auto r = save_show(p.dir.path / "SaveGame.002");
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* line : {"name: \"Před vilou\"\n", "steps: 17\n", "room: 5\n", ", holds\n", "state 150 = 4242\n",
                             "room 3 exits: N 4 S 2 E 0 W 0 U 12 D 0  (script: N 0 S 2 E 0 W 0 U 0 D 0)\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    EXPECT_NE(r.out.find("carried: 2 ("), std::string::npos) << r.out;

    std::string bad = p.file("SaveGame.002");
    bad[30] = static_cast<char>(bad[30] + 1);
    p.dir.write("bad", bad);
    const auto d = save_show(p.dir.path / "bad");
    EXPECT_EQ(d.status, 1);
    EXPECT_NE(d.out.find(", WRONG\n"), std::string::npos) << d.out;

    p.dir.write("short", bad.substr(0, 100));
    EXPECT_EQ(save_show(p.dir.path / "short").status, 1);

    // A name with a line break and a NUL byte stays on its line, escaped.
    p.game->saves.name[3] = std::string("a\nb\0c", 5);
    ASSERT_TRUE(save_game(*p.game, 3));
    const auto n = save_show(p.dir.path / "SaveGame.003");
    EXPECT_NE(n.out.find("name: \"a\\x0Ab\\x00c\"\n"), std::string::npos) << n.out;
}

// One rule for symbolic links everywhere: a slot that is a link is loaded and saved through
// it; the link stays and the file it leads to is replaced.
TEST(SaveFiles, ASlotThatIsALinkIsSavedThroughIt)
{
    Playing p;
    fs::create_directory(p.dir.path / "elsewhere");
    p.dir.write("elsewhere/kept", "");
    fs::create_symlink("elsewhere/kept", p.dir.path / "SaveGame.001");
    play_a_little(p);
    p.game->saves.name[1] = "odkaz";
    ASSERT_TRUE(save_game(*p.game, 1));
    EXPECT_TRUE(fs::is_symlink(p.dir.path / "SaveGame.001"));
    EXPECT_EQ(p.file("elsewhere/kept").size(), kSaveFileSize);
    EXPECT_EQ(p.dir.names(), (std::vector<std::string>{"SaveGame.001", "elsewhere"}));
}

}  // namespace
