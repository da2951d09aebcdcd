// marvo-desktop-demo: the desktop machine on its own. It shows a known picture, prints
// every byte the keyboard gives ("key 120", "key 0 72" for an extended key) and every
// change of the mouse ("mouse X Y BUTTONS" as INT 33h function 3 gives them), turns the
// middle box over on 'x', sounds 440 Hz on 's' until 'q', and ends with exit 0 on Esc or when the window is closed.
// It waits the way the game's input loop does, polling the keyboard and the mouse.
//
//   --idle-still  the default: nothing moves on the screen
//   --idle-pixel  one pixel changes at every retrace
//   --palette     one colour register changes at every retrace (the whole picture is redrawn)
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/desktop/desktop_pc.h"
#include "tests/desktop/demo_picture.h"

namespace {

// Reports one key; false when it was Esc.
bool answer_key(marvo::Pc& pc)
{
    std::uint8_t c = pc.read_key();
    std::string line = "key " + std::to_string(c);
    if (c == 0) line += " " + std::to_string(pc.read_key());
    pc.console_line(line);
    if (c == 'x') marvo::demo::toggle_marker(pc.vga);
    if (c == 's') pc.sound(440);
    if (c == 'q') pc.nosound();
    return c != 27;
}

enum class Motion { Still, Pixel, Palette };

int run(Motion motion)
{
    marvo::DesktopPc pc("Marvo desktop demo");
    marvo::demo::set_demo_palette(pc.vga);
    marvo::demo::draw_demo_picture(pc.vga);
    marvo::MouseRegs reset;
    pc.int33(reset);
    marvo::MouseRegs last;
    last.ax = 3;
    pc.int33(last);
    std::uint8_t tick = 0;
    for (;;) {
        if (motion != Motion::Still) {
            while ((pc.port_3da() & 8) == 0) {}
            ++tick;
            if (motion == Motion::Pixel)
                pc.vga.pixel(319, 0) = tick;
            else
                pc.vga.set_register(7, static_cast<std::uint8_t>(tick & 63), 0, 0);
            while ((pc.port_3da() & 8) != 0) {}
        }
        marvo::MouseRegs r;
        r.ax = 3;
        pc.int33(r);
        if (r.bx != last.bx || r.cx != last.cx || r.dx != last.dx) {
            pc.console_line("mouse " + std::to_string(r.cx) + " " + std::to_string(r.dx) + " " + std::to_string(r.bx));
            last = r;
        }
        if (pc.key_waiting() && !answer_key(pc)) return 0;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    Motion motion = Motion::Still;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--idle-still") == 0)
            motion = Motion::Still;
        else if (std::strcmp(argv[i], "--idle-pixel") == 0)
            motion = Motion::Pixel;
        else if (std::strcmp(argv[i], "--palette") == 0)
            motion = Motion::Palette;
        else {
            std::fprintf(stderr, "usage: marvo-desktop-demo [--idle-still | --idle-pixel | --palette]\n");
            return 2;
        }
    }
    try {
        return run(motion);
    } catch (const marvo::ProgramExit& e) {
        return e.code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "marvo-desktop-demo: %s\n", e.what());
        return 1;
    }
}
