/*
 * Runs a program against simulated time: nothing here sleeps, and the clock moves only when delay,
 * wait_events or advance moves it. pump_events compares that clock with the front of the event
 * queue and passes what is due to the keyboard, the mouse or the screenshot writer. Moving the
 * clock delivers nothing by itself, so events need a pump after it. A run can end inside these
 * calls, by a thrown ProgramExit.
 */
#include "platform/headless/headless_pc.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "platform/kamenicky.h"
#include "platform/screenshot.h"

namespace marvo {

namespace {
// A key is held down as long as a quick press on a real keyboard: long enough for a loop that
// reads port 60h once a frame of the logo (four retraces) to see it go down.
constexpr std::uint64_t kKeyHoldUs = 100'000;
}  // namespace

HeadlessPc::HeadlessPc() = default;

void HeadlessPc::set_events(std::vector<HeadlessEvent> events)
{
    events_.assign(events.begin(), events.end());
    had_list_ = true;
    if (events_.empty()) exhausted_at_us_ = now_us_;
}

void HeadlessPc::type_key(KeyStroke k, bool quick)
{
    keyboard_.push(k);
    keyboard_.set_port_60(k.scan);
    if (quick) {
        // Bit 7 marks a release: scan code 1Eh becomes 9Eh. The keystroke itself is already
        // queued, so a quick key is still read as typed.
        keyboard_.set_port_60(static_cast<std::uint8_t>(k.scan | 0x80));
        key_down_ = false;
        return;
    }
    key_down_ = true;
    key_release_at_us_ = now_us_ + kKeyHoldUs;
}

// Earliest time for the front event. After an event at 1,000,000 us, a release with ms = 80 is due
// at 1,080,000 and a move with ms = 0 at 1,050,000. An empty queue gives the largest value, which
// never shortens a wait.
std::uint64_t HeadlessPc::next_due_us() const
{
    if (events_.empty()) return ~0ull;
    std::uint64_t due = not_before_us_;
    if (any_event_)
        due = std::max(due, last_event_us_ + std::max<std::uint64_t>(kEventGapUs, events_.front().ms * 1000ull));
    return due;
}

void HeadlessPc::deliver(const HeadlessEvent& e)
{
    switch (e.kind) {
    case HeadlessEvent::Kind::Key: type_key(e.key, e.quick); break;
    case HeadlessEvent::Kind::Move: mouse_.host_move_to_pixel(e.x, e.y); break;
    case HeadlessEvent::Kind::Press:
        // The first call shows the button down; a quick press is not kept in buttons_, so the
        // second call reports it up again.
        mouse_.host_buttons(static_cast<std::uint16_t>(buttons_ | e.button));
        if (!e.quick) buttons_ |= e.button;
        mouse_.host_buttons(buttons_);
        break;
    case HeadlessEvent::Kind::Release:
        buttons_ &= static_cast<std::uint16_t>(~e.button);
        mouse_.host_buttons(buttons_);
        break;
    case HeadlessEvent::Kind::Close:
        if (close_requested()) throw ProgramExit{0};
        break;
    case HeadlessEvent::Kind::Wait:
    case HeadlessEvent::Kind::Shot: break;
    }
}

void HeadlessPc::pump_events()
{
    if (key_down_ && now_us_ >= key_release_at_us_) {
        keyboard_.set_port_60(static_cast<std::uint8_t>(keyboard_.port_60() | 0x80));
        key_down_ = false;
    }
    // A wait takes effect as soon as it is reached; a shot once the waits before it have run
    // out ("wait 1000" then "shot" shows the screen a second later); other events one at a time.
    while (!events_.empty()) {
        HeadlessEvent& e = events_.front();
        if (e.kind == HeadlessEvent::Kind::Wait) {
            // Waits in a row are taken in the same pump and the later end wins: 1000 and then 500
            // read at time 0 end at 1,000,000 us.
            not_before_us_ = std::max<std::uint64_t>(not_before_us_, now_us_ + e.ms * 1000ull);
            events_.pop_front();
            continue;
        }
        if (e.kind == HeadlessEvent::Kind::Shot) {
            if (now_us_ < not_before_us_) break;
            std::string err;
            auto p = shots_dir_ / (e.name + ".png");
            if (!write_screen_png(vga, p, &err))
                std::cerr << "marvolex-headless: shot " << e.name << ": " << err << "\n";
            events_.pop_front();
            continue;
        }
        if (now_us_ < next_due_us()) break;
        // Copied out because pop_front destroys the element that e refers to.
        HeadlessEvent ev = e;
        events_.pop_front();
        deliver(ev);
        last_event_us_ = now_us_;
        any_event_ = true;
        break;
    }
    // Zero means the list has not run out yet, so a list that ends at time 0 is marked with 1.
    if (events_.empty() && had_list_ && exhausted_at_us_ == 0) exhausted_at_us_ = std::max<std::uint64_t>(now_us_, 1);
}

void HeadlessPc::check_grace()
{
    if (had_list_ && events_.empty() && exhausted_at_us_ != 0 && now_us_ > exhausted_at_us_ + kGraceUs)
        throw ProgramExit{kEventsExhausted};
}

void HeadlessPc::wait_events(std::uint64_t until_us)
{
    std::uint64_t due = next_due_us();
    std::uint64_t target = until_us;
    if (due > now_us_ && due < until_us) target = due;
    if (key_down_ && key_release_at_us_ > now_us_ && key_release_at_us_ < target) target = key_release_at_us_;
    // The clock jumps to the nearest of the caller's limit, the next event and the key's release,
    // and never goes back.
    if (target > now_us_) now_us_ = target;
    check_grace();
}

void HeadlessPc::read_would_block()
{
    if (events_.empty()) throw ProgramExit{kEventsExhausted};
}

void HeadlessPc::delay(unsigned ms)
{
    keeping_time();
    now_us_ += ms * 1000ull;
    check_grace();
}

void HeadlessPc::sound(unsigned hz)
{
    nosound();  // a new frequency ends the tone that sounded
    tones_.push_back(Tone{now_us_, now_us_, hz});
    sounding_ = true;
}

void HeadlessPc::nosound()
{
    // sounding_ is true only after sound() has added a tone, so back() exists here.
    if (sounding_) tones_.back().end_us = now_us_;
    sounding_ = false;
}

void HeadlessPc::console_write(std::string_view text)
{
    std::string u = kamenicky::to_utf8(text);
    console_ += u;
    if (echo_console_) {
        std::fwrite(u.data(), 1, u.size(), stdout);
        std::fflush(stdout);
    }
}

}  // namespace marvo
