// What the player read, as UTF-8 lines: each printed block of the message window as one
// line (its lines joined by a space), "[box] TEXT" for every notice, "[pick TITLE] a | b"
// for every picker and "[chose ITEM]" or "[chose nothing]" for what was chosen in it,
// "[screen] TEXT" for a line typed on a screen of its own (the intro), and "[console] TEXT"
// for what the program printed in text mode (the start-up's errors, the closing screen).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/graphics/transcript.h"

namespace marvo {

// The game's text as the player reads it: the bullet arrow (BAh) as "→", the 2-pixel
// blank (B7h) as a space, the justification's 1-pixel blanks (BCh) left out.
std::string readable_text(std::string_view kamenicky);

class TranscriptLines : public Transcript {
public:
    void window_line(std::string_view line) override;
    void window_block_end() override;
    void box(std::string_view notice) override;
    void pick(std::string_view title, const std::vector<std::string>& items) override;
    void chose(std::string_view item) override;
    void screen_line(std::string_view line) override;
    // Text-mode output (UTF-8), one line each; it comes before graphics start or after they end.
    void console(std::string_view utf8);

    // Every line so far, each ending in '\n'; a block still being printed comes last.
    std::string text() const;

private:
    void end_block();

    std::vector<std::string> lines_;
    std::vector<std::string> block_;
};

}  // namespace marvo
