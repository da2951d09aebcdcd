// The headless machine: a virtual clock, input from an event list, PNG screenshots,
// a fixed random seed, and a record of the speaker's tones.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/event_list.h"
#include "platform/machine.h"

namespace marvo {

struct Tone {
    std::uint64_t start_us = 0;
    std::uint64_t end_us = 0;  // set when the tone stops
    unsigned hz = 0;
};

class HeadlessPc : public Machine {
public:
    // Events are never delivered sooner than this after the previous one.
    static constexpr std::uint64_t kEventGapUs = 50'000;
    // With the event list used up, the run ends after this much more virtual time.
    static constexpr std::uint64_t kGraceUs = 60'000'000;
    // The code with which a run ends when its events ran out.
    static constexpr int kEventsExhausted = 99;

    HeadlessPc();

    void set_events(std::vector<HeadlessEvent> events);
    void set_shots_dir(std::filesystem::path d) { shots_dir_ = std::move(d); }
    void set_seed(std::uint32_t s) { seed_ = s; }
    void set_vga_bios(bool present) { vga_bios_ = present; }
    void set_mouse_installed(bool installed) { mouse_.set_installed(installed); }
    // Also print console text on standard output (the runner does; tests keep it quiet).
    void set_echo_console(bool echo) { echo_console_ = echo; }
    // Without an event list, a key read that would block ends the run (exit 99) as well.

    // Direct input for tests that drive the machine without a list.
    // A quick key is let go in the same moment it goes down.
    void type_key(KeyStroke k, bool quick = false);
    void move_mouse(int x, int y) { mouse_.host_move_to_pixel(x, y); }
    void set_buttons(std::uint16_t bits) { mouse_.host_buttons(bits); }
    MouseDriver& mouse_driver() { return mouse_; }
    Keyboard& keyboard() { return keyboard_; }

    const std::string& console() const { return console_; }  // UTF-8
    const std::vector<Tone>& tones() const { return tones_; }
    bool events_left() const { return !events_.empty(); }
    void advance(std::uint64_t us)
    {
        now_us_ += us;
        check_grace();
    }

    bool bios_has_vga() const override { return vga_bios_; }
    void delay(unsigned ms) override;
    std::uint64_t clock_us() override { return now_us_; }
    std::uint32_t clock_seed() override { return seed_; }
    void sound(unsigned hz) override;
    void nosound() override;
    void console_write(std::string_view text) override;

protected:
    void pump_events() override;
    void wait_events(std::uint64_t until_us) override;
    void read_would_block() override;

private:
    std::uint64_t next_due_us() const;
    void deliver(const HeadlessEvent& e);
    void check_grace();

    std::deque<HeadlessEvent> events_;
    std::uint64_t now_us_ = 0;
    std::uint64_t last_event_us_ = 0;
    bool any_event_ = false;
    std::uint64_t not_before_us_ = 0;
    std::uint64_t exhausted_at_us_ = 0;
    bool had_list_ = false;
    std::uint64_t key_release_at_us_ = 0;
    bool key_down_ = false;
    std::uint16_t buttons_ = 0;
    std::filesystem::path shots_dir_ = ".";
    std::uint32_t seed_ = 1998;
    bool vga_bios_ = true;
    bool echo_console_ = false;
    std::string console_;
    std::vector<Tone> tones_;
    bool sounding_ = false;
};

}  // namespace marvo
