// The walkthrough of docs/world.md played command by command through the script with
// the engine's readers: every command can be given, the game is won on the last one and
// not lost before; and the careless moves on the way end the game as the story says.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "tests/world/world_script.h"

namespace marvo::world_test {
namespace {

// The numbered commands of the walkthrough: lines "12. `use baterie` ...".
std::vector<std::string> walkthrough()
{
    std::vector<std::string> steps;
    std::istringstream in(read_file(MARVO_WORLD_DOC));
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        // Each second-level heading switches the section on or off, so the next one after the
        // walkthrough ends it. A "### " heading does not match and leaves the state alone.
        if (line.rfind("## ", 0) == 0) inside = line == "## Walkthrough";
        const auto dot = line.find(". `");
        // The first character that is not a digit must be the dot itself, which rejects prose that
        // merely contains a dot, a space and a backquote.
        if (!inside || dot == std::string::npos || dot == 0 || line.find_first_not_of("0123456789") != dot) continue;
        const auto close = line.find('`', dot + 3);
        if (close == std::string::npos) continue;
        // A gap or a repeated number is reported, but the command is still kept. The conversion
        // sees only digits, as the check above has made sure.
        EXPECT_EQ(std::stoul(line.substr(0, dot)), steps.size() + 1) << "the walkthrough's numbering at: " << line;
        // In "12. `use baterie`" the dot is at 2 and the closing backquote at 16: the command
        // starts at 5 and is 16 - 2 - 3 = 11 characters long.
        steps.push_back(line.substr(dot + 3, close - dot - 3));
    }
    return steps;
}

TEST(WorldWalkthrough, WinsTheGameOnTheLastCommandAndNotBefore)
{
    const auto steps = walkthrough();
    // Guards against a changed heading or line format in the document, which would leave few steps
    // or none.
    ASSERT_GE(steps.size(), 50u);
    Player p;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto error = p.command(steps[i]);
        ASSERT_FALSE(error) << "step " << i + 1 << " '" << steps[i] << "': " << *error;
        ASSERT_FALSE(p.game_over()) << "step " << i + 1 << " '" << steps[i] << "' ends the game";
        // The last step is left out here because it is the one that must win; with 50 steps the
        // check runs for i = 0 to 48, and the win itself is tested after the loop.
        if (i + 1 < steps.size()) {
            ASSERT_FALSE(p.game_won()) << "won already at step " << i + 1;
        }
    }
    EXPECT_TRUE(p.game_won());
    EXPECT_EQ(p.world().location_of(48), kCarried) << "won without the secret folder";
    // The closing text comes into an empty window, so that all of it stands above the
    // end-of-game dialog (which covers the window's rows from 150 down).
    EXPECT_EQ(p.window_line(), 1u) << "the window is not empty when the game is won";
}

// Follows the walkthrough until `where` holds, then gives `then`.
void play_until(Player& p, const std::function<bool(const Player&)>& where, const std::vector<std::string>& then)
{
    // The ASSERTs below leave only this function when they fail; the calling test goes on with the
    // player as it stands.
    const auto steps = walkthrough();
    std::size_t i = 0;
    // The condition is tested before each step, so the walkthrough stops at the first moment it
    // holds, and nothing is played if it holds at the start. A later visit to the same room cannot
    // be picked by its number alone.
    while (!where(p)) {
        ASSERT_LT(i, steps.size()) << "the walkthrough never gets there";
        ASSERT_FALSE(p.command(steps[i++]));
    }
    for (const auto& c : then) {
        // Tested before each command and not after the last, so the last one may end the game,
        // while a death that comes too early fails.
        ASSERT_FALSE(p.game_over()) << "over before '" << c << "'";
        const auto error = p.command(c);
        ASSERT_FALSE(error) << c << ": " << *error;
    }
}

std::function<bool(const Player&)> in_room(std::uint16_t r)
{
    // The room number is captured by value, since the function returned outlives this call.
    return [r](const Player& p) { return p.room() == r; };
}
// Room 0 stands for any room. With a room given, both must hold at once: `carrying(48, 39)` waits
// until the folder is in hand and the player has come to room 39.
std::function<bool(const Player&)> carrying(std::uint16_t n, std::uint16_t r = 0)
{
    return [n, r](const Player& p) { return p.world().location_of(n) == kCarried && (r == 0 || p.room() == r); };
}

