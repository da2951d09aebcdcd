// The player's decoding of single frames: every chunk type, the player's own readings
// (absolute colour packets, the byte after a line-delta chunk, lines that go on where the
// last one ended), and broken bytes that must end a frame without leaving its buffers.
#include <gtest/gtest.h>

#include "game/screens/fli_frame.h"
#include "tests/animation/fli_bytes.h"

using namespace marvo;
using namespace fli_bytes;

namespace {

// Decodes the first frame of `f` into `vga`; returns where the next one starts.
std::size_t decode_first(Vga& vga, const Bytes& f, FliFrameTrace* trace = nullptr)
{
    auto next = decode_fli_frame(vga, f, kFliHeaderBytes, trace);
    EXPECT_TRUE(next.has_value());
    return next.value_or(0);
}

int count_of(const Vga& vga, std::uint8_t v)
{
    int n = 0;
    for (auto p : vga.frame) n += p == v;
    return n;
}

}  // namespace

TEST(FliFrame, ColourPacketsLoadFromTheirOwnStartIndex)
{
    // Two packets: the second's first byte is an index, not a skip from the first packet's end;
    // a count of 0 means 256; only the low byte of the packet count is used (0x0102 -> 2).
    Bytes all;
    for (int i = 0; i < 256; ++i) all.insert(all.end(), {std::uint8_t(i % 64), 1, 2});
    Bytes data;
    put16(data, 0x0102);
    data.insert(data.end(), {0, 0});
    data.insert(data.end(), all.begin(), all.end());
    data.insert(data.end(), {10, 2, 63, 0, 0, 64 + 5, 6, 7});
    Vga vga;
    decode_first(vga, file(1, 1, frame({chunk(kFliColor, data)})));
    EXPECT_EQ(vga.colour(9), (Rgb6{9, 1, 2}));
    EXPECT_EQ(vga.colour(10), (Rgb6{63, 0, 0})) << "start index 10 counted from 0, not from 256";
    EXPECT_EQ(vga.colour(11), (Rgb6{5, 6, 7})) << "six bits kept";
    EXPECT_EQ(vga.colour(255), (Rgb6{255 % 64, 1, 2}));
}

TEST(FliFrame, LineDeltaCopiesRepeatsAndSkips)
{
    Bytes data;
    put16(data, 5);  // first line
    put16(data, 3);  // three lines
    // line 5: skip 10, copy 3; skip 2, repeat 4 x 9
    data.insert(data.end(), {2, 10, 3, 1, 2, 3, 2, 0xFC, 9});
    data.push_back(0);  // line 6 unchanged
    // line 7: skip 255 then skip 100 runs on past the line's end into line 8, as on the card
    data.insert(data.end(), {2, 255, 0, 100, 0xFE, 4});
    Vga vga;
    vga.frame.fill(7);
    decode_first(vga, file(1, 1, frame({chunk(kFliLc, data)})));
    EXPECT_EQ(vga.pixel(9, 5), 7);
    EXPECT_EQ(vga.pixel(10, 5), 1);
    EXPECT_EQ(vga.pixel(12, 5), 3);
    EXPECT_EQ(vga.pixel(14, 5), 7);
    EXPECT_EQ(vga.pixel(15, 5), 9);
    EXPECT_EQ(vga.pixel(18, 5), 9);
    EXPECT_EQ(vga.pixel(19, 5), 7);
    EXPECT_EQ(count_of(vga, 9), 4);
    EXPECT_EQ(vga.pixel(355 - 320, 8), 4);
    EXPECT_EQ(vga.pixel(356 - 320, 8), 4);
    EXPECT_EQ(count_of(vga, 7), 64000 - 3 - 4 - 2);
}

TEST(FliFrame, TheByteAfterALineDeltaChunkIsSteppedOver)
{
    Bytes lc;
    put16(lc, 0);
    put16(lc, 1);
    lc.push_back(0);  // five bytes of data: odd
    Bytes colour;
    put16(colour, 1);
    colour.insert(colour.end(), {3, 1, 10, 20, 30});
    {
        // With the padding byte that makes the chunk even the next chunk is read right.
        Bytes padded = chunk(kFliLc, lc);
        padded.push_back(0);
        padded[0] = static_cast<std::uint8_t>(padded.size());
        Vga vga;
        decode_first(vga, file(1, 1, frame({padded, chunk(kFliColor, colour)})));
        EXPECT_EQ(vga.colour(3), (Rgb6{10, 20, 30}));
    }
    {
        // Without it the player reads the next chunk one byte late: its type is not 11.
        Vga vga;
        FliFrameTrace trace;
        decode_first(vga, file(1, 1, frame({chunk(kFliLc, lc), chunk(kFliColor, colour)})), &trace);
        EXPECT_EQ(vga.colour(3), (Rgb6{}));
        ASSERT_EQ(trace.chunks.size(), 2u);
        EXPECT_NE(trace.chunks[1].type, kFliColor);
    }
}

