// The BIOS keyboard buffer and the keyboard controller's data port 60h.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/key_codes.h"

namespace marvo {

class Keyboard {
public:
    // The BIOS buffer holds 15 keystrokes; a key typed into a full buffer is lost.
    static constexpr std::size_t kCapacity = 15;

    // Host side: a key went down (stored in the buffer) / the controller saw a scan code.
    // A key's press stays in the controller until the program reads port 60h once, even
    // when its release comes before that: a key pressed and let go between two looks at the
    // port is still seen going down, and the next look sees it come up.
    void push(KeyStroke k);
    void set_port_60(std::uint8_t scan);

    // Game side. `waiting` is also true while the second byte of an extended key is due.
    bool waiting() const { return pending_scan_ != 0 || !buffer_.empty(); }
    // One byte: the character, or 0 and then the scan code for an extended key.
    // Only call when `waiting()`; returns 0 otherwise.
    std::uint8_t read_byte();
    // The last scan code the keyboard sent, as the host knows it.
    std::uint8_t port_60() const { return port60_; }
    // The program's look at the port: a press not yet seen comes first.
    std::uint8_t read_port_60();
    void clear();

private:
    std::deque<KeyStroke> buffer_;
    std::uint8_t pending_scan_ = 0;
    std::uint8_t unseen_press_ = 0;  // 0: none
    std::uint8_t port60_ = 0x9C;     // as after DOS: the release of the Enter that started the program
};

}  // namespace marvo
