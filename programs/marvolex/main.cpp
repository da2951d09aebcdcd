// marvolex: the game on the desktop. It takes no arguments: everything it needs comes from
// the current directory (SETUP.CFG, VGA256.BGI, MARVODAT.FIL, the saved games).
#include <cstdio>
#include <exception>

#include "game/data/script_data.h"
#include "game/game.h"
#include "game/script/scan.h"
#include "game/shell/program.h"
#include "platform/desktop/desktop_pc.h"
#include "platform/files.h"

int main()
{
    marvo::ignore_file_size_signal();
    try {
        marvo::DesktopPc pc("Marvo Lex");
        marvo::Game game(pc);
        marvo::load_stored_script(game.script, marvo::assets::stored_script());
        return marvo::run_program(game);
    } catch (const marvo::ProgramExit& e) {
        return e.code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "marvolex: %s\n", e.what());
        return 1;
    }
}

// Under LeakSanitizer: what the system's libraries keep to the end is theirs, not ours.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