TEST(FliFrame, ByteRunLinesGoOnWhereTheLastOneEnded)
{
    // Line 0 has one run of 100, line 1 a run of 540: the packet counts alone place them.
    Bytes data = {1, 100, 5, 5, 127, 6, 127, 6, 127, 6, 127, 6, 32, 6};
    for (int y = 2; y < 200; ++y) data.insert(data.end(), {1, 0xFF, 8});  // copy one pixel
    Vga vga;
    decode_first(vga, file(1, 1, frame({chunk(kFliBrun, data)})));
    EXPECT_EQ(vga.pixel(99, 0), 5);
    EXPECT_EQ(vga.pixel(100, 0), 6);
    EXPECT_EQ(vga.pixel(319, 1), 6);
    EXPECT_EQ(vga.pixel(0, 2), 8) << "the copy runs follow at 640";
    EXPECT_EQ(count_of(vga, 8), 198);
}

TEST(FliFrame, BlackCopyAndUnknownChunks)
{
    Bytes picture(64000);
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(i * 7);
    Vga vga;
    vga.frame.fill(3);
    decode_first(vga, file(1, 1, frame({chunk(kFliBlack, {})})));
    EXPECT_EQ(count_of(vga, 0), 64000);
    decode_first(vga, file(1, 1, frame({chunk(kFliCopy, picture)})));
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), vga.frame.begin()));

    // A chunk of another type: only its 6-byte header is stepped over, so its data is read
    // as the next chunk. Here that data is a whole chunk of type 13.
    FliFrameTrace trace;
    decode_first(vga, file(1, 1, frame({chunk(18, chunk(kFliBlack, {})), Bytes{}})), &trace);
    EXPECT_EQ(count_of(vga, 0), 64000);
    ASSERT_EQ(trace.chunks.size(), 2u);
    EXPECT_EQ(trace.chunks[0].type, 18);
    EXPECT_EQ(trace.chunks[1].type, kFliBlack);
}

TEST(FliFrame, BrokenChunksEndTheFrameInsideItsBytesAndTheScreen)
{
    struct Case {
        const char* what;
        Bytes f;
        int pixels_of_9;  // what the frame drew before it ended
    };
    Bytes lc_past_screen;  // first line 199, two lines: the second lies below the screen
    put16(lc_past_screen, 199);
    put16(lc_past_screen, 2);
    lc_past_screen.insert(lc_past_screen.end(), {1, 0, 0xF6, 9, 1, 0, 0xF6, 9});
    Bytes lc_far;  // first line 65535
    put16(lc_far, 0xFFFF);
    put16(lc_far, 1);
    lc_far.insert(lc_far.end(), {1, 0, 0xF6, 9});
    Bytes brun_long = brun_fill(9);
    brun_long.insert(brun_long.begin() + 1, {127, 9});  // line 0 holds one more run: past the end
    brun_long[0] = 4;
    Bytes copy_short(1000, 9);
    Bytes colour_cut;
    put16(colour_cut, 1);
    colour_cut.insert(colour_cut.end(), {0, 0, 1, 2});  // 256 colours promised, 2 bytes given
    Bytes then_black = chunk(kFliBlack, {});
    Bytes no_chunks = file(1, 1, frame({}));
    no_chunks[128 + 6] = 200;  // 200 chunks promised, none there

    const Case cases[] = {
        {"a line-delta below the screen", file(1, 1, frame({chunk(kFliLc, lc_past_screen), then_black})), 10},
        {"a line-delta at line 65535", file(1, 1, frame({chunk(kFliLc, lc_far), then_black})), 0},
        {"a byte run past the screen's end", file(1, 1, frame({chunk(kFliBrun, brun_long), then_black})), 64000},
        {"a copy cut by the file's end", file(1, 1, frame({chunk(kFliCopy, copy_short)})), 1000},
        {"a copy cut by the frame's end", file(1, 1, frame({chunk(kFliCopy, copy_short), then_black}, 16 + 6 + 500)),
         500},
        {"a colour packet cut by the file's end", file(1, 1, frame({chunk(kFliColor, colour_cut)})), 0},
        {"a frame size below its header", file(1, 1, frame({then_black}, 3)), 0},
        {"chunks promised but absent", no_chunks, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes& f = c.f;
        Vga vga;
        vga.frame.fill(1);
        FliFrameTrace trace;
        decode_first(vga, f, &trace);
        EXPECT_EQ(count_of(vga, 9), c.pixels_of_9);
        EXPECT_EQ(count_of(vga, 0), 0) << "the chunk after the broken one is not reached";
        ASSERT_FALSE(trace.chunks.empty());
        EXPECT_TRUE(trace.chunks.back().cut);
        EXPECT_LE(trace.chunks.back().end, f.size());
    }
}

TEST(FliFrame, OnlyTheLowSixteenBitsOfTheFrameSizeCount)
{
    Bytes f = file(2, 1, frame({}, 0x10000 + 16));
    Vga vga;
    EXPECT_EQ(decode_fli_frame(vga, f, 128), std::optional<std::size_t>(128 + 16));
    EXPECT_EQ(decode_fli_frame(vga, f, 128 + 16), std::nullopt) << "no header past the file's end";
    EXPECT_EQ(decode_fli_frame(vga, f, 1u << 20), std::nullopt);
}
