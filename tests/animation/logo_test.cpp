// The logo animation the program carries: its shape, ffmpeg's decode of it frame by frame
// against the game's player, its length on the headless clock, and its last picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/data/animation.h"
#include "game/game.h"
#include "game/screens/animation.h"
#include "game/screens/fli_frame.h"
#include "platform/headless/headless_pc.h"
#include "platform/screenshot.h"
#include "tests/support/golden.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tools/fli/fli_format.h"

using namespace marvo;

namespace {

namespace fs = std::filesystem;

// A view of the animation's bytes that the tests share and do not change. Each offset they pass to
// the decoder or to fli_word counts from its start, where the FLI header lies.
const std::span<const std::uint8_t> kLogo = assets::logo_animation();

// Compares the screen with tests/animation/golden/NAME (the rules of tests/support/golden.h).
::testing::AssertionResult matches_golden(const Vga& vga, const std::string& name)
{
    return test_support::matches_golden_screen(vga, fs::path(MARVO_ANIMATION_TESTS) / "golden" / name,
                                               fs::path(MARVO_ANIMATION_OUT) / "actual");
}

}  // namespace

TEST(Logo, IsA320By200FliOf181FramesAtSpeed4EachAColourAndByteRunThenLineDeltasOrNothing)
{
    fli::Layout layout;
    std::string error;
    ASSERT_TRUE(fli::read_layout(kLogo, layout, error)) << error;
    const fli::Header& h = layout.header;
    EXPECT_EQ(h.magic, 0xAF11);
    EXPECT_EQ(h.width, 320);
    EXPECT_EQ(h.height, 200);
    EXPECT_EQ(h.depth, 8);
    EXPECT_EQ(h.frames, 181);
    EXPECT_EQ(h.speed, 4);
    EXPECT_TRUE(layout.notes.empty());
    // The header's count of 181 leaves out the ring frame, so the layout holds one more entry.
    // This has to stop the test on failure, because the loop below indexes the first 181 entries
    // without checking.
    ASSERT_EQ(layout.frames.size(), 182u) << "181 frames and the ring frame";
    int deltas = 0;
    for (int f = 0; f < 181; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        const fli::Frame& fr = layout.frames[static_cast<std::size_t>(f)];
        EXPECT_LT(fr.size, 0x10000u);
        EXPECT_TRUE(fr.notes.empty());
        if (f == 0) {
            ASSERT_EQ(fr.chunks.size(), 2u);
            EXPECT_EQ(fr.chunks[0].type, fli::kColor);
            // The sum is a 6-byte chunk header, a 2-byte packet count, one skip byte and one count
            // byte, then 256 colours of 3 bytes: 778 in all. The next check reads the packet
            // count, the first word after the chunk header.
            EXPECT_EQ(fr.chunks[0].size, 6u + 2 + 2 + 768) << "one packet of all 256 colours";
            EXPECT_EQ(fli_word(kLogo, fr.chunks[0].at + 6), 1);
            EXPECT_EQ(fr.chunks[1].type, fli::kBrun);
        } else {
            // A later frame with no chunk leaves the picture as it was, so adding up the chunk
            // counts gives the number of frames that change something.
            ASSERT_LE(fr.chunks.size(), 1u);
            if (!fr.chunks.empty()) {
                EXPECT_EQ(fr.chunks[0].type, fli::kLc);
            }
            deltas += static_cast<int>(fr.chunks.size());
        }
    }
    // Of the 180 frames after the first, 41 to 159 may carry a delta, so at least 21 leave the
    // picture still.
    EXPECT_GT(deltas, 40) << "drawn stroke by stroke";
    EXPECT_LT(deltas, 160) << "with a moment of stillness";
}

