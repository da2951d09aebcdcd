// The emulated PC as the game sees it: what the program may use of DOS, the BIOS, the VGA
// card, the mouse driver, the keyboard, the clock and the speaker. Only the machines behind
// this interface (desktop, headless, built on platform/machine.h) know the host.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/vga.h"

namespace marvo {

// Thrown by a machine when the program must end now (the window was closed, the
// headless event list ran out). The program's main catches it and returns `code`.
struct ProgramExit {
    int code = 0;
};

// The registers of an INT 33h call: the function in AX, and what goes in and comes back.
struct MouseRegs {
    std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

class Pc {
public:
    Vga vga;

    virtual ~Pc() = default;

    // ---- Video ----
    // Port 3DAh, the input status register; bit 3 is set during the vertical retrace.
    // A poll outside the retrace sleeps until the next one begins; a second poll inside
    // the same retrace sleeps until it ends. So wait loops on the bit never spin.
    virtual std::uint8_t port_3da() = 0;
    // INT 10h AX = 1A00h: true when the BIOS has the display combination service (VGA, MCGA).
    virtual bool bios_has_vga() const = 0;
    // INT 10h AH = 00h: switches the card to a video mode (kGraphicsMode, 320 x 200 x 256, or
    // kTextMode, 80 x 25 text) and clears its memory, so the monitor shows black. The
    // graphics kernel calls it from initgraph and closegraph.
    static constexpr std::uint8_t kTextMode = 0x03;
    static constexpr std::uint8_t kGraphicsMode = 0x13;
    void set_video_mode(std::uint8_t mode);
    std::uint8_t video_mode() const { return video_mode_; }

    // ---- Keyboard (BIOS) ----
    virtual bool key_waiting() = 0;       // INT 16h AH = 1
    virtual std::uint8_t read_key() = 0;  // INT 16h AH = 0: blocks; extended keys come as 0, then the scan code
    virtual std::uint8_t port_60() = 0;   // the last scan code; bit 7 set on release

    // ---- Mouse driver (INT 33h) ----
    virtual void int33(MouseRegs& r) = 0;

    // ---- Time ----
    virtual void delay(unsigned ms) = 0;     // like the run time's delay: sleeps
    virtual std::uint64_t clock_us() = 0;    // microseconds since the machine started
    virtual std::uint32_t clock_seed() = 0;  // the time of day, for seeding the random generator

    // ---- Speaker ----
    virtual void sound(unsigned hz) = 0;
    virtual void nosound() = 0;

    // ---- The window's close button ----
    // While a game runs, a close request from the host arrives as this extended key (the
    // quit dialog's hot key); scan code 0, as when nothing sets it, ends the program at once.
    void set_close_key_scan(std::uint8_t scan) { close_key_scan_ = scan; }
    std::uint8_t close_key_scan() const { return close_key_scan_; }

    // ---- Console (text before and after graphics) ----
    // A line of text and its end; `text` is in the Kamenický code page.
    void console_line(std::string_view text);

    // ---- Files ----
    // The current directory, in which the game opens its files by lower-case names. Installed
    // (platform/game_folders.h), the player's folder: SETUP.CFG and the saved games.
    std::filesystem::path dir = ".";
    // Installed, the folder the data files (VGA256.BGI, MARVODAT.FIL) are read from; unset
    // the DOS way, where they lie in `dir` with everything else.
    std::optional<std::filesystem::path> data_dir;
    bool installed() const { return data_dir.has_value(); }
    // The file with this name whatever the letter case of its name, if there is one.
    std::optional<std::filesystem::path> find_file(std::string_view name) const;
    // The same for a data file, in the data folder.
    std::optional<std::filesystem::path> find_data_file(std::string_view name) const;
    // Where to create a file of this name: the existing one under the name it has, else `name` as given.
    std::filesystem::path path_for_create(std::string_view name) const;

protected:
    // Writes console text as it stands; the machine converts it for the host.
    virtual void console_write(std::string_view text) = 0;
    // The card has just switched modes; a machine with a monitor shows it.
    virtual void video_mode_changed() {}

private:
    std::uint8_t close_key_scan_ = 0;
    std::uint8_t video_mode_ = kTextMode;  // as the machine starts: DOS on the console
};

}  // namespace marvo
