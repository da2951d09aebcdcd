// The 80 × 25 colour text screen as the program writes it: one character (Kamenický) and
// one attribute byte per cell, background in the high nibble, foreground in the low one.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace marvo::setup {

constexpr int kColumns = 80;
constexpr int kRows = 25;

// The PC text-mode colour numbers the program uses.
namespace colour {
constexpr std::uint8_t kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kLightGrey = 7, kDarkGrey = 8,
                       kYellow = 14, kWhite = 15;
}

constexpr std::uint8_t attribute(std::uint8_t foreground, std::uint8_t background)
{
    return static_cast<std::uint8_t>(background << 4 | foreground);
}

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = attribute(colour::kLightGrey, colour::kBlack);
    bool operator==(const Cell&) const = default;
};

class TextScreen {
public:
    // The colours of text written from now on (the console's text colour and background).
    void set_colours(std::uint8_t foreground, std::uint8_t background) { attr_ = attribute(foreground, background); }
    std::uint8_t colours() const { return attr_; }

    // Clears to spaces in the current colours.
    void clear();
    void fill(std::uint8_t ch, std::uint8_t attr);

    // Writes at 1-based (column, row) in the current colours; what falls off the row is dropped.
    void write(int column, int row, std::string_view text);
    // The same, but "~" switches the text colour to yellow for the rest of the text and is not written.
    void write_switching(int column, int row, std::string_view text);
    void put(int column, int row, std::uint8_t ch, std::uint8_t attr);

    const Cell& at(int column, int row) const;  // 1-based

private:
    std::array<Cell, kColumns * kRows> cells_{};
    std::uint8_t attr_ = attribute(colour::kLightGrey, colour::kBlack);
};

}  // namespace marvo::setup
