// The message window's state: the line counter, the text buffer in which texts are
// composed or fetched before printing, the line being assembled, and the palette of
// the room picture last shown.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/graphics/palette.h"
#include "game/script/script_store.h"

namespace marvo {

// The text buffer's bytes 0-1 belong to the text lookup; the text starts at byte 2 and
// runs up to and including its first `;`.
constexpr std::size_t kTextStart = 2;
// The line being assembled is a short string.
constexpr std::size_t kMaxLineLength = 255;

struct TextState {
    // 1 after clearing; while below 12 the next line goes to row 75 + 10 * counter.
    std::uint8_t line_counter = 1;
    TextBuffer buffer{};
    std::string line;                // Kamenický bytes, at most 255
    std::uint16_t line_width = 0;    // the width in pixels the line is counted as
    PaletteBlock picture_palette{};  // of the room picture last shown (grey on a mono monitor)
};

}  // namespace marvo
