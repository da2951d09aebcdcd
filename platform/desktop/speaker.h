// The PC speaker through SDL audio: a square wave at the tone's frequency. The audio
// device is opened on the first tone, so a machine without one runs silently, and
// closed again after a few quiet seconds, so a silent game costs no audio thread.
#pragma once

#include <SDL2/SDL_audio.h>

#include <atomic>
#include <cstdint>

namespace marvo::desktop {

class Speaker {
public:
    // Quiet this long, the device is closed; the next tone opens it again.
    static constexpr std::uint64_t kCloseAfterUs = 3'000'000;

    Speaker() = default;
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;
    ~Speaker();

    void sound(unsigned hz);
    void nosound(std::uint64_t now_us);
    // Closes the device when it has been quiet for kCloseAfterUs.
    void close_if_quiet(std::uint64_t now_us);
    // When close_if_quiet will close the device; never (all bits set) when it is closed or sounding.
    std::uint64_t close_due_us() const;

    // Fills `count` samples of the square wave at `hz` (0: silence), continuing from `phase`
    // (the fraction of a period done, kept between calls so the wave has no seams).
    static void square_wave(std::int16_t* out, int count, unsigned hz, int rate, double& phase);

private:
    static void fill(void* self, Uint8* stream, int len);
    bool open();
    void close();

    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;  // the SDL audio subsystem is started
    bool available_ = true;   // false once the host showed it has no audio
    std::uint64_t quiet_since_us_ = 0;
    int rate_ = 44100;
    double phase_ = 0;  // touched only by the audio thread
    std::atomic<unsigned> hz_{0};
};

}  // namespace marvo::desktop
