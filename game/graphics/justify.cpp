#include "game/graphics/justify.h"

#include "game/graphics/graphics_parts.h"
#include "game/graphics/text.h"

namespace marvo {

namespace {

// The arrow and the narrow blank open the reports' lines; BBh counts as a bullet too.
bool is_bullet(char c) { return c == kNarrowBlank || c == kArrow || c == '\xBB'; }

// Where padding may begin, 1-based: after a bullet and its space, or the whole line.
std::size_t padding_start(const std::string& line)
{
    for (std::size_t pos = 2; pos <= line.size(); ++pos)
        if (is_bullet(line[pos - 1])) return pos < line.size() ? pos + 2 : 1;
    return 1;
}

bool space_from(const std::string& line, std::size_t p)
{
    for (std::size_t pos = p; pos <= line.size(); ++pos)
        if (line[pos - 1] == ' ') return true;
    return false;
}

}  // namespace

void justify_line(std::string& line, std::uint16_t& width)
{
    if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
    const std::size_t p = padding_start(line);
    if (!line.empty() && line.back() == ' ') line.pop_back();

    // Positions are 1-based as in the line's own counting. A pass walks from p to the
    // length the line had when the pass began, wrapping to p at the line's end.
    while (width < kJustifiedWidth) {
        if (!space_from(line, p)) return;
        const std::size_t pass_end = line.size();
        std::size_t i = p;
        // Every pass ends within a few lengths of the line; the bound only guards the loop.
        for (std::size_t guard = 0; guard < 4 * (kMaxLineLength + 2); ++guard) {
            if (i >= 1 && i <= line.size() && line[i - 1] == ' ' && width < kJustifiedWidth) {
                line.insert(i - 1, 1, kPadding);
                if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
                ++width;
                ++i;
            }
            if (i == line.size()) i = p;
            if (i == pass_end) break;
            ++i;
        }
    }
}

void justify_line(GraphicsParts& game) { justify_line(game.text.line, game.text.line_width); }

}  // namespace marvo
