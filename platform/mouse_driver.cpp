/*
 * Keeps the pointer and buttons as the host reports them and answers the program's register calls
 * from that state. Host presses collect in unseen_, move to held_ at the next function 3 reading,
 * and leave it when their time is up.
 */
#include "platform/mouse_driver.h"

#include <algorithm>

namespace marvo {

void MouseDriver::clamp()
{
    // std::clamp needs a low bound no greater than the high one; a range that is upside down pins
    // the pointer to its minimum.
    x_ = std::clamp(x_, min_x_, std::max(min_x_, max_x_));
    y_ = std::clamp(y_, min_y_, std::max(min_y_, max_y_));
}

void MouseDriver::host_move_to_pixel(int x, int y)
{
    x_ = x * 2;
    y_ = y;
    clamp();
}

void MouseDriver::host_buttons(std::uint16_t bits)
{
    // Only buttons that were up before count as new presses, so repeated reports of a held button
    // add nothing.
    unseen_ = static_cast<std::uint16_t>(unseen_ | (bits & ~buttons_));
    buttons_ = bits;
}

bool MouseDriver::call(MouseRegs& r, std::uint64_t now_us)
{
    if (!installed_) {
        // No driver behind the vector: the registers come back as they went in, so reset sees AX = 0.
        return false;
    }
    switch (r.ax) {
    case 0:  // reset: centre, full ranges, no buttons
        min_x_ = 0;
        max_x_ = 639;
        min_y_ = 0;
        max_y_ = 199;
        x_ = 320;
        y_ = 100;
        unseen_ = held_ = 0;
        r.ax = 0xFFFF;
        r.bx = 2;
        return false;
    case 3:
        if (unseen_ != 0) {
            held_ = static_cast<std::uint16_t>(held_ | unseen_);
            held_until_us_ = now_us + kPressShownUs;
            unseen_ = 0;
        }
        // A press first read at 1000 stays in held_ until 51000; from then on only buttons_ can
        // report it as down.
        if (now_us >= held_until_us_) held_ = 0;
        r.bx = static_cast<std::uint16_t>(buttons_ | held_);
        r.cx = static_cast<std::uint16_t>(x_);
        r.dx = static_cast<std::uint16_t>(y_);
        return false;
    case 4:
        x_ = static_cast<std::int16_t>(r.cx);
        y_ = static_cast<std::int16_t>(r.dx);
        clamp();
        return true;
    case 7:
        min_x_ = static_cast<std::int16_t>(std::min(r.cx, r.dx));
        max_x_ = static_cast<std::int16_t>(std::max(r.cx, r.dx));
        clamp();
        return false;
    case 8:
        min_y_ = static_cast<std::int16_t>(std::min(r.cx, r.dx));
        max_y_ = static_cast<std::int16_t>(std::max(r.cx, r.dx));
        clamp();
        return false;
    default: return false;
    }
}

}  // namespace marvo