// The study key has opened the study: none of the code's parts is found yet.
bool study_open(const Player& p) { return p.world().location_of(49) == kOutOfPlay; }

// From the dining room with the study open: the petrol can from the service pit, then the sauna.
const std::vector<std::string> kPetrolToTheSauna = {
    "go south", "go east", "go south", "go west", "go down",  "take kanystr", "go up",       "go east",
    "go north", "go west", "go north", "go west", "go north", "go east",      "use kanystr", "use kanystr"};

// One way to lose: the walkthrough is followed until `where` holds, then left for `then`. The last
// command of `then` must be the fatal one, because `play_until` fails if the game is over before
// any of them.
struct Death {
    const char* what;
    std::function<bool(const Player&)> where;
    std::vector<std::string> then;
};

TEST(WorldWalkthrough, CarelessMovesEndTheGame)
{
    // Where a row ends with the same command twice, the first only warns and the second kills;
    // `play_until` proves the first harmless by finding the game still on before the second.
    const Death deaths[] = {
        {"ringing at the gate after the warning",
         in_room(8),
         {"go north", "go north", "go north", "go north", "use zvonek", "use zvonek"}},
        {"climbing the live fence", in_room(19), {"go west", "go north", "go up", "go east"}},
        {"jumping to the awake dog", in_room(21), {"use lano", "go down"}},
        {"entering with the alarm on", in_room(33), {"go north"}},
        {"cutting the alarm's cable after the warning", in_room(33), {"use kleště", "use kleště"}},
        {"guessing the safe twice with no part of the code in hand",
         study_open,
         {"go north", "examine obraz", "use sejf", "use sejf"}},
        {"the hall after the owner is back", carrying(48, 39), {"go east"}},
        {"the garden after the owner is back", carrying(48, 72), {"go east", "go east"}},
        {"the shaft", in_room(68), {"go down"}},
        {"swimming in March", in_room(72), {"go west", "go down"}},
        {"talking on the guards' walkie-talkie after the warning",
         in_room(28),
         {"go south", "go east", "take vysílačku", "use vysílačku", "use vysílačku"}},
        {"the traitors' wine after the warning",
         in_room(64),
         {"go north", "take karafu vína", "use karafu vína", "use karafu vína"}},
        {"petrol on the sauna's stones after the warning", study_open, kPetrolToTheSauna},
    };
    for (const Death& d : deaths) {
        SCOPED_TRACE(d.what);
        // A new player for each row, so that no rule spent or object moved in one death reaches
        // the next.
        Player p;
        play_until(p, d.where, d.then);
        EXPECT_TRUE(p.game_over());
        EXPECT_FALSE(p.game_won());
    }
}

