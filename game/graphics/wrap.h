// How the message window breaks a text into lines. Words run up to and including a space,
// a comma or the `;` that ends the text; a word that does not fit before the wrap width
// starts the next line, and a word wider than a whole line stands alone on one (the screen
// edge cuts it). The printers draw what this returns, and the script checker reads the
// same lines to judge the texts' typography.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace marvo {

// Where a line that overflows is cut: before the word that did not fit (text records), or
// at the last space on the line, the rest going to the next line (composed texts).
enum class LineCut { at_word, at_last_space };

struct WrappedLine {
    std::string text;  // at most 255 bytes, before any padding
    // For a line the window broke: the width justification starts from. For the last line:
    // the width of its words with the `;`, which the window keeps as its line width.
    std::uint16_t width = 0;
};

// Breaks `text` (Kamenický bytes; it ends at its first `;` or, without one, at its end)
// into lines for a wrap width in pixels. There is always at least one line; every line but
// the last is one the window broke and pads.
std::vector<WrappedLine> wrap_message_text(std::string_view text, std::uint16_t wrap, LineCut cut);

// The lines of a text record (control codes already dropped, without its `;`) as the
// window breaks them, before justification pads them.
std::vector<std::string> wrap_text_record(std::string_view text);

}  // namespace marvo
