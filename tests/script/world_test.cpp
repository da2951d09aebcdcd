// The world tables, room records, the exit writer, object records and the picture table.
#include <gtest/gtest.h>

#include "game/script/objects.h"
#include "game/script/rooms.h"
#include "script_fixture.h"

namespace marvo {
namespace {

using script_test::GameWithScript;
using script_test::kam;
using script_test::padding_to_rooms;

// Texts and objects first, then the padding, then the room records.
std::string script(const std::string& head, const std::string& rooms)
{
    // The padding is measured on the converted head, because positions count the store's bytes and
    // an accented letter may take more bytes in the UTF-8 source than there.
    return head + padding_to_rooms(kam(head).size()) + rooms;
}

// Takes raw bytes from a buffer index. The default of 25 covers a whole exit field: six groups of
// three, five commas between them (23 characters) and the two spare characters after the last
// group.
std::string field_of(const ScriptStore& s, std::uint16_t room_marker_text_pos, std::size_t n = 25)
{
    return std::string(s.buffer.begin() + room_marker_text_pos, s.buffer.begin() + room_marker_text_pos + n);
}

TEST(World, IndicesOutsideATableChangeNothingAndReadAsZero)
{
    World w;
    w.set_location(0, 5);
    w.set_location(301, 5);
    w.set_location(300, 7);
    w.set_count(99, 3);
    set_picture(w, 156, 4);
    set_picture(w, 0, 4);
    EXPECT_EQ(w.location_of(0), 0);
    EXPECT_EQ(w.location_of(301), 0);
    EXPECT_EQ(w.location_of(300), 7);
    EXPECT_EQ(w.count_of(99), 0);
    EXPECT_EQ(w.takeable_of(400), 0);
    EXPECT_EQ(w.name_of(0), "");
    EXPECT_EQ(w.picture_of(156), 0);
    // Read straight from the arrays, since the zero that location_of(0) and picture_of(0) give for
    // a bad index would hide a stray write into entry 0.
    EXPECT_EQ(w.location[0], 0);
    EXPECT_EQ(w.picture[0], 0);
    // 155 is the last picture entry; together with the refused 156 above it pins the upper bound
    // from both sides.
    set_picture(w, 155, 4);
    EXPECT_EQ(w.picture_of(155), 4);
}

TEST(World, ClearingAtStartUpEmptiesLocationsAndFlags)
{
    World w;
    // The tables are filled near their ends (300 is the highest location index taken), so a clear
    // that stopped short would leave a value behind.
    w.location[300] = 1;
    w.takeable[5] = 1;
    w.carry_only[98] = 1;
    clear_world_tables(w);
    EXPECT_EQ(w.location_of(300), 0);
    EXPECT_EQ(w.takeable_of(5), 0);
    EXPECT_EQ(w.carry_only_of(98), 0);
}

TEST(RoomRecords, ReadsTextAndExitsWithSpacesOrZeros)
{
    GameWithScript g(script(" @1 a;", "$1 T12 S 005, 12,000,000,000,001xy O3\n"));
    const RoomRecord r = read_room(g.script(), 1, RoomStart::kFrom7600);
    EXPECT_EQ(r.text, 12);
    EXPECT_EQ(r.exits, (std::array<std::uint16_t, 6>{5, 12, 0, 0, 0, 1}));
    EXPECT_EQ(g.script().buffer[g.script().cursor], 'y') << "the cursor ends on the field's last character";
}

TEST(RoomRecords, ExitGroupsThatAreNotNumbersReadAsZero)
{
    // Leading spaces are accepted and trailing ones are not, so "  7" is 7 but "7  " is 0. A group
    // that cannot be read gives the same 0 as a written "  0", which is a closed exit.
    struct Case {
        const char* group;
        std::uint16_t value;
    } cases[] = {{"007", 7}, {"  7", 7}, {" 42", 42}, {"999", 999}, {"7  ", 0},
                 {" 7 ", 0}, {"   ", 0}, {"-1 ", 0},  {"1,2", 0},   {"  0", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(parse_exit_group(c.group[0], c.group[1], c.group[2]), c.value) << '"' << c.group << '"';
}

TEST(RoomRecords, AMissingRoomReadsAsTextZeroWithoutExits)
{
    // The result for a missing room is a default RoomRecord, so the caller gets no separate sign
    // that the search failed.
    GameWithScript g(script(" @1 a;", "$1 T1 S 002,000,000,000,000,000 O1\n"));
    EXPECT_EQ(read_room(g.script(), 2, RoomStart::kFrom7600), RoomRecord{});
}

TEST(RoomRecords, RecordsBefore7600AreNotFound)
{
    GameWithScript g(" $1 T1 S 002,000,000,000,000,000 O1\n" + padding_to_rooms(40));
    EXPECT_EQ(read_room(g.script(), 1, RoomStart::kFrom7600), RoomRecord{});
    // kContinue searches from the cursor and not from 7600, so the cursor has to stand before the
    // record first.
    g.script().cursor = kScriptStart;
    EXPECT_EQ(read_room(g.script(), 1, RoomStart::kContinue).text, 1) << "saving reads on from the cursor";
}

TEST(RoomRecords, TheSearchFrom7600SeesMarkersFrom7601On)
{
    // The start position is only tested as a comment opening, never as a marker.
    const std::string room = "$1 T5 S 001,000,000,000,000,000  O1\n";
    // The text begins at buffer index 2, so 7598 spaces put the '$' at 7600 and 7599 put it at
    // 7601.
    GameWithScript at(std::string(7598, ' ') + room);
    // Without this check a shift of the text in the buffer would let the test pass for the wrong
    // reason, the room being somewhere else altogether.
    ASSERT_EQ(at.script().buffer[7600], '$');
    EXPECT_EQ(read_room(at.script(), 1, RoomStart::kFrom7600), RoomRecord{});
    GameWithScript after(std::string(7599, ' ') + room);
    ASSERT_EQ(after.script().buffer[7601], '$');
    EXPECT_EQ(read_room(after.script(), 1, RoomStart::kFrom7600), (RoomRecord{5, {1, 0, 0, 0, 0, 0}}));
}

TEST(RoomRecords, FieldSearchesDoNotSkipComments)
{
    // Once the marker is found, the search for the T field takes the first T it meets, even inside
    // braces: 9 and not 1.
    GameWithScript g(script(" @1 a;", "$1 {T9} T1 S 002,000,000,000,000,000 O1\n"));
    EXPECT_EQ(read_room(g.script(), 1, RoomStart::kFrom7600).text, 9);
}

TEST(RoomRecords, WritingExitsRightAlignsThemAndKeepsTheSpareCharacters)
{
    // Room 2 follows directly, with spare characters of its own, to show that writing room 1
    // leaves its exits readable.
    GameWithScript g(script(" @1 a;", "$1 T12 S 005, 12,000,000,000,001xy O3\n$2 T1 S 000,000,000,000,000,000zz O1\n"));
    ScriptStore& s = g.script();
    RoomRecord r = read_room(s, 1, RoomStart::kFrom7600);
    // read_room leaves the cursor on the 25th and last character of the field, so the field starts
    // 24 before it.
    const std::uint16_t field = static_cast<std::uint16_t>(s.cursor - 24);
    r.exits[kWest] = 7;
    // write_room_exits looks for the room from the cursor on, and read_room has just moved that
    // past room 1's marker; hence the reset before each write.
    s.cursor = kScriptStart;
    write_room_exits(s, 1, r.exits);
    // The whole field is written anew, not just the changed exit: "005" turns into "  5" although
    // only west was set.
    EXPECT_EQ(field_of(s, field), "  5, 12,  0,  7,  0,  1xy");
    EXPECT_EQ(read_room(s, 1, RoomStart::kFrom7600), (RoomRecord{12, {5, 12, 0, 7, 0, 1}}));
    EXPECT_EQ(read_room(s, 2, RoomStart::kFrom7600).exits, (std::array<std::uint16_t, 6>{}));

    // A value that does not fit three characters closes the exit instead of spilling over.
    s.cursor = kScriptStart;
    write_room_exits(s, 1, {1000, 155, 0, 0, 0, 0});
    EXPECT_EQ(field_of(s, field), "  0,155,  0,  0,  0,  0xy");
}

TEST(RoomRecords, WritingAMissingRoomOrAFieldCutOffByTheEndStaysInTheText)
{
    // The text ends after two of the 25 characters of room 1's exit field.
    const std::string text = script(" @1 a;", "$1 T1 S 00");
    GameWithScript g(text);
    ScriptStore& s = g.script();
    const std::vector<std::uint8_t> before = s.buffer;
    s.cursor = kScriptStart;
    write_room_exits(s, 2, {1, 1, 1, 1, 1, 1});
    EXPECT_EQ(s.buffer, before);
    s.cursor = kScriptStart;
    write_room_exits(s, 1, {1, 1, 1, 1, 1, 1});
    EXPECT_EQ(s.buffer.size(), before.size());
    // The first group to write is "  1"; its two spaces fit into the room left and the digit does
    // not, so the buffer keeps its size.
    EXPECT_EQ(std::string(s.buffer.end() - 2, s.buffer.end()), "  ") << "up to the last byte of the text";
    EXPECT_EQ(read_room(s, 1, RoomStart::kFrom7600).exits, (std::array<std::uint16_t, 6>{}));
}

TEST(Objects, TheExampleRecord)
{
    GameWithScript g(" |7 klíč+1*;Starý klíč.;12\n");
    World& w = g.world();
    // The number after the second ';' is the return value. The rest goes into the tables: the name
    // with its leading space, '+' for takeable, 1 for the count and '*' for carry-only.
    EXPECT_EQ(read_object(g.script(), w, 7, ObjectStart::kFromStart), 12);
    EXPECT_EQ(w.name_of(7), kam(" klíč"));
    EXPECT_EQ(w.takeable_of(7), 1);
    EXPECT_EQ(w.count_of(7), 1);
    EXPECT_EQ(w.carry_only_of(7), 1);
}

TEST(Objects, NamesAreCutToTwentyCharactersAndASemicolonKeepsTheFlag)
{
    GameWithScript g(" |1 " + std::string(30, 'n') + "-2;d;0 |2 x;5;d;65000");
    World& w = g.world();
    // Set beforehand, because a fresh table holds 0 and could not show whether the flag was left
    // alone or cleared.
    w.takeable[2] = 1;
    EXPECT_EQ(read_object(g.script(), w, 1, ObjectStart::kFromStart), 0);
    // The leading space counts towards the twenty, which leaves room for 19 of the 30 letters. The
    // surplus is skipped, so the '-' and the count 2 after it are still read.
    EXPECT_EQ(w.name_of(1), " " + std::string(19, 'n'));
    EXPECT_EQ(w.takeable_of(1), 0);
    EXPECT_EQ(w.count_of(1), 2);
    read_object(g.script(), w, 2, ObjectStart::kFromStart);
    EXPECT_EQ(w.takeable_of(2), 1) << "a name ended by ';' leaves the flag";
    EXPECT_EQ(w.name_of(2), " x");
}

TEST(Objects, ControlCodesLeaveTheNameAndARecordWithoutAStarClearsCarryOnly)
{
    GameWithScript g(" |1 lam\r\npa+3;Stará.;2 |2 klíč-0*;Malý.;4\n");
    World& w = g.world();
    // Both flags start out opposite to what the records say, so the reads have to overwrite them:
    // record 1 has no '*', and record 2 has a '-'.
    w.carry_only[1] = 1;
    w.takeable[2] = 1;
    EXPECT_EQ(read_object(g.script(), w, 1, ObjectStart::kFromStart), 2);
    EXPECT_EQ(w.name_of(1), " lampa");
    EXPECT_EQ(w.carry_only_of(1), 0);
    EXPECT_EQ(w.count_of(1), 3);
    EXPECT_EQ(read_object(g.script(), w, 2, ObjectStart::kContinue), 4) << "goes on after record 1";
    EXPECT_EQ(w.takeable_of(2), 0);
    EXPECT_EQ(w.count_of(2), 0);
    EXPECT_EQ(w.carry_only_of(2), 1);
}

TEST(Objects, ANameThatRunsToTheEndOfTheScriptStopsBeforeItsLastByte)
{
    // The first character always belongs to the name, and the name ends at the end of the
    // text as at a `;`, `+` or `-`: "ab" at the very end gives "a".
    for (const auto& [script, name] : {std::pair{" |1ab", "a"}, {" |1a-b", "a"}, {" |1-a", "-"}, {" |1+-x", "+"}}) {
        // With no space after the number, the name starts at once, and a '-' or '+' there is a
        // letter of the name and not the flag. In " |1-a" the 'a' is the last byte and is dropped,
        // which leaves "-".
        GameWithScript g(script);
        World& w = g.world();
        read_object(g.script(), w, 1, ObjectStart::kFromStart);
        EXPECT_EQ(w.name_of(1), name) << script;
    }
}

TEST(Objects, AMissingObjectKeepsItsEntries)
{
    GameWithScript g(" |1 a+1;d;3");
    World& w = g.world();
    w.name[2] = "staré";
    w.count[2] = 4;
    // A missing record gives nullopt and not 0, since 0 is a location that a record can hold.
    EXPECT_EQ(read_object(g.script(), w, 2, ObjectStart::kFromStart), std::nullopt);
    EXPECT_EQ(w.name_of(2), "staré");
    EXPECT_EQ(w.count_of(2), 4);
}

TEST(Objects, LoadingStopsAtTheFirstMissingObjectAndLeavesStatesAlone)
{
    // The gap at 3 ends the loading although record 4 is there. 65535 is the value of kCarried, so
    // object 2 starts in the player's hands.
    GameWithScript g(" |1 a+1;d;3 |2 b-1*;e;65535 |4 c+1;f;9");
    World& w = g.world();
    w.location[4] = 77;
    // States share the location table with the objects, at higher indices such as 150, so loading
    // must not clear the table as a whole.
    w.location[150] = 5;
    load_objects(g.script(), w);
    EXPECT_EQ(w.location_of(1), 3);
    EXPECT_EQ(w.location_of(2), kCarried);
    EXPECT_EQ(w.carry_only_of(2), 1);
    EXPECT_EQ(w.location_of(4), 77) << "the search for 3 used up the script";
    EXPECT_EQ(w.location_of(150), 5);
}

TEST(Objects, AnObjectRightAfterTheLocationOfThePreviousIsNotLoaded)
{
    // The character that ends the location number is no longer seen as a marker by the next
    // search, so a '|' there is lost. A space or line break between the records, as in the other
    // scripts here, keeps both.
    GameWithScript g(" |1 a+1;d;3|2 b+1;e;4");
    World& w = g.world();
    load_objects(g.script(), w);
    EXPECT_EQ(w.location_of(1), 3);
    EXPECT_EQ(w.location_of(2), 0);
}

TEST(PictureTable, TakesTheOFieldOfRooms1230AndStopsAtAGap)
{
    // The O field counts whether it stands before the S field, as in room 1, or after it, as in
    // room 2. Room 3 is the gap.
    GameWithScript g(script(" @1 a;",
                            "$1 T1 O7 S 000,000,000,000,000,000\n"
                            "$2 T1 S 000,000,000,000,000,000 O8\n"
                            "$4 T1 S 000,000,000,000,000,000 O9\n"));
    World& w = g.world();
    w.picture[4] = 44;
    build_picture_table(g.script(), w);
    EXPECT_EQ(w.picture_of(1), 7);
    EXPECT_EQ(w.picture_of(2), 8);
    EXPECT_EQ(w.picture_of(4), 44);
}

TEST(PictureTable, ARoomWithoutAnOTakesTheNextOneAndEndsTheTable)
{
    // Room 1 has no O of its own: it gets room 2's, whose record the search has then passed.
    GameWithScript g(script(" @1 a;",
                            "$1 T1 S 000,000,000,000,000,000\n"
                            "$2 T1 S 000,000,000,000,000,000 O8\n"
                            "$3 T1 S 000,000,000,000,000,000 O9\n"
                            "$4 T1 S 000,000,000,000,000,000\n"));
    World& w = g.world();
    // Values that differ from the O fields in the script, so that an entry the table never reached
    // can be told from one it filled.
    w.picture[2] = 22;
    w.picture[3] = 33;
    build_picture_table(g.script(), w);
    EXPECT_EQ(w.picture_of(1), 8);
    EXPECT_EQ(w.picture_of(2), 22);
    EXPECT_EQ(w.picture_of(3), 33);

    GameWithScript last(script(" @1 a;", "$1 T1 S 000,000,000,000,000,000 O7\n$2 T1 S 000,000,000,000,000,000\n"));
    last.world().picture[2] = 22;
    build_picture_table(last.script(), last.world());
    EXPECT_EQ(last.world().picture_of(1), 7);
    EXPECT_EQ(last.world().picture_of(2), 22) << "no O before the end: the table stops";
}

TEST(NewGame, ARestartKeepsRewrittenExitsAndStatesButReloadsObjects)
{
    GameWithScript g(script(" |1 lampa+1;Stará.;2\n|2 klíč+1;Malý.;65535\n",
                            "$1 T1 S 000,000,000,000,000,000 O4\n$2 T1 S 000,000,000,000,000,000 O5\n"));
    ScriptStore& s = g.script();
    World& w = g.world();
    // Clearing has to come before loading, or it would empty the locations that load_objects has
    // just set.
    clear_world_tables(w);
    build_picture_table(s, w);
    load_objects(s, w);
    EXPECT_EQ(w.picture_of(2), 5);

    // Play: a rule opens an exit, sets a state, moves objects and changes a picture.
    s.cursor = kScriptStart;
    // The exits are written into the script's own buffer and not into a world table, which is why
    // they outlive the restart below.
    write_room_exits(s, 1, {2, 0, 0, 0, 0, 0});
    w.set_location(150, 3);
    w.set_location(1, kCarried);
    w.set_location(2, kOutOfPlay);
    set_picture(w, 2, 9);

    // The restart repeats the two loading steps without clear_world_tables, so state 150 stays at
    // 3. No cursor reset is needed: load_objects finds object 1 at the front even after the rooms
    // have been searched.
    build_picture_table(s, w);
    load_objects(s, w);
    EXPECT_EQ(read_room(s, 1, RoomStart::kFrom7600).exits[kNorth], 2) << "the script keeps the opened exit";
    EXPECT_EQ(w.location_of(150), 3);
    // Both objects go back to their records' locations, 1 from carried to 2 and 2 from out of play
    // to 65535; likewise picture 2 returns from 9 to its O field, 5.
    EXPECT_EQ(w.location_of(1), 2);
    EXPECT_EQ(w.location_of(2), kCarried);
    EXPECT_EQ(w.picture_of(2), 5);
}

}  // namespace
}  // namespace marvo
