#include "platform/keyboard.h"

namespace marvo {

void Keyboard::push(KeyStroke k)
{
    if (buffer_.size() < kCapacity) buffer_.push_back(k);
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
    if (k.ascii == 0) pending_scan_ = k.scan == 0 ? 0xFF : k.scan;
    return k.ascii;
}

void Keyboard::clear()
{
    buffer_.clear();
    pending_scan_ = 0;
}

}  // namespace marvo
