// The player's side of the rules' seam: the picker chooses, the screen shows.
#pragma once

#include "game/rules/seam.h"

namespace marvo {

struct ScreensParts;

// Offers the objects in the picker, the title letter-spaced in the game's code page.
class PickerChooser final : public ObjectChooser {
public:
    explicit PickerChooser(ScreensParts& game) : game_(game) {}
    std::uint8_t choose_object(const ObjectOffer& offer) override;

private:
    ScreensParts& game_;
};

// Draws what the rules show: notices in message boxes, rooms with their pictures and
// descriptions, texts in the message window. The pointer is hidden while they draw and
// comes back when they have finished.
class ScreenDisplay final : public RulesDisplay {
public:
    explicit ScreenDisplay(ScreensParts& game) : game_(game) {}
    void notice(const Notice& n) override;
    void entered_room(Arrival how) override;
    void picture_changed() override;
    void text(std::uint16_t record) override;
    void deed(const char* deed, const std::string& name) override;
    void description(std::uint16_t n, const std::string& name) override;
    void clear_window() override;
    void pause() override;
    void finished() override;

private:
    ScreensParts& game_;
};

}  // namespace marvo
