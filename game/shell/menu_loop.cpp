#include "game/shell/menu_loop.h"

#include "game/graphics/palette.h"
#include "game/input/pointer.h"
#include "game/screens/intro.h"
#include "game/script/scan.h"
#include "game/shell/play.h"
#include "game/shell/shell_parts.h"

namespace marvo {

MenuChoice menu_loop(ShellParts& game)
{
    MenuChoice choice;
    do {
        // The menu draws its picture while everything is black, then loads its palette.
        load_palette(game.pc, kStartPalette);
        choice = main_menu(game);
        load_palette(game.pc, kStartPalette);
        game.bgi.cleardevice();
        switch (choice) {
        case MenuChoice::intro:
            run_intro(game);
            game.flags.end = false;
            break;
        case MenuChoice::play:
            // The script becomes readable for the one game of this run.
            unscramble_script(game.script);
            game.flags.damaged_ending = false;
            play(game);
            unload_script(game.script);
            pointer_hide(game);
            game.bgi.cleardevice();
            game.bgi.closegraph();
            break;
        case MenuChoice::quit: break;
        }
    } while (choice != MenuChoice::quit && !game.flags.end);
    return choice;
}

}  // namespace marvo
