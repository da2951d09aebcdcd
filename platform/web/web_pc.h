// The web machine: the emulated PC in a browser page. The screen goes to the page's canvas,
// keys and the mouse come from the page's events, the speaker is a square wave through Web
// Audio, console text is shown in the page, and time is the browser's.
//
// The program's loop stays as it is: a wait (a delay, the retrace bit, a poll that found
// nothing) hands the thread back to the browser until the time is up or the page has an
// event (Asyncify unwinds the program's stack and winds it back). The machine never spins:
// while the program waits on input alone and the screen shown is the screen drawn, it sleeps
// until the next event, with no timer at all.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/machine.h"

namespace marvo {

class WebPc : public Machine {
public:
    WebPc();

    void delay(unsigned ms) override;
    std::uint64_t clock_us() override;
    std::uint32_t clock_seed() override;
    void sound(unsigned hz) override;
    void nosound() override;
    void console_write(std::string_view text) override;

    // Shows the screen now if it changed since it was last shown (the program's end does).
    void present_now();

protected:
    void pump_events() override;
    void wait_events(std::uint64_t until_us) override;
    void wait_host_events() override;

private:
    std::uint64_t now_us() const;
    void take_event(const std::array<int, 4>& e, std::string_view code, std::string_view key);
    // True when the frame or the colour registers differ from what the canvas shows.
    bool stale() const;
    void present();
    // Shows a changed screen unless one was shown in this retrace period already; false when
    // a changed screen is still to be shown (at the next retrace).
    bool present_if_due();

    double start_ms_ = 0;
    std::array<std::uint8_t, 64000> shown_frame_{};
    std::array<Rgb6, 256> shown_dac_{};
    bool shown_any_ = false;
    std::uint64_t presented_period_ = ~0ull;
    std::array<std::uint8_t, 64000 * 4> rgba_{};
    static constexpr std::uint64_t kUntilHostEvent = ~0ull;
};

}  // namespace marvo
