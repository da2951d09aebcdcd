/*
 * Fills lines greedily, measuring one word at a time and adding it while the total stays within
 * the wrap width. A word that overflows closes the line, and reading goes back to the cut, so what
 * follows it is measured again. The text record form runs the same loop and keeps only the
 * strings.
 */
#include "game/graphics/wrap.h"

#include <algorithm>

#include "game/graphics/printers.h"
#include "game/graphics/text.h"
#include "game/graphics/text_state.h"

namespace marvo {

namespace {

std::string slice(std::string_view text, std::size_t from, std::size_t to_excl)
{
    if (to_excl <= from) return {};
    return std::string(text.substr(from, std::min(to_excl - from, kMaxLineLength)));
}

}  // namespace

std::vector<WrappedLine> wrap_message_text(std::string_view text, std::uint16_t wrap, LineCut cut)
{
    const std::size_t end = std::min(text.find(';'), text.size());
    auto at = [&](std::size_t i) { return i >= end ? ';' : text[i]; };

    std::vector<WrappedLine> lines;
    std::size_t pos = 0, start = 0;
    std::uint16_t line_width = 0;
    char c = 0;
    do {
        const std::size_t wordstart = pos;
        std::uint16_t w = 0;
        do {
            c = at(pos);
            w = static_cast<std::uint16_t>(w + text_width(std::string_view(&c, 1)));
            ++pos;
        } while (c != ';' && c != ' ' && c != ',');

        // The first word of a line is taken whatever its width; otherwise pos would return to
        // start and the loop would add empty lines forever.
        const bool fits = line_width + w <= wrap || wordstart == start;
        if (!fits) {
            std::size_t stop = wordstart;
            if (cut == LineCut::at_last_space) {
                // In "aa bb,cc" with cc overflowing, k goes from 6 back to 3: the line is "aa" and
                // the next starts at "bb,".
                std::size_t k = wordstart;
                while (k > start && text[k - 1] != ' ') --k;
                // Without a space on the line (words joined by commas) it breaks before the word.
                if (k > start) stop = k - 1;
            }
            WrappedLine line{slice(text, start, stop), line_width};
            if (stop != wordstart) {
                line.width = static_cast<std::uint16_t>(text_width(line.text) + 5);
                pos = stop + 1;
            } else {
                pos = wordstart;
            }
            start = pos;
            lines.push_back(std::move(line));
            line_width = 0;
            // The overflowing word may have ended in `;`, which would stop the loop before that
            // word is output.
            c = 0;  // the rest is read again from the start of the next line
        } else if (c == ';') {
            lines.push_back({slice(text, start, pos - 1), static_cast<std::uint16_t>(line_width + w)});
        } else {
            line_width = static_cast<std::uint16_t>(line_width + w);
        }
    } while (c != ';');
    return lines;
}

std::vector<std::string> wrap_text_record(std::string_view text)
{
    std::vector<std::string> lines;
    for (WrappedLine& l : wrap_message_text(text, kRecordWrapWidth, LineCut::at_word))
        lines.push_back(std::move(l.text));
    return lines;
}

}  // namespace marvo
