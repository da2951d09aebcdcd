// The frame buffer marks the rows each way of writing may change, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/frame.h"

namespace {

using marvo::Frame;
using marvo::kScreenHeight;

// The rows marked since the count `since`, as first..last, or -1..-1 when none.
std::pair<int, int> marked(const Frame& f, std::uint64_t since)
{
    // Gives only the outermost marked rows: if rows 3 and 9 were marked, the result would be 3..9,
    // and a gap between them would not show.
    int first = -1, last = -1;
    for (int y = 0; y < kScreenHeight; ++y) {
        if (!f.row_marked_since(y, since)) continue;
        if (first < 0) first = y;
        last = y;
    }
    return {first, last};
}

TEST(Frame, EachWayOfWritingMarksTheRowsItMayChangeAndReadingMarksNone)
{
    struct Case {
        const char* what;
        std::function<void(Frame&)> use;
        std::pair<int, int> rows;
    };
    // A row has 320 bytes: 320 * 7 is the first of row 7, 320 * 8 - 1 its last, and 63999 = 320 *
    // 200 - 1 the last of row 199. Asking for rows 85 to 199 marks all of them although one byte
    // is written, since the frame cannot see which bytes the caller changes.
    const Case cases[] = {
        {"one byte, first of its row", [](Frame& f) { f[320 * 7] = 1; }, {7, 7}},
        {"one byte, last of its row", [](Frame& f) { f[320 * 8 - 1] = 1; }, {7, 7}},
        {"the last byte", [](Frame& f) { f[63999] = 1; }, {199, 199}},
        {"a run of rows", [](Frame& f) { f.rows(85, 199)[0] = 1; }, {85, 199}},
        {"the whole frame", [](Frame& f) { f.all()[0] = 1; }, {0, 199}},
        {"filled", [](Frame& f) { f.fill(0); }, {0, 199}},
        {"read through a const frame", [](Frame& f) { (void)std::as_const(f)[320 * 9]; }, {-1, -1}},
        {"read a row, the bytes, an iterator",
         [](Frame& f) { (void)(f.row(3)[0] + f.bytes()[5] + *f.begin() + f.data()[7]); },
         {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame f;
        f.fill(0);
        // Taken after the fill, which marks every row itself; a count taken earlier would make the
        // reading cases look like writes.
        const std::uint64_t before = f.writes();
        c.use(f);
        EXPECT_EQ(marked(f, before), c.rows);
        // Works in both directions: cases that expect -1 must leave the count unchanged.
        EXPECT_EQ(f.writes() > before, c.rows.first >= 0) << "the count grows with every write";
    }
}

}  // namespace
