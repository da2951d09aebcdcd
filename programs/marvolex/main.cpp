// marvolex: the game on the desktop. It takes no arguments but --help and --version. It
// plays in the current directory when that holds the game's files (SETUP.CFG, VGA256.BGI,
// MARVODAT.FIL, the saved games); installed, in the player's folder with the installed data
// (platform/game_folders.h).
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "game/data/icon.h"
#include "game/data/script_data.h"
#include "game/game.h"
#include "game/script/scan.h"
#include "game/shell/program.h"
#include "platform/command_line.h"
#include "platform/desktop/desktop_pc.h"
#include "platform/desktop/window_settings.h"
#include "platform/files.h"
#include "shared/player_folder.h"

namespace {

constexpr marvo::ProgramInfo kProgram{
    "marvolex", "usage: marvolex [--help | --version]",
    "Marvo Lex, a Czech graphical adventure. It takes no arguments.\n"
    "Started in a folder that holds the game's files (VGA256.BGI, MARVODAT.FIL, SETUP.CFG) it\n"
    "plays there, with its saved games SaveGame.001 ... 005 beside them. Elsewhere the installed\n"
    "game reads its data from its share/marvolex folder and keeps SETUP.CFG and the saved games\n"
    "in $XDG_DATA_HOME/marvolex (~/.local/share/marvolex); the first start writes a SETUP.CFG\n"
    "for a colour monitor and the keyboard there. marvolex-setup changes it.\n"
    "In the window: F11 square pixels or the 4:3 screen, Alt+Enter full screen, F12 a\n"
    "screenshot (marvolex-NNN.png beside the saved games).\n"
    "  --help     this text\n"
    "  --version  the version\n"};

}  // namespace

int main(int argc, char** argv)
{
    marvo::ignore_file_size_signal();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (auto answered = marvo::answer_command_line(kProgram, args, std::cout, std::cerr)) return *answered;
    try {
        marvo::DesktopPc pc("Marvo Lex", marvo::desktop::window_settings_path());
        const auto icon = marvo::assets::window_icon();
        pc.set_icon(icon.width, icon.height, icon.rgba);
        if (std::string why; !marvo::use_game_folders(pc, why)) {
            std::fprintf(stderr, "marvolex: %s\n", why.c_str());
            return 1;
        }
        marvo::Game game(pc);
        marvo::load_stored_script(game.script, marvo::assets::stored_script());
        return marvo::run_program(game);
    } catch (const marvo::ProgramExit& e) {
        return e.code;
    } catch (const marvo::NoDisplay& e) {
        // In the plain ASCII of the game's other start-up lines, then in English.
        std::fprintf(stderr,
                     "Chyba: Hra potrebuje graficky displej (X11 nebo Wayland) a zadny neni k dispozici.\n"
                     "Error: the game needs a graphical display (X11 or Wayland) and none is available: %s\n",
                     e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "marvolex: %s\n", e.what());
        return 1;
    }
}
