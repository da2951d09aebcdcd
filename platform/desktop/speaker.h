// The PC speaker through SDL audio: a square wave at the tone's frequency. The audio
// device is opened on the first tone, so a machine without one runs silently.
#pragma once

#include <SDL2/SDL_audio.h>

#include <atomic>
#include <cstdint>

namespace marvo::desktop {

class Speaker {
public:
    Speaker() = default;
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;
    ~Speaker();

    void sound(unsigned hz);
    void nosound();

    // Fills `count` samples of the square wave at `hz` (0: silence), continuing from `phase`
    // (in 1/rate-second steps of the period, kept between calls so the wave has no seams).
    static void square_wave(std::int16_t* out, int count, unsigned hz, int rate, double& phase);

private:
    static void fill(void* self, Uint8* stream, int len);
    bool open();

    SDL_AudioDeviceID device_ = 0;
    bool tried_ = false;
    int rate_ = 44100;
    double phase_ = 0;  // touched only by the audio thread
    std::atomic<unsigned> hz_{0};
};

}  // namespace marvo::desktop
