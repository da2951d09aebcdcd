/*
 * Queues host keystrokes for reading byte by byte and keeps the controller's port in separate
 * fields, so clear() empties the queue but leaves the port as it was.
 */
#include "platform/keyboard.h"

namespace marvo {

void Keyboard::push(KeyStroke k)
{
    if (buffer_.size() < kCapacity) buffer_.push_back(k);
}

void Keyboard::set_port_60(std::uint8_t scan)
{
    if ((scan & 0x80) == 0) unseen_press_ = scan;
    port60_ = scan;
}

std::uint8_t Keyboard::read_port_60()
{
    if (unseen_press_ != 0) {
        const std::uint8_t s = unseen_press_;
        unseen_press_ = 0;
        return s;
    }
    return port60_;
}

std::uint8_t Keyboard::read_byte()
{
    if (pending_scan_ != 0) {
        std::uint8_t s = pending_scan_;
        pending_scan_ = 0;
        return s;
    }
    if (buffer_.empty()) return 0;
    KeyStroke k = buffer_.front();
    buffer_.pop_front();
    // A keystroke of two zeros gives 0 and then 0xFF, since a pending 0 would mean that no second
    // byte is due.
    if (k.ascii == 0) pending_scan_ = k.scan == 0 ? 0xFF : k.scan;
    return k.ascii;
}

void Keyboard::clear()
{
    buffer_.clear();
    pending_scan_ = 0;
}

}  // namespace marvo
