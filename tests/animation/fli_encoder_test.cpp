// Our FLI writer: whatever the frames, the game's player and a decoder that follows the
// format both give them back exactly, and each frame gets the kind of chunk it needs.
#include <gtest/gtest.h>

#include "game/screens/fli_frame.h"
#include "tools/fli/fli_format.h"

using namespace marvo;

namespace {

// Columns 20 pixels wide in bands of 25 lines, values 0 to 22: long runs that suit BRUN. The
// palette stays within the six bits a colour component has.
fli::Picture gradient()
{
    fli::Picture p;
    for (std::size_t i = 0; i < fli::kPixels; ++i)
        p.pixels[i] = static_cast<std::uint8_t>((i % 320) / 20 + (i / 320) / 25);
    for (std::size_t i = 0; i < 768; ++i) p.palette[i] = static_cast<std::uint8_t>(i * 7 % 64);
    return p;
}

// Each step changes a copy of the frame before it, so the steps add up and their order matters:
// `chunks` holds only for the difference from that one frame.
struct Step {
    const char* what;
    void (*change)(fli::Picture&);
    const char* chunks;  // the chunk types of the frame, as info names them
};

const Step kSteps[] = {
    {"one pixel far right: a skip beyond 255", [](fli::Picture& p) { p.pixels[300] = 200; }, "LC"},
    {"every other pixel of a line: 160 packets",
     [](fli::Picture& p) {
         // The exclusive or changes a pixel whatever it held, so all 160 really differ from the
         // frame before.
         for (int x = 0; x < 320; x += 2) p.pixels[50 * 320 + x] ^= 0x55;
     },
     "LC"},
    {"a run of 300 equal pixels and the last line",
     [](fli::Picture& p) {
         for (int x = 10; x < 310; ++x) p.pixels[120 * 320 + x] = 9;
         p.pixels[63999] = 1;
     },
     "LC"},
    {"nothing", [](fli::Picture&) {}, ""},
    {"the first and the last colour", [](fli::Picture& p) { p.palette[0] = 63, p.palette[767] = 0; }, "COLOR"},
    {"noise everywhere",
     [](fli::Picture& p) {
         // The seed is fixed, so each run of the test gets the same noise.
         std::uint32_t s = 1;
         for (auto& v : p.pixels) v = static_cast<std::uint8_t>((s = s * 1664525u + 1013904223u) >> 24);
     },
     "COPY"},
    {"a calm picture again", [](fli::Picture& p) { p = gradient(); }, "COLOR BRUN"},
    {"every pixel changed by a little, in runs",
     [](fli::Picture& p) {
         // No pixel keeps its value, but equal neighbours stay equal: the runs of 20 survive and
         // BRUN still fits.
         for (auto& v : p.pixels) v = static_cast<std::uint8_t>(v + 1);
     },
     "BRUN"},
};

}  // namespace

TEST(FliEncoder, BothDecodersGiveTheFramesBackWithTheChunksEachNeeds)
{
    std::vector<fli::Picture> frames{gradient()};
    for (const Step& s : kSteps) {
        frames.push_back(frames.back());
        s.change(frames.back());
    }
    const fli::Bytes file = fli::encode(frames, 2);
    fli::Layout layout;
    std::string error;
    ASSERT_TRUE(fli::read_layout(file, layout, error)) << error;
    EXPECT_TRUE(layout.notes.empty());
    ASSERT_EQ(layout.frames.size(), frames.size() + 1) << "and the ring frame";

    fli::StandardDecoder standard;
    Vga vga;
    std::size_t at = kFliHeaderBytes;
    // Eight steps make nine frames, and index 9 is the ring frame, which leads from the last
    // picture back to the first: 9 % 9 = 0. Both decoders keep their picture between rounds,
    // because a delta frame makes sense only on top of the one before.
    for (std::size_t f = 0; f <= frames.size(); ++f) {
        const fli::Picture& want = frames[f % frames.size()];
        SCOPED_TRACE(f == 0 ? "frame 1" : f == frames.size() ? "the ring frame" : kSteps[f - 1].what);
        const fli::Frame& fr = layout.frames[f];
        std::string kinds;
        for (const auto& c : fr.chunks) kinds += (kinds.empty() ? "" : " ") + fli::chunk_name(c.type);
        if (f < frames.size()) {
            EXPECT_EQ(kinds, f == 0 ? "COLOR BRUN" : kSteps[f - 1].chunks);
        }
        // The player takes only the low 16 bits of a frame's size. A whole COPY frame is 16 + 6 +
        // 64000 = 64022 bytes and fits.
        EXPECT_LT(fr.size, 0x10000u);

        std::vector<std::string> notes = fr.notes;
        standard.decode(file, fr, notes);
        EXPECT_TRUE(notes.empty()) << notes.front();
        EXPECT_TRUE(standard.picture() == want);

        FliFrameTrace trace;
        // `at` carries the player's own position from frame to frame, so a wrong step in one frame
        // also shows in those after it.
        at = decode_fli_frame(vga, file, at, &trace).value_or(0);
        ASSERT_EQ(trace.chunks.size(), fr.chunks.size());
        for (std::size_t c = 0; c < fr.chunks.size(); ++c) {
            EXPECT_EQ(trace.chunks[c].at, fr.chunks[c].at);
            EXPECT_EQ(trace.chunks[c].end, fr.chunks[c].at + fr.chunks[c].size)
                << "the player ends where the chunk ends";
        }
        EXPECT_TRUE(std::equal(want.pixels.begin(), want.pixels.end(), vga.frame.begin()));
        for (int i = 0; i < 256; ++i)
            EXPECT_EQ(vga.colour(static_cast<std::uint8_t>(i)),
                      (Rgb6{want.palette[3 * i], want.palette[3 * i + 1], want.palette[3 * i + 2]}));
    }
}