// Each block below has its own players and trace. Many take a route from the deaths above and stop
// one command short, to show that the warning alone leaves the game running.
TEST(WorldWalkthrough, WarningsComeBeforeTheDangerAndTheFolderStaysInHand)
{
    {
        SCOPED_TRACE("one wrong try at the safe only warns");
        Player p;
        // The same route as the death by guessing, with one "use sejf" fewer.
        play_until(p, study_open, {"go north", "examine obraz", "use sejf"});
        EXPECT_FALSE(p.game_over());
        EXPECT_EQ(p.world().location_of(47), 44) << "the safe is still there";
    }
    {
        SCOPED_TRACE(
            "the safe is dialled from its parts in order; a wrong order or leaving the study sends the dial back");
        const auto steps = walkthrough();
        // `before` ends just short of the first "use notes", so the parts are in hand and nothing
        // is dialled. The text must match the walkthrough's command exactly, or the ASSERT below
        // stops the test.
        const auto at = std::find(steps.begin(), steps.end(), "use notes");
        ASSERT_NE(at, steps.end());
        const std::vector<std::string> before(steps.begin(), at);
        struct Order {
            std::vector<std::string> tries;
            bool opens;
        };
        // The right order is notes, bottle, bookmark. A part out of turn sends the dial back: in
        // the fourth row the second bottle undoes the first two parts, and the bookmark then finds
        // nothing to finish. Using the notes again starts afresh, which is why the fifth row still
        // opens.
        const Order orders[] = {
            {{"use sejf", "use sejf", "use notes", "use starou lahev", "use záložku"}, true},
            {{"use starou lahev", "use notes", "use starou lahev", "use záložku"}, true},
            {{"use záložku", "use notes", "use záložku", "use starou lahev", "use záložku"}, false},
            {{"use notes", "use starou lahev", "use starou lahev", "use záložku"}, false},
            {{"use notes", "use notes", "use starou lahev", "use záložku"}, true},
            // Leaving the study sends the dial back to zero.
            {{"use notes", "use starou lahev", "go south", "go north", "use záložku"}, false},
            {{"use notes", "go south", "go north", "use notes", "use starou lahev", "use záložku"}, true},
        };
        for (const Order& o : orders) {
            Player p;
            for (const auto& c : before) ASSERT_FALSE(p.command(c)) << c;
            ASSERT_EQ(p.room(), 44);
            // A wrong part must still be accepted as a command: it is answered by a rule and not
            // refused with an error. The outcome is read only after the last try.
            for (const auto& c : o.tries) ASSERT_FALSE(p.command(c)) << c;
            EXPECT_FALSE(p.game_over()) << "tries with parts in hand are not blind";
            // The folder (48) in hand is the sign that the safe has opened.
            EXPECT_EQ(p.world().location_of(48) == kCarried, o.opens) << o.tries.size() << " tries";
        }
    }
    {
        SCOPED_TRACE("the bookmark shows its digits only over the candle, which only a fire lights");
        // The walkthrough without the steps `skip`, until `where` holds.
        auto without = [](Player& p, const std::vector<std::string>& skip,
                          const std::function<bool(const Player&)>& where) {
            // Skipping goes by the whole text of a command, so each occurrence of it is left out.
            // The candle's step has to be skipped below because lighting it at the right place
            // burns it up.
            for (const auto& step : walkthrough()) {
                if (where(p)) return;
                if (std::find(skip.begin(), skip.end(), step) == skip.end()) {
                    ASSERT_FALSE(p.command(step)) << step;
                }
            }
        };
        Player early;
        // The use must be accepted and yet leave the candle (30) in hand, so that trying it too
        // early does not spoil the game.
        play_until(early, in_room(38), {"use svíčku"});
        EXPECT_EQ(early.world().location_of(30), kCarried) << "without the bookmark the candle is kept for later";
        Player sauna;
        without(sauna, {"use svíčku"}, carrying(55, 42));
        for (const char* c : {"go west", "go west", "go west", "go west", "go north", "go east", "use svíčku"})
            ASSERT_FALSE(sauna.command(c)) << c;
        ASSERT_EQ(sauna.room(), 47);
        // Object 149 goes out of play when the digits have been shown; as long as it is anywhere
        // else, the bookmark is blank.
        EXPECT_NE(sauna.world().location_of(149), kOutOfPlay) << "the sauna's stove has no flame: still blank";
        EXPECT_EQ(sauna.world().location_of(30), kCarried);
        Player home;
        play_until(home, carrying(11), {});
        EXPECT_EQ(home.world().location_of(30), kCarried) << "the bathroom cabinet gives the candle with the pills";
        Player boiler;
        // Leaves the walkthrough once the crowbar (57) is in hand, with the candle still unlit.
        without(boiler, {"use svíčku"}, carrying(57));
        ASSERT_FALSE(boiler.command("use svíčku"));
        EXPECT_EQ(boiler.world().location_of(149), kOutOfPlay) << "lit at the boiler, the candle shows the digits";
        EXPECT_EQ(boiler.world().location_of(30), kOutOfPlay) << "and burns down";
    }
    {
        SCOPED_TRACE("the crowbar does not free the boat, the cutters do");
        Player p;
        // `play_until` also checks that the crowbar's use is answered; the boat is free only once
        // object 137 is out of play.
        play_until(p, in_room(72), {"use páčidlo"});
        EXPECT_NE(p.world().location_of(137), kOutOfPlay);
        ASSERT_FALSE(p.command("use kleště"));
        EXPECT_EQ(p.world().location_of(137), kOutOfPlay);
    }
    {
        SCOPED_TRACE("the drugged salami, the cable cutters and the walkie-talkie warn first");
        Player salami;
        // Tried as soon as the salami is picked up. Twice, since a single use could pass even if
        // it cost the salami its last count.
        play_until(salami, carrying(13), {"use salám na psa", "use salám na psa"});
        EXPECT_FALSE(salami.game_over());
        EXPECT_EQ(salami.world().location_of(13), kCarried) << "the salami is still for the dog";
        Player cutters;
        // One use of the cutters at the alarm; the second is the death listed above.
        play_until(cutters, in_room(33), {"use kleště"});
        EXPECT_FALSE(cutters.game_over());
        EXPECT_EQ(cutters.world().location_of(17), kCarried);
    }
    {
        SCOPED_TRACE("the bell, the traitors' wine and the petrol in the sauna warn first");
        Player bell;
        play_until(bell, in_room(8), {"go north", "go north", "go north", "go north", "use zvonek"});
        EXPECT_FALSE(bell.game_over());
        Player wine;
        play_until(wine, in_room(64), {"go north", "take karafu vína", "use karafu vína"});
        EXPECT_FALSE(wine.game_over());
        EXPECT_EQ(wine.world().location_of(69), kCarried);
        Player petrol;
        // Drops the last of the 16 commands, the second "use kanystr", so the petrol is tried just
        // once.
        play_until(petrol, study_open,
                   std::vector<std::string>(kPetrolToTheSauna.begin(), kPetrolToTheSauna.end() - 1));
        ASSERT_EQ(petrol.room(), 47);
        EXPECT_FALSE(petrol.game_over());
        // The can stays in hand, which is what makes the fatal second try possible.
        EXPECT_EQ(petrol.world().location_of(40), kCarried);
    }
    {
        SCOPED_TRACE("the car stands in the car park when the arrival is reported, and at home on the way back");
        Player p;
        // Using the car moves the player and the car (14) together, from room 7 to 8 and back
        // again. Both are checked, as a car left behind would strand the player.
        play_until(p, in_room(7), {"use auto"});
        ASSERT_EQ(p.room(), 8);
        EXPECT_EQ(p.world().location_of(14), 8);
        ASSERT_FALSE(p.command("use auto"));
        ASSERT_EQ(p.room(), 7);
        EXPECT_EQ(p.world().location_of(14), 7);
    }
    {
        SCOPED_TRACE(
            "the empty remote is left where it was emptied; the cutters and the walkie-talkie stay in hand while "
            "needed");
        Player p;
        play_until(p, carrying(7), {});
        EXPECT_EQ(p.world().location_of(6), 2);
        // Succeeds only if the player is still in room 2, since `take` looks for objects in the
        // current room.
        ASSERT_FALSE(p.command("take ovladač"));
        // Each answered use takes one from the count, so twenty in a row pass only if the rules
        // make up for it.
        for (int i = 0; i < 20; ++i) ASSERT_FALSE(p.command("use ovladač"));
        EXPECT_GT(p.world().count_of(6), 0) << "the empty remote does not wear out";
        ASSERT_FALSE(p.command("drop ovladač"));
        EXPECT_EQ(p.world().location_of(6), 2);
        Player cutters;
        // The refused drop gives no error, because a rule has answered it; only the location shows
        // that the cutters stayed.
        play_until(cutters, in_room(19), {"use kleště", "drop kleště"});
        EXPECT_EQ(cutters.world().location_of(17), kCarried) << "needed for the boat's chain";
        Player walkie;
        play_until(walkie, in_room(86), {"take vysílačku", "drop vysílačku"});
        EXPECT_EQ(walkie.world().location_of(35), kCarried) << "kept until the alarm code has been heard";
        // Examining the walkie-talkie is what lets it go: the same drop was refused just before
        // and now leaves it in room 86.
        ASSERT_FALSE(walkie.command("examine vysílačku"));
        ASSERT_FALSE(walkie.command("drop vysílačku"));
        EXPECT_EQ(walkie.world().location_of(35), 86);
        Player freed;
        // Stops at the step that frees the boat. The cutters are no longer needed, so the same
        // drop that was refused in room 19 now leaves them in room 72.
        play_until(freed, [](const Player& q) { return q.world().location_of(137) == kOutOfPlay; }, {"drop kleště"});
        EXPECT_EQ(freed.world().location_of(17), 72);
    }
    {
        SCOPED_TRACE("the alarm panel takes the code only once it was heard on the walkie-talkie");
        Player p;
        // Goes straight to the panel by a way that passes over the walkie-talkie. The panel's use
        // is accepted there too, so only object 112, out of play once the alarm is off, tells the
        // two players apart.
        play_until(p, carrying(32, 23),
                   {"go north", "go east", "go north", "use klíč garáže", "go east", "go east", "use ústřednu"});
        ASSERT_EQ(p.room(), 33);
        EXPECT_NE(p.world().location_of(112), kOutOfPlay) << "the alarm is still on";
        Player heard;
        play_until(heard, in_room(33), {"use ústřednu"});
        EXPECT_EQ(heard.world().location_of(112), kOutOfPlay) << "the alarm is off";
    }
    {
        SCOPED_TRACE("the torch made whole inside the dark vault lights it");
        // The walkthrough without lighting the torch at home (step 15), as far as the vault.
        const auto steps = walkthrough();
        Player p;
        // The room is tested before each step, so the player stops on entering the vault. The
        // battery is still in hand there, as its use was skipped on the way.
        for (std::size_t i = 0; i < steps.size() && p.room() != 30; ++i)
            if (steps[i] != "use baterie") {
                ASSERT_FALSE(p.command(steps[i])) << steps[i];
            }
        ASSERT_EQ(p.room(), 30);
        // The bottle (53) is not placed in the vault until there is light, so its location tells
        // whether the dark has been lifted.
        EXPECT_NE(p.world().location_of(53), 30) << "the bottle is not seen in the dark";
        ASSERT_FALSE(p.command("use baterie"));
        EXPECT_EQ(p.world().location_of(95), kCarried) << "the torch is lit";
        EXPECT_EQ(p.world().location_of(53), 30) << "its light shows the bottle";
        EXPECT_EQ(p.world().location_of(56), 30) << "and the rack";
    }
    {
        SCOPED_TRACE("the folder, the crowbar and the torch cannot be put down");
        Player p;
        // All three drops are accepted as commands and answered by rules; the locations below show
        // that nothing was put down.
        play_until(p, carrying(48), {"drop tajnou složku", "drop páčidlo", "drop baterku"});
        for (std::uint16_t n : std::initializer_list<std::uint16_t>{48, 57, 95})
            EXPECT_EQ(p.world().location_of(n), kCarried) << "object " << n;
    }
    {
        SCOPED_TRACE("the chained boat stays");
        Player p;
        // The oars' use is answered but must not move the player: still being in room 72 means the
        // chain held.
        play_until(p, in_room(33),
                   {"go west", "go west", "go south", "go west", "go west", "go west", "go west", "use vesla"});
        EXPECT_EQ(p.room(), 72) << "the boathouse, reached by the garden path";
    }
}

