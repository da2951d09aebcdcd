#include "game/graphics/printers.h"

#include <string>

#include "game/graphics/graphics_parts.h"
#include "game/graphics/justify.h"
#include "game/graphics/message_window.h"
#include "game/graphics/text.h"
#include "game/script/text_lookup.h"

namespace marvo {

namespace {

enum class Cut { at_word, at_last_space };

// The text runs from byte 2 to the first `;`. A buffer without one is read as if its last
// byte were the `;`, so the printer never runs past the buffer.
std::size_t text_end(const TextBuffer& buf)
{
    for (std::size_t i = kTextStart; i < buf.size(); ++i)
        if (buf[i] == ';') return i;
    return buf.size() - 1;
}

std::string slice(const TextBuffer& buf, std::size_t from, std::size_t to_excl)
{
    if (to_excl <= from) return {};
    std::string s(reinterpret_cast<const char*>(&buf[from]), to_excl - from);
    if (s.size() > kMaxLineLength) s.resize(kMaxLineLength);
    return s;
}

void print_buffer(GraphicsParts& game, std::uint16_t wrap, Cut cut, std::uint8_t colour)
{
    TextState& t = game.text;
    const TextBuffer& buf = t.buffer;
    const std::size_t end = text_end(buf);
    auto at = [&](std::size_t i) { return i >= end ? ';' : static_cast<char>(buf[i]); };

    std::size_t pos = kTextStart, start = kTextStart;
    t.line_width = 0;
    t.line.clear();
    char c = 0;
    do {
        const std::size_t wordstart = pos;
        unsigned w = 0;
        do {
            c = at(pos);
            w += text_width(std::string_view(&c, 1));
            ++pos;
        } while (c != ';' && c != ' ' && c != ',');

        // A word wider than a whole line is taken as it is; the screen edge cuts it.
        const bool fits = t.line_width + w <= wrap || wordstart == start;
        if (!fits) {
            std::size_t stop = wordstart;
            if (cut == Cut::at_last_space) {
                std::size_t k = wordstart;
                while (k > start && buf[k - 1] != ' ') --k;
                // Without a space on the line (words joined by commas) it breaks before the word.
                if (k > start) stop = k - 1;
            }
            t.line = slice(buf, start, stop);
            if (stop != wordstart) {
                t.line_width = static_cast<std::uint16_t>(text_width(t.line) + 5);
                pos = stop + 1;
            } else {
                pos = wordstart;
            }
            start = pos;
            justify_line(game);
            place_line(game, t.line, colour);
            t.line.clear();
            t.line_width = 0;
            if (c == ';') c = '.';
        } else if (c == ';') {
            t.line = slice(buf, start, pos - 1);
            place_line(game, t.line, colour);
            t.line_width = static_cast<std::uint16_t>(t.line_width + w);
        } else {
            t.line_width = static_cast<std::uint16_t>(t.line_width + w);
        }
    } while (c != ';');
}

}  // namespace

void print_text_record(GraphicsParts& game, std::uint16_t n)
{
    hide_new_text(game);
    // Without a record n the buffer still holds an older text: nothing is printed then.
    if (lookup_text(game.script, n, game.text.buffer))
        print_buffer(game, kRecordWrapWidth, Cut::at_word, kNewTextColour);
    reveal_new_text(game);
}

void print_text_buffer(GraphicsParts& game, std::uint8_t colour)
{
    hide_new_text(game);
    print_buffer(game, kComposedWrapWidth, Cut::at_last_space, colour);
    reveal_new_text(game);
}

}  // namespace marvo
