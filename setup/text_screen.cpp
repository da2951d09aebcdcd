/*
 * Holds the screen as one array of cells, row after row, filled by the drawing code and read back
 * through at. Text goes through put, whose range check drops what lies off the screen instead of
 * letting it run into the next row.
 */
#include "setup/text_screen.h"

namespace marvo::setup {

void TextScreen::clear() { fill(' ', attr_); }

void TextScreen::fill(std::uint8_t ch, std::uint8_t attr) { cells_.fill(Cell{ch, attr}); }

void TextScreen::put(int column, int row, std::uint8_t ch, std::uint8_t attr)
{
    if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
    // Column 9 of row 11 is cell 10 * 80 + 8 = 808.
    cells_[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))] = Cell{ch, attr};
}

void TextScreen::write(int column, int row, std::string_view text)
{
    for (char c : text) put(column++, row, static_cast<std::uint8_t>(c), attr_);
}

void TextScreen::write_switching(int column, int row, std::string_view text)
{
    std::uint8_t attr = attr_;
    for (char c : text) {
        if (c == '~') {
            // The background stays: 0x3F, white on cyan, becomes 0x3E.
            attr = static_cast<std::uint8_t>((attr & 0xF0) | colour::kYellow);
            continue;
        }
        put(column++, row, static_cast<std::uint8_t>(c), attr);
    }
}

const Cell& TextScreen::at(int column, int row) const
{
    static const Cell kOutside{};
    if (column < 1 || column > kColumns || row < 1 || row > kRows) return kOutside;
    return cells_[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))];
}

}  // namespace marvo::setup