TEST(WorldWalkthrough, TheOwnersReturnLocksTheWayThroughTheGarage)
{
    Player before;
    play_until(before, in_room(34), {"go south"});
    EXPECT_EQ(before.room(), 33);

    Player after;
    play_until(after, carrying(48, 39), {"go south", "go east"});
    EXPECT_EQ(after.room(), 34);
    // Calls `go` directly because an error is what is wanted here: a message means the exit is
    // closed. Through `play_until` the same refusal would count as a failure.
    EXPECT_TRUE(after.go("south")) << "the door to the technical room is still open";
    EXPECT_FALSE(after.game_over());
}

// One hiding place: after `command`, `object` must be at `location`, which is either a room or the
// player's hands.
struct Find {
    const char* what;
    std::function<bool(const Player&)> where;
    std::string command;
    std::uint16_t object;
    std::uint16_t location;
};

TEST(WorldWalkthrough, HidingPlacesGiveTheirFindWhetherUsedOrExamined)
{
    // The fridge is listed for both verbs, as either must give the same find. The painting differs
    // from the rest: what it uncovers (47) appears in the room and not in the hand.
    const Find cases[] = {
        {"the fridge, used", in_room(3), "use lednici", 9, kCarried},
        {"the fridge, examined", in_room(3), "examine lednici", 9, kCarried},
        {"the doormat, used", in_room(11), "use rohožku", 16, kCarried},
        {"the sleeping dog, used", in_room(23), "use psa", 32, kCarried},
        {"the painting, used", in_room(44), "use obraz", 47, 44},
    };
    for (const Find& c : cases) {
        SCOPED_TRACE(c.what);
        Player p;
        play_until(p, c.where, {c.command});
        EXPECT_EQ(p.world().location_of(c.object), c.location);
    }
}

