// setup: chooses the monitor type and the control method and writes SETUP.CFG.
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include <langinfo.h>

#include "platform/files.h"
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

int main()
{
    ignore_file_size_signal();
    use_utf8();
    try {
        return run_setup();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "setup: %s\n", e.what());
        return 1;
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
