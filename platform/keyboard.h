// The BIOS keyboard buffer and the keyboard controller's data port 60h.
#pragma once

#include <cstdint>
#include <deque>

namespace marvo {

// One keystroke as the BIOS stores it: the character (0 for an extended key) and the scan code.
struct KeyStroke {
    std::uint8_t ascii = 0;
    std::uint8_t scan = 0;
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

class Keyboard {
public:
    // The BIOS buffer holds 15 keystrokes; a key typed into a full buffer is lost.
    static constexpr std::size_t kCapacity = 15;

    // Host side: a key went down (stored in the buffer) / the controller saw a scan code.
    void push(KeyStroke k);
    void set_port_60(std::uint8_t scan) { port60_ = scan; }

    // Game side. `waiting` is also true while the second byte of an extended key is due.
    bool waiting() const { return pending_scan_ != 0 || !buffer_.empty(); }
    // One byte: the character, or 0 and then the scan code for an extended key.
    // Only call when `waiting()`; returns 0 otherwise.
    std::uint8_t read_byte();
    std::uint8_t port_60() const { return port60_; }
    void clear();

private:
    std::deque<KeyStroke> buffer_;
    std::uint8_t pending_scan_ = 0;
    std::uint8_t port60_ = 0x9C;  // as after DOS: the release of the Enter that started the program
};

}  // namespace marvo
