// The rules' display told in the message window: which texts, which lines, in which order
// and after which clearing. The player's ScreenDisplay (game/screens/player_view.h) draws
// what this composes, with the room's picture and the pointer; TextDisplay
// (game/rules/text_display.h) only tells the transcript, so that both give the player's
// lines and neither writes them again.
#pragma once

#include <cstdint>
#include <string>

#include "game/rules/seam.h"

namespace marvo {

struct RulesParts;
class WindowWriter;

class WindowDisplay : public RulesDisplay {
public:
    void entered_room(Arrival how) final;
    void picture_changed() final;
    void text(std::uint16_t record) final;
    void deed(const char* deed, const std::string& name) final;
    void description(std::uint16_t n, const std::string& name) final;
    void clear_window() final;

protected:
    explicit WindowDisplay(RulesParts& game) : game_(game) {}

    // Where the lines go.
    virtual WindowWriter& window() = 0;
    // The screen's own parts: the pointer leaves before anything is drawn; the current
    // room's picture, or black where the picture would be when the room is dark.
    virtual void hide_pointer() = 0;
    virtual void show_picture(bool dark) = 0;

    RulesParts& game_;
};

}  // namespace marvo
