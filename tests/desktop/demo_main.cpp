// marvo-desktop-demo: the desktop machine on its own. It shows a known picture, prints
// every byte the keyboard gives ("key 120", "key 0 72" for an extended key), turns the
// middle box over on 'x', and ends with exit 0 on Esc or when the window is closed.
//
//   --idle-still  wait for keys the way the game's input loop does (keyboard and mouse polls)
//   --idle-pixel  the same, but one pixel changes at every retrace
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/desktop/desktop_pc.h"
#include "tests/desktop/demo_picture.h"

namespace {

enum class Mode { Blocking, IdleStill, IdlePixel };

// Reports one key; false when it was Esc.
bool answer_key(marvo::Pc& pc)
{
    std::uint8_t c = pc.read_key();
    std::string line = "key " + std::to_string(c);
    if (c == 0) line += " " + std::to_string(pc.read_key());
    pc.console_line(line);
    if (c == 'x') marvo::demo::toggle_marker(pc.vga);
    return c != 27;
}

int run(Mode mode)
{
    marvo::DesktopPc pc("Marvo desktop demo");
    marvo::demo::set_demo_palette(pc.vga);
    marvo::demo::draw_demo_picture(pc.vga);
    std::uint8_t tick = 0;
    for (;;) {
        if (mode == Mode::Blocking) {
            if (!answer_key(pc)) return 0;
            continue;
        }
        if (mode == Mode::IdlePixel) {
            while ((pc.port_3da() & 8) == 0) {
            }
            pc.vga.pixel(319, 0) = ++tick;
            while ((pc.port_3da() & 8) != 0) {
            }
        }
        marvo::MouseRegs r;
        r.ax = 3;
        pc.int33(r);
        if (pc.key_waiting() && !answer_key(pc)) return 0;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    Mode mode = Mode::Blocking;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--idle-still") == 0) mode = Mode::IdleStill;
        else if (std::strcmp(argv[i], "--idle-pixel") == 0) mode = Mode::IdlePixel;
        else {
            std::fprintf(stderr, "usage: marvo-desktop-demo [--idle-still | --idle-pixel]\n");
            return 2;
        }
    }
    try {
        return run(mode);
    } catch (const marvo::ProgramExit& e) {
        return e.code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "marvo-desktop-demo: %s\n", e.what());
        return 1;
    }
}
