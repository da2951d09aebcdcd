#include "platform/machine.h"

#include <algorithm>
#include <cmath>

namespace marvo {

namespace {

std::uint64_t period_index(std::uint64_t now_us)
{
    return static_cast<std::uint64_t>(static_cast<double>(now_us) / kRetracePeriodUs);
}

std::uint64_t period_start(std::uint64_t k)
{
    return static_cast<std::uint64_t>(std::ceil(static_cast<double>(k) * kRetracePeriodUs));
}

}  // namespace

std::uint64_t Machine::next_retrace_us(std::uint64_t now_us) { return period_start(period_index(now_us) + 1); }

void Machine::sleep_until(std::uint64_t until_us)
{
    keeping_time();
    while (machine_clock_us() < until_us) wait_events(until_us);
}

std::uint8_t Machine::port_3da()
{
    keeping_time();
    pump_events();
    std::uint64_t now = machine_clock_us();
    std::uint64_t k = period_index(now);
    bool in_retrace = static_cast<double>(now) < static_cast<double>(period_start(k)) + kRetraceLengthUs;
    if (in_retrace) {
        if (last_retrace_seen_ != k) {
            last_retrace_seen_ = k;
            return 8;
        }
        // Asked again inside the same retrace: sleep to its end.
        sleep_until(static_cast<std::uint64_t>(std::ceil(static_cast<double>(period_start(k)) + kRetraceLengthUs)));
        return 0;
    }
    // Between two retraces the first look sees the bit clear, as the card shows it, so a loop
    // that waits for a retrace to end moves on at once; a second look in the same gap sleeps
    // to the next retrace and sees it set.
    if (last_gap_seen_ != k) {
        last_gap_seen_ = k;
        return 0;
    }
    sleep_until(period_start(k + 1));
    last_retrace_seen_ = period_index(machine_clock_us());
    return 8;
}

std::uint64_t Machine::machine_clock_us()
{
    const int untimed = untimed_sleeps_;  // the machine's own looks at the clock keep no time
    const std::uint64_t now = program_time_us();
    untimed_sleeps_ = untimed;
    return now;
}

void Machine::idle_poll()
{
    // The count starts again in every retrace period: a program that looks once a frame,
    // or between delays, never waits here; only a tight loop does.
    std::uint64_t period = period_index(machine_clock_us());
    if (period != idle_period_) {
        idle_period_ = period;
        idle_polls_ = 0;
    }
    if (++idle_polls_ <= kFreeIdlePolls) return;
    idle_polls_ = 0;
    // A loop that only asks for input, with nothing timed in it, waits for the host alone;
    // not while a quick click it was shown is still to be let go (a tap's press and release
    // come together, and the release then shows by the clock alone).
    const std::uint64_t now = machine_clock_us();
    const std::uint64_t retrace = next_retrace_us(now);
    if (untimed_sleeps_ < kRetraceSleepsBeforeHostWait || mouse_.lets_go_after(now)) {
        ++untimed_sleeps_;
        wait_events(retrace);
    } else {
        wait_host_events();
    }
    pump_events();
}

bool Machine::close_requested()
{
    if (close_key_scan() == 0) return true;
    keyboard_.push(KeyStroke{0, close_key_scan()});
    input_arrived();
    return false;
}

bool Machine::key_waiting()
{
    pump_events();
    if (keyboard_.waiting()) {
        input_arrived();
        return true;
    }
    idle_poll();
    return keyboard_.waiting();
}

std::uint8_t Machine::read_key()
{
    for (;;) {
        pump_events();
        if (keyboard_.waiting()) {
            input_arrived();
            return keyboard_.read_byte();
        }
        read_would_block();
        wait_host_events();
    }
}

std::uint8_t Machine::port_60()
{
    pump_events();
    std::uint8_t v = keyboard_.read_port_60();
    if (v == last_port60_)
        idle_poll();
    else
        input_arrived();
    last_port60_ = v;
    return v;
}

void Machine::int33(MouseRegs& r)
{
    pump_events();
    std::uint16_t fn = r.ax;
    const std::uint64_t now = mouse_.holds_a_press() ? machine_clock_us() : 0;
    if (mouse_.call(r, now)) mouse_moved_by_program();
    if (fn == 3) {
        if (r.bx == last_mouse_bx_ && r.cx == last_mouse_cx_ && r.dx == last_mouse_dx_) {
            idle_poll();
        } else {
            input_arrived();
            last_mouse_bx_ = r.bx;
            last_mouse_cx_ = r.cx;
            last_mouse_dx_ = r.dx;
        }
    }
}

}  // namespace marvo
