// The emulated PC: everything the game may use of DOS, the BIOS, the VGA card, the
// mouse driver, the keyboard, the clock and the speaker. Only the machines behind this
// interface (desktop, headless) know the host.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/vga.h"

namespace marvo {

// Thrown by a machine when the program must end now (the window was closed, the
// headless event list ran out). The program's main catches it and returns `code`.
struct ProgramExit {
    int code = 0;
};

class Pc {
public:
    Vga vga;

    virtual ~Pc() = default;

    // ---- Video ----
    // Port 3DAh, the input status register; bit 3 is set during the vertical retrace.
    // A poll outside the retrace sleeps until the next one begins; a second poll inside
    // the same retrace sleeps until it ends. So wait loops on the bit never spin.
    std::uint8_t port_3da();
    // INT 10h AX = 1A00h: true when the BIOS has the display combination service (VGA, MCGA).
    virtual bool bios_has_vga() const { return true; }

    // ---- Keyboard (BIOS) ----
    bool key_waiting();          // INT 16h AH = 1
    std::uint8_t read_key();     // INT 16h AH = 0: blocks; extended keys come as 0, then the scan code
    std::uint8_t port_60();      // the last scan code; bit 7 set on release

    // ---- Mouse driver (INT 33h) ----
    void int33(MouseRegs& r);

    // ---- Time ----
    virtual void delay(unsigned ms) = 0;    // like the run time's delay: sleeps
    virtual std::uint64_t clock_us() = 0;   // microseconds since the machine started
    virtual std::uint32_t clock_seed() = 0; // the time of day, for seeding the random generator

    // ---- Speaker ----
    virtual void sound(unsigned hz) = 0;
    virtual void nosound() = 0;

    // ---- Console (text before and after graphics) ----
    // `text` is in the Kamenický code page; the machine converts it for the host.
    virtual void console_write(std::string_view text) = 0;
    void console_line(std::string_view text);

    // ---- Files ----
    // The current directory, in which the game opens its files by lower-case names.
    std::filesystem::path dir = ".";
    // The file with this name whatever the letter case of its name, if there is one.
    std::optional<std::filesystem::path> find_file(std::string_view name) const;
    // Where to create a file of this name: the existing one under the name it has, else `name` as given.
    std::filesystem::path path_for_create(std::string_view name) const;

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

    // Counts polls that found nothing new; after a few in one retrace period the
    // machine sleeps to the next retrace (or the next host event).
    void idle_poll();
    void input_arrived() { idle_polls_ = 0; }
    // The program keeps time (a delay, a look at the retrace bit): its idle polls must not
    // sleep past the next retrace.
    void keeping_time() { untimed_sleeps_ = 0; }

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
