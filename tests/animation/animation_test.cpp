// Playback of a slot on the headless machine: the pacing by the retrace, the key that
// stops it, the loop, the magic test and files larger than 64 KB.
#include <gtest/gtest.h>

#include "game/game.h"
#include "game/screens/animation.h"
#include "game/screens/fli_frame.h"
#include "platform/headless/headless_pc.h"
#include "tests/animation/fli_bytes.h"

using namespace marvo;
using namespace fli_bytes;

namespace {

// Retrace periods the virtual clock has moved.
double retraces(HeadlessPc& pc) { return static_cast<double>(pc.clock_us()) / kRetracePeriodUs; }

// A line-delta chunk that sets pixel (x, 0).
Bytes dot(std::uint8_t x, std::uint8_t colour)
{
    Bytes d;
    put16(d, 0);
    put16(d, 1);
    d.insert(d.end(), {1, x, 1, colour, 0});
    return chunk(kFliLc, d);
}

Bytes colour_of(std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    Bytes d;
    put16(d, 1);
    d.insert(d.end(), {index, 1, r, g, b});
    return chunk(kFliColor, d);
}

// `frames` frames, frame f setting pixel (f, 0) to f + 1, so the screen tells how far it got.
Bytes counting(unsigned frames, unsigned speed)
{
    Bytes body;
    for (unsigned f = 0; f < frames; ++f) {
        Bytes fr = frame({dot(static_cast<std::uint8_t>(f), static_cast<std::uint8_t>(f + 1))});
        body.insert(body.end(), fr.begin(), fr.end());
    }
    return file(frames, speed, body);
}

int frames_shown(const Vga& vga)
{
    int n = 0;
    while (n < 256 && vga.pixel(n, 0) == n + 1) ++n;
    return n;
}

void play(Game& game, const Bytes& image, std::uint8_t loop = 0)
{
    clear_animation_slots(game);
    put_animation(game, 7, image);
    play_animation(game, loop, 7);
    clear_animation_slots(game);
}

}  // namespace

TEST(Animation, EachFrameWaitsSpeedRetracesWithOrWithoutChunks)
{
    struct Case {
        unsigned frames, speed, expect_frames, expect_retraces;
    };
    for (const Case& c : {Case{5, 4, 5, 20}, Case{3, 1, 3, 3}, Case{0, 0, 1, 1}, Case{2, 70, 2, 140}}) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames at speed " << c.speed);
        HeadlessPc pc;
        Game game(pc);
        Bytes f = counting(std::max(c.frames, 1u), c.speed);
        f[6] = static_cast<std::uint8_t>(c.frames);
        play(game, f);
        EXPECT_EQ(frames_shown(pc.vga), static_cast<int>(c.expect_frames));
        // The first wait may take one period more: it starts between two retraces.
        EXPECT_GE(retraces(pc), c.expect_retraces - 0.01);
        EXPECT_LE(retraces(pc), c.expect_retraces + 1.01);
    }
}

TEST(Animation, AFrameWithoutChunksKeepsThePictureForOneFrameTime)
{
    HeadlessPc pc;
    Game game(pc);
    Bytes body = cat({frame({dot(0, 1)}), frame({}), frame({dot(1, 2)})});
    play(game, file(3, 5, body));
    EXPECT_EQ(frames_shown(pc.vga), 2);
    EXPECT_GE(retraces(pc), 15 - 0.01);
    EXPECT_LE(retraces(pc), 16 + 0.01);
}

TEST(Animation, WithoutTheMagicNothingIsPlayed)
{
    for (unsigned magic : {0xAF12u, 0x11AFu, 0u}) {
        Bytes f = counting(3, 1);
        f[4] = static_cast<std::uint8_t>(magic);
        f[5] = static_cast<std::uint8_t>(magic >> 8);
        HeadlessPc pc2;
        Game game2(pc2);
        play(game2, f, 1);
        EXPECT_EQ(pc2.clock_us(), 0u);
        EXPECT_EQ(frames_shown(pc2.vga), 0);
    }
    HeadlessPc pc;
    Game game(pc);
    for (std::size_t size : {0u, 5u, 100u, 128u, 140u}) {
        Bytes f = counting(3, 1);
        f.resize(size);
        play(game, f, 1);
        EXPECT_EQ(pc.clock_us(), 0u) << size << " bytes: no frame to wait for";
    }
    play_animation(game, 0, 0);
    play_animation(game, 0, 21);
    play_animation(game, 0, 1);  // an empty slot
    EXPECT_EQ(pc.clock_us(), 0u);
}

TEST(Animation, AKeyPressStopsItAfterTheFrameOnScreenAndStaysInTheBuffer)
{
    HeadlessPc pc;
    pc.set_events(parse_event_list("wait 300\nkey Space\n"));
    Game game(pc);
    play(game, counting(100, 1));
    const int shown = frames_shown(pc.vga);
    EXPECT_GT(shown, 15);
    EXPECT_LT(shown, 100);
    EXPECT_NEAR(retraces(pc), shown, 1.01) << "nothing after the frame that saw the key";
    EXPECT_EQ(pc.port_60() & 0x80, 0);
    ASSERT_TRUE(pc.key_waiting());
    EXPECT_EQ(pc.read_key(), ' ');
}

TEST(Animation, ALoopStartsAgainWithTheFirstFramesPaletteUntilAKey)
{
    // Frame 1 paints the screen 5 and makes 5 red; frame 2 marks pixel (0, 0) and makes 5 blue.
    Bytes body = cat(
        {frame({colour_of(5, 63, 0, 0), chunk(kFliBrun, brun_fill(5))}), frame({colour_of(5, 0, 0, 63), dot(0, 6)})});
    {
        HeadlessPc pc;
        Game game(pc);
        play(game, file(2, 1, body));
        EXPECT_EQ(pc.vga.colour(5), (Rgb6{0, 0, 63}));
        EXPECT_LT(retraces(pc), 3.01) << "played once";
    }
    HeadlessPc pc;
    pc.set_events(parse_event_list("wait 200\nkey Esc\n"));
    Game game(pc);
    play(game, file(2, 1, body), 1);
    EXPECT_GT(retraces(pc), 10);
    EXPECT_LT(retraces(pc), 20);
    // The key came while a first frame was on screen: its palette is back.
    EXPECT_EQ(pc.vga.pixel(0, 0), 5);
    EXPECT_EQ(pc.vga.colour(5), (Rgb6{63, 0, 0}));
}

TEST(Animation, AFileLargerThan64KBIsWalkedFrameByFrame)
{
    // Three whole pictures of 64,022 bytes a frame: 192 KB of animation.
    Bytes body;
    for (std::uint8_t f = 0; f < 3; ++f) {
        Bytes picture(64000);
        for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(i / 320 + f * 50);
        Bytes fr = frame({chunk(kFliCopy, picture)});
        body.insert(body.end(), fr.begin(), fr.end());
    }
    HeadlessPc pc;
    Game game(pc);
    play(game, file(3, 2, body));
    for (int y : {0, 99, 199}) EXPECT_EQ(pc.vga.pixel(17, y), static_cast<std::uint8_t>(y + 100));
    EXPECT_NEAR(retraces(pc), 6, 1.01);
}

TEST(Animation, AFileThatEndsEarlyEndsThePlaybackEvenInALoop)
{
    HeadlessPc pc;
    Game game(pc);
    Bytes f = counting(4, 3);
    f[6] = 40;  // forty frames promised, four there
    play(game, f, 1);
    EXPECT_EQ(frames_shown(pc.vga), 4);
    EXPECT_NEAR(retraces(pc), 12, 1.01);
}
