// A small world for the rule, action and report tests: forty rooms after byte 7600 (room k
// described by text 1000 + k, "Pokoj k."), a few objects, and the rules a test brings, on
// a fresh headless game whose transcript is recorded.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "game/rules/pieces.h"
#include "game/rules/seam.h"
#include "game/rules/text_display.h"
#include "game/screens/player_view.h"
#include "game/script/objects.h"
#include "game/script/rooms.h"
#include "game/script/scan.h"
#include "platform/headless/event_list.h"
#include "platform/headless/headless_pc.h"
#include "platform/kamenicky.h"
#include "tools/script/script_source.h"

namespace rules_test {

inline std::string kam(std::string_view utf8) { return marvo::kamenicky::from_utf8(utf8).bytes; }
inline std::string utf8(std::string_view kamenicky) { return marvo::kamenicky::to_utf8(kamenicky); }

// The openings of the report lines as the transcript shows them.
inline const std::string kArrowLine = "  " + utf8("\xBA") + " ";
inline const std::string kDotLine = "   " + utf8("\xB7") + " ";

// Everything the player read, in UTF-8: window lines as they are, notices as "[box] TEXT",
// the picker as "[pick TITLE] a | b" and the choice as "[chose ITEM]".
class Recording : public marvo::Transcript {
public:
    std::vector<std::string> lines;
    // Lines as the player reads them: without the one-pixel blanks that justify them.
    void window_line(std::string_view line) override
    {
        std::string s(line);
        std::erase(s, '\xBC');
        lines.push_back(utf8(s));
    }
    void window_block_end() override {}
    void box(std::string_view notice) override { lines.push_back("[box] " + utf8(notice)); }
    void pick(std::string_view title, const std::vector<std::string>& items) override
    {
        std::string s = "[pick " + utf8(title) + "]";
        for (std::size_t i = 0; i < items.size(); ++i) s += (i ? " | " : " ") + utf8(items[i]);
        lines.push_back(s);
    }
    void chose(std::string_view item) override { lines.push_back("[chose " + utf8(item) + "]"); }
};

// The objects every fixture has (tests move them where they need them).
inline constexpr std::string_view kObjects =
    "|4klíč+1;Starý klíč.;2\n"
    "|5nůž+1;Ostrý.;3\n"
    "|9mapa+1;Mapa okolí.;65535\n"
    "|12kámen-1;Těžký kámen.;3\n"
    "|20pero+2*;Plnicí pero.;3\n"
    "|95lucerna+1;Stará lucerna.;65535\n";

// The exits fields of rooms that have exits, "north,south,east,west,up,down" as in the script.
using Exits = std::map<int, std::string>;

// The script: a comment, the objects, the test's rules and texts, texts 1001..1040, then
// padding past byte 7600 and rooms 1..40 (room k shows picture k).
inline std::string fixture_script(std::string_view rules, const Exits& exits = {})
{
    std::string before = "{fixture}\n" + std::string(kObjects) + std::string(rules) + "\n";
    for (int k = 1; k <= 40; ++k) before += "@" + std::to_string(1000 + k) + " Pokoj " + std::to_string(k) + ".;\n";
    const std::size_t bytes = kam(before).size();
    std::string s = before + "{" + std::string(bytes < 7600 ? 7610 - bytes : 0, '.') + "}\n";
    for (int k = 1; k <= 40; ++k) {
        const auto e = exits.find(k);
        const std::string field = e != exits.end() ? e->second : "000,000,000,000,000,000";
        s += "$" + std::to_string(k) + " T" + std::to_string(1000 + k) + " S " + field + "   O" + std::to_string(k) +
             "\n";
    }
    return s;
}

// Chooses entry `entry` of whatever an action offers (0: nothing), without a picker, and
// records the offer and the choice as the picker's transcript would.
class Chooser : public marvo::ObjectChooser {
public:
    explicit Chooser(Recording& said) : said_(said) {}
    int entry = 0;
    std::uint8_t choose_object(const marvo::ObjectOffer& offer) override
    {
        const std::vector<std::string> items(offer.names.begin() + 1, offer.names.begin() + 1 + offer.count);
        said_.pick(marvo::spaced_title(marvo::czech(offer.title)), items);
        const int chosen = entry <= offer.count ? entry : 0;
        said_.chose(chosen != 0 ? std::string_view(items[static_cast<std::size_t>(chosen - 1)]) : "");
        return static_cast<std::uint8_t>(chosen);
    }

private:
    Recording& said_;
};

// A headless machine that, when told to watch, keeps each different screen the player could
// see while the game waited for input (a notice, the picker).
class WatchingPc : public marvo::HeadlessPc {
public:
    bool watch = false;
    std::vector<marvo::Vga> screens;

    // A notice's frame with its top left corner at (x, y) was on one of the screens kept.
    bool showed_box_at(int x, int y) const
    {
        for (const auto& v : screens)
            if (v.pixel(x, y) == 245 && v.pixel(x + 1, y + 1) == 248 && v.pixel(x + 5, y) == 245 &&
                v.pixel(x, y + 5) == 245 && v.pixel(x - 1, y - 1) == 0)
                return true;
        return false;
    }

protected:
    void wait_events(std::uint64_t until_us) override
    {
        if (watch && (screens.empty() || screens.back().frame != vga.frame)) screens.push_back(vga);
        HeadlessPc::wait_events(until_us);
    }
};

// A game in room `room` of the fixture, its objects loaded, keyboard control, transcript on.
struct World {
    WatchingPc pc;
    std::unique_ptr<marvo::Game> owned = std::make_unique<marvo::Game>(pc);
    marvo::Game& game = *owned;
    Recording said;
    Chooser chooser{said};
    // The player's lines without drawing them: the transcript is what the screen would tell
    // (displays_test.cpp holds the two together).
    marvo::TextDisplay display{game};
    marvo::TextWriter window{game};     // where the reports print
    marvo::ScreenDisplay screen{game};  // the player's own, for what only the screen does

    explicit World(std::string_view rules, std::uint16_t room = 1, const Exits& exits = {})
    {
        marvo::load_stored_script(game.script, marvo::scramble_script(kam(fixture_script(rules, exits))));
        marvo::unscramble_script(game.script);
        marvo::build_picture_table(game.script, game.world);
        // The fixture has only a few objects: each is searched from the start.
        for (std::uint16_t n = 1; n <= marvo::kObjectCount; ++n)
            if (const auto at = marvo::read_object(game.script, game.world, n, marvo::ObjectStart::kFromStart))
                game.world.set_location(n, *at);
        game.config.control = 1;
        game.pointer.present = false;
        game.transcript = &said;
        enter(room);
    }
    void enter(std::uint16_t room)
    {
        game.world.current_room = room;
        game.script.cursor = marvo::kScriptStart;
        game.world.room_view = marvo::read_room(game.script, room, marvo::RoomStart::kFrom7600);
    }
    void events(const std::string& list) { pc.set_events(marvo::parse_event_list(list)); }
    marvo::World& w() { return game.world; }
};

}  // namespace rules_test
