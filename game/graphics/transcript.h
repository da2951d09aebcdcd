// What the player reads, as it happens: the lines placed in the message window, the notices
// of message boxes and what the picker offered and what was chosen. The game tells a
// transcript when one is attached (the headless runner writes it to a file; tests record
// it); texts are the game's own Kamenický bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace marvo {

class Transcript {
public:
    virtual ~Transcript() = default;
    // One line drawn into the message window; the lines of one printed block arrive one
    // after the other and the block ends when the new text is revealed.
    virtual void window_line(std::string_view line) = 0;
    virtual void window_block_end() = 0;
    virtual void box(std::string_view notice) = 0;
    virtual void pick(std::string_view title, const std::vector<std::string>& items) = 0;
    // The chosen item, or an empty string when the player chose nothing.
    virtual void chose(std::string_view item) = 0;
    // One line typed on a full screen of its own (the intro's story and credits), as it
    // stands, its spaces included.
    virtual void screen_line(std::string_view) {}
};

}  // namespace marvo