TEST(Logo, EveryFrameThePlayerDecodesEqualsFfmpegs)
{
    if (!test_support::have_program("ffmpeg"))
        GTEST_SKIP() << "ffmpeg is not installed (scripts/install-deps.sh --test)";
    test_support::TempDir tmp;
    tmp.write("logo.fli", std::string(kLogo.begin(), kLogo.end()));
    // With -vsync 0 ffmpeg neither repeats nor drops frames, which keeps frame f of its output
    // level with frame f of the file. The names are relative because the command runs in the
    // temporary folder.
    auto r = test_support::run_with_input(
        "ffmpeg -nostdin -v error -i logo.fli -vsync 0 -f rawvideo -pix_fmt pal8 -y logo.raw", "", tmp.path.string());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string raw = tmp.read("logo.raw");
    // A pal8 picture is written as 320 x 200 = 64000 index bytes followed by a palette of 256 x 4
    // = 1024 bytes, 65024 together.
    ASSERT_EQ(raw.size(), 182u * 65024) << "181 frames and the ring frame";
    Vga vga;
    std::size_t at = kFliHeaderBytes;
    for (std::size_t f = 0; f < 181; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        // The decoder returns the offset of the next frame and draws the deltas over the picture
        // already in vga, so the frames have to be taken in order on one Vga.
        at = decode_fli_frame(vga, kLogo, at).value_or(0);
        const char* ref = raw.data() + f * 65024;
        ASSERT_TRUE(std::equal(vga.frame.begin(), vga.frame.end(), reinterpret_cast<const std::uint8_t*>(ref)));
        for (int i = 0; i < 256; ++i) {
            const Rgb6 c = vga.colour(static_cast<std::uint8_t>(i));
            // Entry i of ffmpeg's palette starts at 64000 + 4 * i, colour 1 at 64004 for example,
            // and is stored blue, green, red, alpha. The player's six-bit components are widened
            // to eight bits before they are compared; alpha is left out.
            const auto* bgra = reinterpret_cast<const std::uint8_t*>(ref + 64000 + 4 * i);
            ASSERT_EQ(six_to_eight(c.r), bgra[2]) << "colour " << i;
            ASSERT_EQ(six_to_eight(c.g), bgra[1]) << "colour " << i;
            ASSERT_EQ(six_to_eight(c.b), bgra[0]) << "colour " << i;
        }
    }
}

namespace {

// Pixels of the screen that the monitor shows in a colour other than black.
int lit_pixels(const Vga& vga)
{
    int n = 0;
    // The test is on the colour behind the index, not on the index: a pixel with a nonzero index
    // still counts as dark while its palette entry is black.
    for (std::uint8_t p : vga.frame) n += vga.colour(p) != Rgb6{};
    return n;
}

}  // namespace

// The window opens black when graphics start; the logo's first pictures already show the
// night sky, so the player sees something a frame after the dissolve.
TEST(Logo, ItsFirstFramesAreNotAllBlack)
{
    Vga vga;
    std::size_t at = kFliHeaderBytes;
    // Starting from 0 makes the first frame show at least one lit pixel and the second more than
    // the first.
    int lit_before = 0;
    for (int f = 1; f <= 2; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const auto next = decode_fli_frame(vga, kLogo, at);
        ASSERT_TRUE(next.has_value());
        at = *next;
        const int lit = lit_pixels(vga);
        EXPECT_GT(lit, lit_before) << "a star more than the frame before";
        lit_before = lit;
    }
}

TEST(Logo, PlaysFor181TimesFourRetracesAndRestsOnItsLastPicture)
{
    HeadlessPc pc;
    Game game(pc);
    play_logo_animation(game);
    // 181 frames of 4 retraces make 724, so the accepted range is 723.99 to 725.01. The extra
    // hundredth leaves room for rounding at both ends.
    const double retraces = static_cast<double>(pc.clock_us()) / kRetracePeriodUs;
    EXPECT_GE(retraces, 181 * 4 - 0.01);
    EXPECT_LE(retraces, 181 * 4 + 1.01) << "the first wait may start between two retraces";
    for (const auto& slot : game.animation.slot) EXPECT_TRUE(slot.empty()) << "the slot table is cleared afterwards";
    EXPECT_FALSE(pc.key_waiting());
    EXPECT_TRUE(matches_golden(pc.vga, "logo-last-frame.png"));
}
