// The player's screen and the text-only display the other rules tests read: one
// composition of the message window, drawn or not. Each scenario is played once through
// each; the transcripts must agree call for call (block ends included), the game must be left
// in the same state, and the text-only run must not touch the frame or the palette.
#include <gtest/gtest.h>

#include <functional>

#include "game/rules/actions.h"
#include "game/rules/rules.h"
#include "tests/rules/rules_fixture.h"

namespace {

using namespace marvo;

// Every call the transcript hears, in order, as the game's own bytes.
class Calls : public Transcript {
public:
    // Raw bytes are kept, so a line still holds the one-pixel blanks that Recording strips, and a
    // difference in justification fails the comparison too. Chooser writes to the fixture's
    // Recording and not to this log, so its offers and choices do not show up here.
    std::vector<std::string> log;
    void window_line(std::string_view line) override { log.push_back("line " + std::string(line)); }
    void window_block_end() override { log.emplace_back("end"); }
    void box(std::string_view notice) override { log.push_back("box " + std::string(notice)); }
    void pick(std::string_view title, const std::vector<std::string>&) override
    {
        log.push_back("pick " + std::string(title));
    }
    void chose(std::string_view item) override { log.push_back("chose " + std::string(item)); }
};

struct Scenario {
    const char* name;
    std::string rules;
    std::uint16_t room;
    rules_test::Exits exits;
    std::string keys;  // what the screen's waits read: a notice, a rule's R
    // Takes the display by its base type, so one function drives both runs.
    std::function<void(rules_test::World&, RulesDisplay&)> play;
};

// What a run leaves behind that the composition may change.
struct Left {
    // The members stand in the order in which play() fills them by position. One added here must
    // be added at the same place there.
    std::uint8_t line_counter = 0;
    TextBuffer buffer{};
    std::string line;
    std::uint16_t line_width = 0;
    std::size_t cursor = 0;
    decltype(World::location) location{};
    decltype(World::count) count{};
    decltype(World::picture) picture{};
    std::uint16_t current_room = 0, step_count = 0;
    RoomRecord room_view;
    PickList candidates{};
    std::uint16_t candidate_count = 0;
    bool operator==(const Left&) const = default;
};

struct Outcome {
    std::vector<std::string> transcript;
    Left left;
    bool frame_changed = false;
    bool palette_changed = false;
};

Outcome play(const Scenario& s, bool on_screen)
{
    // A new world for each run, so nothing the first display changed can reach the second.
    rules_test::World t(s.rules, s.room, s.exits);
    Calls calls;
    t.game.transcript = &calls;
    // Only the screen run gets keys, since they answer the screen's waits.
    if (on_screen) t.events(s.keys);
    // Copied after the world is set up and before the scenario starts, so only what the scenario
    // itself draws counts as a change.
    const auto frame = t.pc.vga.frame;
    const std::uint64_t palette = t.pc.vga.palette_generation();
    if (on_screen)
        s.play(t, t.screen);
    else
        s.play(t, t.display);
    const TextState& text = t.game.text;
    const World& w = t.game.world;
    return {calls.log,
            {text.line_counter, text.buffer, text.line, text.line_width, t.game.script.cursor, w.location, w.count,
             w.picture, w.current_room, w.step_count, w.room_view, t.game.rules.candidate_names,
             t.game.rules.candidate_count},
            t.pc.vga.frame != frame,
            t.pc.vga.palette_generation() != palette};
}

const std::string kLong = "Dlouhá věta, která se nevejde na jeden řádek okna, a proto ji okno zalomí a zarovná.";

std::vector<Scenario> scenarios()
{
    // Builds one rule that prints text 300 eight times. With kLong as that text, which wraps, the
    // window has to take more than eight lines.
    std::string many = "#0,9";
    for (int i = 0; i < 8; ++i) many += " T300";
    return {
        {"a walk with what lies there, the ways out and an entry rule, back, and into the dark room without the lamp",
         "%11 T300;\n@300 Vešel jsi.;",
         29,
         {{29, "011,000,000,030,000,000"}, {11, "000,029,000,000,012,000"}, {30, "000,000,029,000,000,000"}},
         "",
         [](rules_test::World& t, RulesDisplay& d) {
             // The klíč and the nůž go to room 11, the first stop north of 29. The fixture starts
             // with the lucerna carried (65535), so it is put in room 1 before the walk ends in
             // room 30.
             t.w().set_location(4, 11);
             t.w().set_location(5, 11);
             t.w().set_location(95, 1);
             go(t.game, d, kNorth);
             go(t.game, d, kSouth);
             go(t.game, d, kWest);
         }},
        {"a rule's texts fill and scroll the window, a clear, a move whose entry rule speaks",
         many + " C T301 Z5 T302;\n%5 T105;\n@300 " + kLong + ";\n@301 Znovu.;\n@302 Konec.;\n@105 Pět.;",
         3,
         {{5, "000,000,000,003,000,000"}},
         "",
         [](rules_test::World& t, RulesDisplay& d) { run_rules(t.game, d, 9, '#'); }},
        {"a deed and an examined object without a rule",
         "",
         3,
         {},
         "",
         [](rules_test::World& t, RulesDisplay& d) {
             // The entry counts within whatever the action offers. If the offer is shorter,
             // Chooser answers 0 and nothing is chosen.
             t.chooser.entry = 2;
             take(t.game, t.chooser, d);
             t.chooser.entry = 1;
             examine(t.game, t.chooser, d);
         }},
        {"a notice, a rule's wait and a text the script lacks",
         "#0,9 T300 R T777 T301;\n@300 A.;\n@301 B.;",
         2,
         {},
         "wait 100\nkey x\nwait 100\nkey y\n",
         [](rules_test::World& t, RulesDisplay& d) {
             // Object 4 is the only one the fixture puts in room 2. With it gone there is nothing
             // to take, which brings the notice; key x answers that and key y the rule's R.
             t.w().set_location(4, 1);
             take(t.game, t.chooser, d);
             run_rules(t.game, d, 9, '#');
         }},
    };
}

TEST(Displays, TheScreenAndTheTextDisplayTellTheSameLinesAndOnlyTheScreenDraws)
{
    for (const Scenario& s : scenarios()) {
        SCOPED_TRACE(s.name);
        const Outcome screen = play(s, true);
        const Outcome text = play(s, false);
        // Two empty transcripts would also be equal, so the comparison below needs this check
        // first.
        EXPECT_FALSE(screen.transcript.empty());
        EXPECT_EQ(text.transcript, screen.transcript);
        EXPECT_TRUE(text.left == screen.left) << "the window's or the world's state differs";
        // Shows that the scenario does draw when it can, which gives the unchanged frame of the
        // text-only run its meaning. The screen's palette is left open.
        EXPECT_TRUE(screen.frame_changed);
        EXPECT_FALSE(text.frame_changed);
        EXPECT_FALSE(text.palette_changed);
    }
}

}  // namespace
