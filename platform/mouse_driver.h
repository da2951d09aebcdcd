// The INT 33h mouse driver: reset, read, set position, set x and y ranges.
// In the 320 x 200 mode the driver works in a 640-wide virtual x range.
//
// A press is never lost between two readings: a button pressed on the host reads as down
// until a reading has shown it and `kPressShownUs` more have passed, however soon the host
// lets it go. A tap on a touchpad or a click sent by a remote desktop arrives as a press
// and a release in the same moment; the game reads the buttons in several places of one
// pass of its loops (the pointer, then the sample), and each of them sees the press.
#pragma once

#include <cstdint>

#include "platform/pc.h"

namespace marvo {

class MouseDriver {
public:
    // Host side.
    void set_installed(bool installed) { installed_ = installed; }
    bool installed() const { return installed_; }
    // The host pointer at a screen pixel (0..319, 0..199); kept inside the driver's ranges.
    void host_move_to_pixel(int x, int y);
    void host_buttons(std::uint16_t bits);  // bit 0 left, 1 right, 2 middle
    std::uint16_t buttons() const { return buttons_; }
    // A press the host has let go may still read as down: the readings need the clock.
    bool holds_a_press() const { return unseen_ != 0 || held_ != 0; }
    // Whether a press already shown is still to be let go for the program after `now_us`:
    // that let-go comes with the clock, with nothing from the host.
    bool lets_go_after(std::uint64_t now_us) const { return held_ != 0 && held_until_us_ > now_us; }

    // How long a press stays down for the program after a reading first showed it.
    static constexpr std::uint64_t kPressShownUs = 50'000;
    int x640() const { return x_; }
    int y() const { return y_; }

    // INT 33h with the register block: functions 0, 3, 4, 7 and 8.
    // Returns true when the call moved the pointer (function 4), so a host can follow.
    // `now_us`, the machine's clock, times how long a quick press stays down.
    bool call(MouseRegs& r, std::uint64_t now_us = 0);

private:
    void clamp();
    bool installed_ = true;
    int x_ = 320, y_ = 100;
    int min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 199;
    std::uint16_t buttons_ = 0;  // what the host holds down now
    std::uint16_t unseen_ = 0;   // pressed on the host and not yet shown by a reading
    std::uint16_t held_ = 0;     // shown, let go on the host, still down until held_until_us_
    std::uint64_t held_until_us_ = 0;
};

}  // namespace marvo