// What the texts say has changed shows in the room's picture at once, whichever order the
// player does things in: the dog asleep below the wall, with or without the rope; the
// headlights of the owner's cars where the texts see them.
TEST(WorldWalkthrough, ThePictureShowsWhatTheTextSaysChanged)
{
    // Picture numbers of room 21 in its four states: untouched, rope only, dog asleep only, and
    // both. The last is recorded twice, [0] with the rope first and [1] with the dog first.
    std::uint16_t wall_first = 0;
    std::uint16_t wall_rope = 0;
    std::uint16_t wall_dog = 0;
    std::uint16_t wall_both[2] = {};
    {
        Player p;
        play_until(p, in_room(21), {});
        wall_first = p.world().picture_of(21);
        ASSERT_FALSE(p.command("use lano"));
        wall_rope = p.world().picture_of(21);
        ASSERT_FALSE(p.command("use salám na psa"));
        wall_both[0] = p.world().picture_of(21);
    }
    {
        Player p;
        play_until(p, in_room(21), {"use salám na psa"});
        wall_dog = p.world().picture_of(21);
        ASSERT_FALSE(p.command("use lano"));
        wall_both[1] = p.world().picture_of(21);
    }
    EXPECT_NE(wall_rope, wall_first) << "the rope";
    EXPECT_NE(wall_dog, wall_first) << "the dog asleep";
    EXPECT_NE(wall_dog, wall_rope);
    EXPECT_NE(wall_both[0], wall_rope) << "the dog fell asleep after the rope was tied";
    EXPECT_NE(wall_both[0], wall_dog) << "the rope tied after the dog fell asleep";
    // Together with the inequalities above, this shows that the second change adds to the first
    // instead of replacing it, in either order.
    EXPECT_EQ(wall_both[0], wall_both[1]) << "the same wall whichever came first";

    // The owner's return: headlights through the windows of the hall and the kitchen.
    Player p;
    play_until(p, carrying(48, 44), {});
    // Both pictures are read from the study, before the step that brings the owner back;
    // `picture_of` takes a room number, so the player need not stand there.
    const std::uint16_t hall = p.world().picture_of(35), kitchen = p.world().picture_of(36);
    ASSERT_FALSE(p.command("go south"));
    EXPECT_NE(p.world().picture_of(35), hall) << "the hall";
    EXPECT_NE(p.world().picture_of(36), kitchen) << "the kitchen";
}

