// The rules' display without a screen: the message window's lines and the notices go to
// the game's transcript exactly as the player's screen tells them, nothing is drawn and a
// rule's wait goes on at once. For callers that read what the player reads (the tests)
// without a machine that shows it.
#pragma once

#include "game/graphics/window_writer.h"
#include "game/rules/window_display.h"

namespace marvo {

class TextDisplay final : public WindowDisplay {
public:
    explicit TextDisplay(RulesParts& game);
    void notice(const Notice& n) override;
    void pause() override {}
    void finished() override {}

private:
    WindowWriter& window() override { return writer_; }
    void hide_pointer() override {}
    void show_picture(bool) override {}

    TextWriter writer_;
};

}  // namespace marvo
