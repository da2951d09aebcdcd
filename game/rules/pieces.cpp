/*
 * Builds the small texts of reports and titles, and passes finished text to the printer through
 * the shared text buffer.
 */
#include "game/rules/pieces.h"

#include <algorithm>

#include "game/graphics/message_window.h"
#include "game/graphics/printers.h"
#include "game/rules/rules_parts.h"
#include "platform/kamenicky.h"

namespace marvo {

std::string bullet_opening() { return std::string("  ") + kArrow + ' '; }

std::string dot_opening() { return std::string("   ") + kNarrowBlank + ' '; }

// Works on single bytes, so a UTF-8 word must go through czech() first; an empty word gives an
// empty title.
std::string spaced_title(std::string_view word)
{
    std::string t;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (i > 0) t += kNarrowBlank;
        t += word[i];
    }
    return t;
}

std::string czech(std::string_view utf8) { return kamenicky::from_utf8(utf8).bytes; }

void compose_text(RulesParts& game, std::string_view text)
{
    TextBuffer& buf = game.text.buffer;
    // Were the buffer 10 bytes long with the text starting at 2, 7 bytes of text would fit (2..8)
    // and `;` would take byte 9.
    const std::size_t room = buf.size() - kTextStart - 1;  // the `;` always fits
    const std::size_t n = std::min(text.size(), room);
    std::copy_n(text.begin(), n, buf.begin() + kTextStart);
    buf[kTextStart + n] = ';';
}

void print_composed(RulesParts& game, WindowWriter& window, std::string_view text)
{
    compose_text(game, text);
    print_text_buffer(game, window, kNewTextColour);
}

}  // namespace marvo