// An object that must last: `command` is repeated from the point where `where` holds, and the
// count of `object` must stay above 0.
struct Wear {
    const char* what;
    std::function<bool(const Player&)> where;
    std::string command;
    std::uint16_t object;
};

TEST(WorldWalkthrough, NothingWearsOutByBeingUsedAgainAndAgain)
{
    const Wear cases[] = {
        {"driving to and fro", in_room(8), "use auto", 14},
        {"the crowbar where it opens nothing", carrying(57), "use páčidlo", 57},
        {"the locked substation box", in_room(19), "use rozvaděč", 24},
        {"the alarm panel", in_room(33), "use ústřednu", 39},
        {"the opened safe", carrying(48, 44), "use sejf", 47},
        {"the chained boat's oars", in_room(72), "use vesla", 72},
    };
    for (const Wear& c : cases) {
        SCOPED_TRACE(c.what);
        Player p;
        // An object that wears out early already fails inside `play_until`: with a count of 5, the
        // sixth use finds nothing by that name. The check on the count below catches one that runs
        // out exactly on the twentieth.
        play_until(p, c.where, std::vector<std::string>(20, c.command));
        EXPECT_GT(p.world().count_of(c.object), 0);
        EXPECT_FALSE(p.game_over());
    }
}

}  // namespace
}  // namespace marvo::world_test
