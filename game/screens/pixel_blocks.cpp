/*
 * Copies rectangles of pixels between the frame buffer and byte blocks, and greys palettes. Both
 * put functions and get_block share one walk that pairs screen offsets with block offsets and
 * drops pairs outside either buffer; they differ only in what they do with a pair.
 */
#include "game/screens/pixel_blocks.h"

#include <utility>

#include "platform/pc.h"

namespace marvo {

namespace {

// Skipped, never read: the size comes from the arguments.
constexpr std::size_t kHeaderBytes = 4;

// Calls `each(screen offset, block offset)` for every pixel that lies in both.
template <class Each>
void walk(int x, int y, int width, int height, std::size_t block_bytes, Each each)
{
    // A negative corner draws nothing at all rather than a clipped part.
    if (width <= 0 || height <= 0 || x < 0 || y < 0) return;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const std::size_t screen =
                static_cast<std::size_t>(y + row) * kScreenWidth + static_cast<std::size_t>(x + col);
            // Rows are packed without padding: in a 20 by 18 block the last pixel is at 4 + 17 *
            // 20 + 19 = 363.
            const std::size_t at = kHeaderBytes + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(col);
            if (screen < kFrameBytes && at < block_bytes) each(screen, at);
        }
}

}  // namespace

void put_block_transparent(Pc& pc, int x, int y, int width, int height, std::span<const std::uint8_t> block)
{
    walk(x, y, width, height, block.size(), [&](std::size_t screen, std::size_t at) {
        // Colour 0 is the see-through one, leaving the screen pixel as it was.
        if (block[at] != 0) pc.vga.frame[screen] = block[at];
    });
}

void put_block_opaque(Pc& pc, int x, int y, int width, int height, std::span<const std::uint8_t> block)
{
    walk(x, y, width, height, block.size(),
         [&](std::size_t screen, std::size_t at) { pc.vga.frame[screen] = block[at]; });
}

void get_block(Pc& pc, int x, int y, int width, int height, std::span<std::uint8_t> block)
{
    walk(x, y, width, height, block.size(),
         [&](std::size_t screen, std::size_t at) { block[at] = std::as_const(pc.vga.frame)[screen]; });
}

void turn_palette_grey(PaletteBlock& palette)
{
    for (std::size_t k = 0; k < kPaletteBytes; k += 3) {
        // The sum is an int, so three bytes cannot overflow it; the division rounds down, and (63,
        // 10, 0) becomes 24 in all three.
        const auto mean = static_cast<std::uint8_t>((palette[k] + palette[k + 1] + palette[k + 2]) / 3);
        palette[k] = palette[k + 1] = palette[k + 2] = mean;
    }
}

}  // namespace marvo
