#include "game/shell/program.h"

#include "game/shell/menu_loop.h"
#include "game/shell/shell_parts.h"
#include "game/shell/shutdown.h"
#include "game/shell/startup.h"
#include "platform/runtime_error.h"

namespace marvo {

int run_program(ShellParts& game)
{
    try {
        if (std::optional<int> status = start_up(game)) return *status;
        shut_down(game, menu_loop(game));
        return 0;
    } catch (const RuntimeError& e) {
        // A file operation the game does not check itself failed: the run time's report.
        return report_runtime_error(game.pc, e);
    } catch (const ProgramExit& e) {
        // The machine ended the program (the window was closed, the events ran out).
        return e.code;
    }
}

}  // namespace marvo
