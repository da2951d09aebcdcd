// The INT 33h mouse driver: reset, read, set position, set x and y ranges.
// In the 320 x 200 mode the driver works in a 640-wide virtual x range.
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
    void host_buttons(std::uint16_t bits) { buttons_ = bits; }  // bit 0 left, 1 right, 2 middle
    std::uint16_t buttons() const { return buttons_; }
    int x640() const { return x_; }
    int y() const { return y_; }

    // INT 33h with the register block: functions 0, 3, 4, 7 and 8.
    // Returns true when the call moved the pointer (function 4), so a host can follow.
    bool call(MouseRegs& r);

private:
    void clamp();
    bool installed_ = true;
    int x_ = 320, y_ = 100;
    int min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 199;
    std::uint16_t buttons_ = 0;
};

}  // namespace marvo
