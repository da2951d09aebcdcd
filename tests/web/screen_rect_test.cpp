// The rectangle round the changed pixels, which is all the page redraws of a frame.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/web/screen_rect.h"

namespace marvo::web {
namespace {

TEST(ScreenRect, HoldsEveryChangedPixelAndNoMore)
{
    struct Case {
        std::vector<std::pair<int, int>> changed;
        ScreenRect rect;
    } cases[] = {
        {{}, {0, 0, 0, 0}},
        {{{0, 0}}, {0, 0, 1, 1}},
        {{{319, 199}}, {319, 199, 1, 1}},
        {{{160, 100}}, {160, 100, 1, 1}},
        {{{10, 20}, {30, 5}}, {10, 5, 21, 16}},
        {{{300, 7}, {2, 7}}, {2, 7, 299, 1}},
        {{{154, 100}, {166, 100}, {160, 94}, {160, 106}}, {154, 94, 13, 13}},  // the pointer's cross
        {{{0, 0}, {319, 199}}, {0, 0, 320, 200}},
    };
    for (const auto& c : cases) {
        std::array<std::uint8_t, kFrameBytes> before{}, after{};
        for (auto [x, y] : c.changed) after[static_cast<std::size_t>(y * kScreenWidth + x)] = 7;
        EXPECT_EQ(changed_rect(before, after), c.rect) << c.changed.size() << " pixels";
    }
}

}  // namespace
}  // namespace marvo::web
