// setup: chooses the monitor type and the control method and writes SETUP.CFG.
#include <algorithm>
#include <cstdio>
#include <clocale>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <langinfo.h>

#include "platform/command_line.h"
#include "platform/runtime_error.h"
#include "setup/key_loop.h"
#include "setup/notices.h"
#include "setup/setup_screen.h"
#include "setup/terminal.h"
#include "shared/config.h"

namespace {

using namespace marvo;
using namespace marvo::setup;

// The screen's characters go out as UTF-8; a terminal today understands it even where
// the locale does not say so.
void use_utf8()
{
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

int run_setup()
{
    SetupMenu menu;
    read_config_setup(".", menu.config);
    if (const std::string problem = terminal_problem(); !problem.empty()) {
        // The line the program has always printed, and on the error stream the real reason.
        print_text(kNoVgaLine);
        std::fflush(stdout);
        std::fprintf(stderr, "setup: %s\n", problem.c_str());
        return 1;
    }

    build_item_texts(menu);
    TextScreen screen;
    draw_setup_screen(screen, menu);
    menu.marked = 1;
    draw_item(screen, menu, menu.marked, true);

    Terminal terminal(screen);
    if (!terminal.started()) {
        print_text(kNoVgaLine);
        return 1;
    }
    switch (run_key_loop(menu, screen, terminal)) {
    case MenuEnd::Escape:
        terminal.leave(true);
        return 1;
    case MenuEnd::Save:
        if (!write_config(".", menu.config)) {
            terminal.leave(true);
            print_text(kSaveErrorBox);
            // The writes that follow have no file to go to.
            raise_runtime_error(io_error::kFileNotOpen);
        }
        break;
    case MenuEnd::Leave: break;
    }
    terminal.leave(true);
    print_text(kClosingNotice);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // Installed, the program is marvolex-setup; in the game's own folder it is setup.
    const std::string name = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "setup";
    const std::string usage = "usage: " + name + " [--help | --version]";
    const ProgramInfo program{
        name, usage,
        "Chooses the monitor (colour or mono VGA) and the controls (keyboard or mouse) of Marvo Lex\n"
        "and writes them into SETUP.CFG in the current folder. It takes no arguments.\n"
        "Up and Down choose a line, Enter changes it or ends, Esc ends without saving.\n"
        "It needs a terminal of at least 80 x 25 with colours. Its exit status is always 1.\n"
        "  --help     this text\n"
        "  --version  the version\n"};
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    if (auto answered = answer_command_line(program, args, std::cout, std::cerr)) return *answered;
    use_utf8();
    try {
        return run_setup();
    } catch (const RuntimeError& e) {
        print_text(runtime_error_line(e) + "\n");
        return e.code;
    } catch (const TerminalSignal& s) {
        // The terminal is back as it was; now end the way the signal would have.
        std::signal(s.signo, SIG_DFL);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, s.signo);
        sigprocmask(SIG_UNBLOCK, &only, nullptr);
        std::raise(s.signo);
        return 128 + s.signo;
    }
}
