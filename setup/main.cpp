// setup: chooses the monitor type and the control method and writes SETUP.CFG (in the
// current folder, or installed in the player's folder: platform/game_folders.h).
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/game_folders.h"
#include "platform/runtime_error.h"
#include "setup/key_loop.h"
#include "setup/notices.h"
#include "setup/setup_screen.h"
#include "setup/terminal.h"
#include "shared/config.h"

namespace {

using namespace marvo;
using namespace marvo::setup;

int run_setup(const std::filesystem::path& folder)
{
    SetupMenu menu;
    read_config_setup(folder, menu.config);
    TerminalProblem problem = terminal_problem();
    if (problem.too_small) {
        ask_for_screen_size();
        problem = terminal_problem();
    }
    if (!problem.none()) {
        // The real reason first, in Czech and in English; then, where the terminal falls short
        // of a VGA card's colour text screen, the line the program has always printed.
        std::fprintf(stderr, "setup: %s\nsetup: %s\n", problem.czech.c_str(), problem.english.c_str());
        std::fflush(stderr);
        if (problem.like_no_vga) print_text(kNoVgaLine);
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
    case MenuEnd::Escape: terminal.leave(true); return 1;
    case MenuEnd::Save: {
        // Installed, the player's folder is made on the first save.
        std::string why;
        if (!make_folder(folder, why) || !write_config(folder, menu.config)) {
            terminal.leave(true);
            print_text(kSaveErrorBox);
            // The writes that follow have no file to go to.
            raise_runtime_error(io_error::kFileNotOpen);
        }
        break;
    }
    case MenuEnd::Leave: break;
    }
    terminal.leave(true);
    print_text(kClosingNotice);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    ignore_file_size_signal();
    // Installed, the program is marvolex-setup; in the game's own folder it is setup.
    const std::string name = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "setup";
    const std::string usage = "usage: " + name + " [--help | --version]";
    const ProgramInfo program{
        name, usage,
        "Chooses the monitor (colour or mono VGA) and the controls (keyboard or mouse) of Marvo Lex\n"
        "and writes them into SETUP.CFG: in the current folder when that holds the game's files,\n"
        "else, installed, in $XDG_DATA_HOME/marvolex (~/.local/share/marvolex), where the\n"
        "installed game looks for it. It takes no arguments.\n"
        "Up and Down choose a line, Enter changes it or ends, Esc ends without saving.\n"
        "It needs a terminal of at least 80 x 25 with colours. Its exit status is always 1.\n"
        "  --help     this text\n"
        "  --version  the version\n"};
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    if (auto answered = answer_command_line(program, args, std::cout, std::cerr)) return *answered;
    std::string why;
    const auto folders = choose_game_folders(why);
    if (!folders) {
        std::cerr << name << ": " << why << "\n";
        return 1;
    }
    use_utf8();
    try {
        return run_setup(folders->player);
    } catch (const RuntimeError& e) {
        print_text(runtime_error_line(e) + "\n");
        return e.code;
    } catch (const TerminalSignal& s) {
        // The terminal is back as it was; now end the way the signal would have.
        end_by_signal(s.signo);
        return 128 + s.signo;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
        return 1;
    }
}
