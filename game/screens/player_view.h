// The player's side of the rules' seam: the picker chooses, the screen shows.
#pragma once

#include "game/graphics/window_writer.h"
#include "game/rules/seam.h"
#include "game/rules/window_display.h"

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

// Draws what the rules show: notices in message boxes, rooms with their pictures, and in the
// message window the lines WindowDisplay composes. The pointer is hidden while they draw and
// comes back when they have finished.
class ScreenDisplay final : public WindowDisplay {
public:
    explicit ScreenDisplay(ScreensParts& game);
    void notice(const Notice& n) override;
    void pause() override;
    void finished() override;

private:
    WindowWriter& window() override { return writer_; }
    void hide_pointer() override;
    void show_picture(bool dark) override;

    ScreensParts& screens_;
    ScreenWriter writer_;
};

}  // namespace marvo
