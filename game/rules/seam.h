// Where the rules stop deciding and someone else shows or chooses. The actions and the rule
// interpreter ask these two interfaces; the player's screen and picker answer them in the
// game (game/screens/player_view.h), and a search, a fuzzer or a test answers them
// directly, without keys or drawing.
#pragma once

#include <cstdint>
#include <string>

#include "game/popups/picker.h"

namespace marvo {

// A notice in a framed box whose top left corner is at (x, y); `text` is UTF-8.
struct Notice {
    std::uint16_t x, y;
    const char* text;
};

// What an object action offers: entries 1..count of `names`, under `title` (UTF-8, spaced
// out by the picker) near (x, y).
struct ObjectOffer {
    std::uint16_t x, y;
    const char* title;
    std::uint8_t count;
    const PickList& names;
};

class ObjectChooser {
public:
    virtual ~ObjectChooser() = default;
    // The entry chosen, 1..offer.count, or 0 for none.
    virtual std::uint8_t choose_object(const ObjectOffer& offer) = 0;
};

// How a walk brought the player into a room.
enum class Arrival : std::uint8_t {
    walked,       // by a direction: the picture, the description
    walked_dark,  // by a direction into the dark room without the lamp: black instead of the picture
    moved,        // by a rule's move
};

// Everything the actions and rules show. Each call shows its part at once; `finished` says
// that an action or a rule's list of actions is over and the player may look again.
class RulesDisplay {
public:
    virtual ~RulesDisplay() = default;
    virtual void notice(const Notice& n) = 0;
    // The player is in a new room (the world's current room and room view are already set).
    virtual void entered_room(Arrival how) = 0;
    // The current room's picture was changed by a rule.
    virtual void picture_changed() = 0;
    // Text record n of the script.
    virtual void text(std::uint16_t record) = 0;
    // What the player did: the arrow, `deed` (UTF-8, "Vzal jsi ") and the object's name
    // (Kamenický, as offered), then a full stop.
    virtual void deed(const char* deed, const std::string& name) = 0;
    // Object n examined without a rule: its name as offered and its description.
    virtual void description(std::uint16_t n, const std::string& name) = 0;
    virtual void clear_window() = 0;
    // A rule waits for a key or a click.
    virtual void pause() = 0;
    virtual void finished() = 0;
};

// A display that shows nothing: for callers that only want what the rules decide.
class SilentDisplay final : public RulesDisplay {
public:
    void notice(const Notice&) override {}
    void entered_room(Arrival) override {}
    void picture_changed() override {}
    void text(std::uint16_t) override {}
    void deed(const char*, const std::string&) override {}
    void description(std::uint16_t, const std::string&) override {}
    void clear_window() override {}
    void pause() override {}
    void finished() override {}
};

}  // namespace marvo
