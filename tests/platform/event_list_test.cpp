/*
 * Feeds event scripts as text to the parser and checks the events that come out, their order and
 * their fields. One script line may become several events, so the tests find each by its index in
 * the flat list, and a change to how a command expands shifts the indices after it. Bad input must
 * raise an error that carries the number of the offending line. The last test runs the stored fuzz
 * inputs through the fuzz entry point.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fuzz/events/event_list_fuzz_entry.h"
#include "platform/headless/event_list.h"
#include "platform/keys.h"
#include "tests/support/corpus.h"
#include "tests/support/temp_dir.h"

using namespace marvo;
using Kind = HeadlessEvent::Kind;

TEST(EventList, ParsesEveryKindOfEvent)
{
    auto ev = parse_event_list(
        "# a comment\n"
        "key Enter\n"
        "\n"
        "type Ahoj ř\n"
        "move 10 20\n"
        "click right 5 6\n"
        "press middle\n"
        "release\n"
        "wait 250\n"
        "shot start-1\n"
        "key ž\n");
    // The terms follow the script: Enter, six typed characters, the move, a click as move, press
    // and release, the middle press, its release, the wait, the shot and the last key. That makes
    // 16 events, at indices 0 to 15; the comment and the blank line add none.
    ASSERT_EQ(ev.size(), 1u + 6u + 1u + 3u + 2u + 1u + 1u + 1u);
    EXPECT_EQ(ev[0].kind, Kind::Key);
    EXPECT_EQ(ev[0].key.scan, scan::Enter);
    EXPECT_EQ(ev[1].key.ascii, 'A');
    EXPECT_EQ(ev[5].key.ascii, ' ');
    EXPECT_EQ(ev[6].key.ascii, 0xA9) << "ř arrives in Kamenický";
    EXPECT_EQ(ev[7].kind, Kind::Move);
    // Event 7 is the move command itself; event 8 is the move that the click makes to 5 6 before
    // it presses.
    EXPECT_EQ(ev[7].x, 10);
    EXPECT_EQ(ev[8].kind, Kind::Move);
    EXPECT_EQ(ev[9].kind, Kind::Press);
    EXPECT_EQ(ev[9].button, 2);
    EXPECT_EQ(ev[10].kind, Kind::Release);
    EXPECT_EQ(ev[10].ms, 80u) << "a click holds the button 80 ms";
    EXPECT_EQ(ev[11].button, 4);
    // A release without a button name gets button 1, even though the press before it was the
    // middle one, 4.
    EXPECT_EQ(ev[12].button, 1);
    EXPECT_EQ(ev[13].kind, Kind::Wait);
    EXPECT_EQ(ev[13].ms, 250u);
    EXPECT_EQ(ev[14].kind, Kind::Shot);
    EXPECT_EQ(ev[14].name, "start-1");
    EXPECT_EQ(ev[15].key.ascii, 0x91);
}

TEST(EventList, QuickEventsPressAndReleaseInOneMoment)
{
    // The first click has a position and so begins with a move; the second has none and gives only
    // its press, at index 2.
    auto ev = parse_event_list("quick-click right 5 6\nquick-click\nquick-key Esc\n");
    ASSERT_EQ(ev.size(), 4u) << "a move, two presses and a key: no release follows a quick press";
    EXPECT_EQ(ev[0].kind, Kind::Move);
    EXPECT_EQ(ev[1].kind, Kind::Press);
    EXPECT_EQ(ev[1].button, 2);
    EXPECT_TRUE(ev[1].quick);
    EXPECT_EQ(ev[2].kind, Kind::Press);
    EXPECT_TRUE(ev[2].quick);
    EXPECT_EQ(ev[3].kind, Kind::Key);
    EXPECT_EQ(ev[3].key.scan, scan::Esc);
    EXPECT_TRUE(ev[3].quick);
    EXPECT_FALSE(parse_event_list("click\n")[0].quick);
}

TEST(EventList, ErrorsNameTheirLine)
{
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"key Enter\nkey Nope\n", 2},
        {"move 320 0\n", 1},
        {"move 1\n", 1},
        {"click up 1 2\n", 1},
        {"wait -5\n", 1},
        {"shot ../x\n", 1},
        {"jump\n", 1},
        {"\n\ntype €\n", 3},
        {"click 1 2 3\n", 1},
        {"quick-move 1 2\n", 1},
        {"quick-key\n", 1},
        {"close now\n", 1},
    };
    for (const auto& c : cases) {
        try {
            parse_event_list(c.text);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const EventListError& e) {
            EXPECT_EQ(e.line, c.line) << c.text << ": " << e.message;
            EXPECT_FALSE(e.message.empty());
        }
    }
}

// Every input the event list's fuzz target keeps in its corpus, once more through its entry.
TEST(EventList, TheFuzzCorpusReplaysCleanly)
{
    test_support::TempDir shots;
    // The result must exceed 5, so a replay that returns 0 fails here instead of passing quietly.
    EXPECT_GT(test_support::replay_corpus(MARVO_EVENTS_CORPUS,
                                          [&](const std::uint8_t* data, std::size_t size) {
                                              marvo::fuzz::run_event_list_input(data, size, shots.path);
                                          }),
              5);
}
