/*
 * Checks what a Speaker leaves on the error stream and the samples its square wave is made of. The
 * first test swaps the process's error stream for a file while a real Speaker lives, so the steps
 * that redirect and restore it must keep their order. The wave tests need no sound device: they
 * call the static square_wave with their own buffer and a phase that carries the position in the
 * wave from one call to the next.
 */
#include "platform/desktop/speaker.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "tests/support/temp_dir.h"

namespace marvo::desktop {
namespace {

// Whether or not the machine has a sound card, a tone writes nothing on the error stream:
// the sound library's complaints about a missing card would land on the player's terminal.
TEST(Speaker, LooksForASoundDeviceWithoutANoiseOnTheErrorStream)
{
    test_support::TempDir dir;
    const auto file = dir.path / "stderr.txt";
    // Text already buffered has to leave before the descriptor is swapped, or it would land in the
    // file and count as noise.
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int into = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(into, 0);
    ::dup2(into, STDERR_FILENO);
    ::close(into);
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // A copy, because the setenv below may invalidate the string getenv returned.
    const std::string was = before ? before : "";
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);  // the library that complains
    {
        // The inner block destroys the Speaker while the error stream still goes to the file, so
        // noise made on closing is caught too.
        Speaker speaker;
        speaker.sound(440);
        speaker.nosound(0);
    }
    if (before)
        ::setenv("SDL_AUDIODRIVER", was.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::ifstream in(file);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "");
}

TEST(SquareWave, HalfHighHalfLowAtTheTonesPeriod)
{
    std::vector<std::int16_t> s(200);
    double phase = 0;
    Speaker::square_wave(s.data(), 200, 441, 44100, phase);  // a period of 100 samples
    for (int i = 0; i < 200; ++i) {
        if (i % 100 < 50)
            EXPECT_GT(s[i], 0) << i;
        else
            EXPECT_LT(s[i], 0) << i;
    }
    EXPECT_EQ(s[0], -s[50]);
}

TEST(SquareWave, CarriesOnAcrossBuffersWithoutASeam)
{
    std::vector<std::int16_t> whole(1000), parts(1000);
    double p1 = 0, p2 = 0;
    // A period is 48000 / 523 = 91.8 samples, so the cut at 333 falls inside the fourth period;
    // only the phase kept in p2 lets the second call continue there.
    Speaker::square_wave(whole.data(), 1000, 523, 48000, p1);
    Speaker::square_wave(parts.data(), 333, 523, 48000, p2);
    Speaker::square_wave(parts.data() + 333, 667, 523, 48000, p2);
    EXPECT_EQ(whole, parts);
}

TEST(SquareWave, NoToneIsSilence)
{
    // Filled with 123 so that silence has to be written, not merely left in place.
    std::vector<std::int16_t> s(64, 123);
    double phase = 0.3;
    Speaker::square_wave(s.data(), 64, 0, 44100, phase);
    EXPECT_EQ(s, std::vector<std::int16_t>(64, 0));
}

}  // namespace
}  // namespace marvo::desktop
