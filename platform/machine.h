// What the desktop and headless machines share behind the game's interface: the BIOS
// keyboard buffer, the mouse driver, the retrace bit, and the bookkeeping that lets a
// program poll for input without ever spinning. A machine supplies the host's events,
// its clock, its sleep and its speaker.
#pragma once

#include <cstdint>

#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/pc.h"
#include "platform/vga.h"

namespace marvo {

class Machine : public Pc {
public:
    std::uint8_t port_3da() final;
    bool bios_has_vga() const override { return true; }
    bool key_waiting() final;
    std::uint8_t read_key() final;
    std::uint8_t port_60() final;
    void int33(MouseRegs& r) final;

protected:
    Keyboard keyboard_;
    MouseDriver mouse_;

    // Takes what the host has to say (keys, mouse, window events) without waiting.
    virtual void pump_events() = 0;
    // Sleeps until the host has something new or the machine's clock reaches `until_us`.
    virtual void wait_events(std::uint64_t until_us) = 0;
    // Sleeps while the program waits on input alone: nothing new came, the screen shown is
    // the screen drawn, and no delay or retrace wait is running. A machine whose host wakes
    // it for every event may sleep until the next one; by default it sleeps a retrace.
    virtual void wait_host_events() { wait_events(next_retrace_us(clock_us())); }
    // The mouse driver was told a new position; a desktop may move the host pointer.
    virtual void mouse_moved_by_program() {}
    // A key read would block and the host has nothing; a scripted machine may end here.
    virtual void read_would_block() {}

    // The host's window was asked to close (its close button): true when the program must
    // end now; while the program has set a close key, the request arrives as that key.
    bool close_requested();

    // Counts polls that found nothing new; after a few in one retrace period the
    // machine sleeps to the next retrace (or the next host event).
    void idle_poll();
    void input_arrived() { idle_polls_ = 0; }
    // The program keeps time (a delay, a look at the retrace bit): its idle polls must not
    // sleep past the next retrace.
    void keeping_time() { untimed_sleeps_ = 0; }

    // The clock as the machine itself looks at it, which is no sign that the program keeps time.
    std::uint64_t machine_clock_us();
    // The time the program has been brought to: the clock, or later while the machine still
    // owes it the rest of a short delay (a machine may let the program run on from a delay
    // and sleep it at the next wait). The retrace bit, idle polls and sleeps go by this time.
    virtual std::uint64_t program_time_us() { return clock_us(); }

    // Sleeps (through `wait_events`) until the machine's clock reaches `until_us`.
    void sleep_until(std::uint64_t until_us);
    static std::uint64_t next_retrace_us(std::uint64_t now_us);

private:
    static constexpr int kFreeIdlePolls = 8;
    int idle_polls_ = 0;
    // Idle sleeps in a row with no delay or retrace wait between them. A loop that keeps
    // time may poll a good many times between its waits; one that has slept through a few
    // retraces polling for input alone waits on nothing else.
    static constexpr int kRetraceSleepsBeforeHostWait = 3;
    int untimed_sleeps_ = 0;
    std::uint64_t idle_period_ = ~0ull;  // the retrace period idle_polls_ counts in
    std::uint64_t last_retrace_seen_ = ~0ull;
    std::uint64_t last_gap_seen_ = ~0ull;  // the period whose gap after the retrace was seen
    std::uint8_t last_port60_ = 0;
    std::uint16_t last_mouse_bx_ = 0, last_mouse_cx_ = 0, last_mouse_dx_ = 0;
};

// Retrace timing at 70.086 Hz: the retrace occupies the first part of each period.
constexpr double kRetracePeriodUs = 1e6 / kRetraceHz;
constexpr double kRetraceLengthUs = 600.0;

}  // namespace marvo
