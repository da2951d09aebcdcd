/*
 * Direct and port writes both end in `set_register`, which alone counts palette changes.
 */
#include "platform/vga.h"

namespace marvo {

void Vga::set_register(std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    Rgb6 c{static_cast<std::uint8_t>(r & 63), static_cast<std::uint8_t>(g & 63), static_cast<std::uint8_t>(b & 63)};
    // Masked values are compared, so writing 64 over 0 changes nothing.
    if (!(dac_[index] == c)) {
        dac_[index] = c;
        ++palette_generation_;
    }
}

void Vga::out_3c8(std::uint8_t index)
{
    write_index_ = index;
    // Drops a half-sent triple, so red comes next.
    component_ = 0;
}

void Vga::out_3c9(std::uint8_t value)
{
    pending_[component_++] = value;
    if (component_ == 3) {
        set_register(write_index_, pending_[0], pending_[1], pending_[2]);
        ++write_index_;  // wraps from 255 to 0 as on the card
        component_ = 0;
    }
}

}  // namespace marvo
