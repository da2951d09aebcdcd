/*
 * Finds the bounds in one pass down the rows, skipping equal rows whole and searching the others
 * only outside the columns already covered.
 */
#include "platform/web/screen_rect.h"

#include <algorithm>

namespace marvo::web {

ScreenRect changed_rect(const std::array<std::uint8_t, kFrameBytes>& before,
                        const std::array<std::uint8_t, kFrameBytes>& after)
{
    int top = -1, bottom = -1, left = kScreenWidth, right = -1;
    for (int y = 0; y < kScreenHeight; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * kScreenWidth;
        if (std::equal(before.begin() + static_cast<std::ptrdiff_t>(row),
                       before.begin() + static_cast<std::ptrdiff_t>(row + kScreenWidth),
                       after.begin() + static_cast<std::ptrdiff_t>(row)))
            continue;
        if (top < 0) top = y;
        bottom = y;
        // On the first changed row `left` is still `kScreenWidth`, so the whole row is open to the
        // search; later rows can only move it further left.
        for (int x = 0; x < left; ++x)
            if (before[row + static_cast<std::size_t>(x)] != after[row + static_cast<std::size_t>(x)]) {
                left = x;
                break;
            }
        for (int x = kScreenWidth - 1; x > right; --x)
            if (before[row + static_cast<std::size_t>(x)] != after[row + static_cast<std::size_t>(x)]) {
                right = x;
                break;
            }
    }
    if (top < 0) return {};
    // Both edges are inclusive, hence the + 1: one changed pixel at (5, 7) gives {5, 7, 1, 1}.
    return ScreenRect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace marvo::web
