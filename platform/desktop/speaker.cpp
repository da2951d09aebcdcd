#include "platform/desktop/speaker.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <cmath>

namespace marvo::desktop {

namespace {
// Quiet enough not to startle: the speaker of a PC was no hi-fi either.
constexpr std::int16_t kAmplitude = 4000;

// The system's sound library writes its complaints straight to the error stream (a dozen
// "ALSA lib ... cannot find card '0'" lines on a machine without a sound card) while SDL
// looks for a device. The game runs silently then, and the player's terminal stays clean:
// the error stream goes to /dev/null while the device is sought.
class QuietErrorStream {
public:
    QuietErrorStream()
    {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietErrorStream()
    {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietErrorStream(const QuietErrorStream&) = delete;
    QuietErrorStream& operator=(const QuietErrorStream&) = delete;

private:
    int saved_ = -1;
};
}  // namespace

Speaker::~Speaker()
{
    close();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Speaker::open()
{
    if (device_ != 0) return true;
    if (!available_) return false;
    QuietErrorStream quiet;
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            available_ = false;
            return false;
        }
        subsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &Speaker::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        available_ = false;
        return false;
    }
    rate_ = have.freq;
    phase_ = 0;
    return true;
}

void Speaker::close()
{
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void Speaker::sound(unsigned hz)
{
    if (!open()) return;
    hz_.store(hz);
    SDL_PauseAudioDevice(device_, 0);
}

void Speaker::nosound(std::uint64_t now_us)
{
    if (device_ == 0) return;
    hz_.store(0);
    SDL_PauseAudioDevice(device_, 1);
    quiet_since_us_ = now_us;
}

void Speaker::close_if_quiet(std::uint64_t now_us)
{
    if (device_ != 0 && hz_.load() == 0 && now_us - quiet_since_us_ >= kCloseAfterUs) close();
}

std::uint64_t Speaker::close_due_us() const
{
    if (device_ == 0 || hz_.load() != 0) return ~0ull;
    return quiet_since_us_ + kCloseAfterUs;
}

void Speaker::square_wave(std::int16_t* out, int count, unsigned hz, int rate, double& phase)
{
    if (hz == 0 || rate <= 0) {
        for (int i = 0; i < count; ++i) out[i] = 0;
        return;
    }
    const double step = static_cast<double>(hz) / rate;  // periods per sample
    for (int i = 0; i < count; ++i) {
        out[i] = phase < 0.5 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
        phase += step;
        if (phase >= 1.0) phase -= std::floor(phase);
    }
}

void Speaker::fill(void* self, Uint8* stream, int len)
{
    auto* s = static_cast<Speaker*>(self);
    square_wave(reinterpret_cast<std::int16_t*>(stream), len / 2, s->hz_.load(), s->rate_, s->phase_);
}

}  // namespace marvo::desktop
