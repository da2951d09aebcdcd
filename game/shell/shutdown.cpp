/*
 * Ends the program after the menu loop: closes graphics if still open, prints the last console
 * lines and puts back the Ctrl-Break state that `start_up` saved. The closing screen is a thanks
 * line, the notice block and one slogan drawn at random.
 */
#include "game/shell/shutdown.h"

#include "game/shell/shell_parts.h"

namespace marvo {

const std::array<std::string_view, 6> kSlogans = {
    ">> Nesmite to vzdat! Hrajte znovu!!!!!! <<", ">> Nejde to dohrat ? Ale jde! Jde to!!! <<",
    ">> At ziji vsichni PC-parani!!! <<",         ">> V prubehu hry stisknete \"Alt+P\" !!!! <<",
    ">> Na teto hre se pracovalo 7 mesicu... <<", ">> Cerny=black humor. Jak se Vam libi ? <<",
};

// Plain ASCII like every console text of the game.
const std::array<std::string_view, 9> kNoticeBlock = {
    "(c) Tym MARVO LEX. Tato hra je svobodny software: smite ji hrat, kopirovat,",
    "upravovat a sirit dal podle licence MIT (soubor LICENSE). Licence plati",
    "pro program, pro skript hry i pro vsechny obrazky.",
    "",
    "Zdrojovy kod hry je volne k dispozici v repozitari projektu MARVO LEX,",
    "odkud jste hru ziskali; najdete tam i navod, jak ji sestavit.",
    "",
    "Narazite-li na chybu, zalozte prosim v repozitari projektu hlaseni:",
    "co jste udelali, co hra udelala a co jste cekali (nejlepe s ulozenou hrou).",
};

namespace {

constexpr std::string_view kThanks = "Dekujeme za hrani hry MARVO LEXA - verze 2.1";
constexpr std::string_view kDamagedLines[] = {
    "Hra byla predcasne ukoncena z duvodu poskozeni souboru SAVEGAME.xxx !!!",
    "Poskozeny soubor SAVEGAME.xxx vymazte z disku a hru opet spustte...",
};

}  // namespace

void print_closing_screen(ShellParts& game)
{
    Pc& pc = game.pc;
    pc.console_line("");
    pc.console_line(kThanks);
    for (std::string_view line : kNoticeBlock) pc.console_line(line);
    // Entry 0 does not exist: draw again until 1..6.
    std::uint16_t r = 0;
    // A draw of 0 must be refused because the index below is r - 1: 1 picks `kSlogans[0]` and 6
    // picks `kSlogans[5]`, the last entry.
    do r = game.random.below(7);
    while (r < 1 || r > 6);
    pc.console_line(kSlogans[r - 1]);
}

void shut_down(ShellParts& game, MenuChoice last)
{
    const bool quit = last == MenuChoice::quit;
    // After a game `menu_loop` has already closed graphics itself. Leaving by the menu keeps it
    // open, so it is closed here, before the first console line.
    if (quit) {
        game.bgi.cleardevice();
        game.bgi.closegraph();
    }
    if (!game.flags.damaged_ending || quit) {
        print_closing_screen(game);
    } else {
        game.pc.console_line("");
        for (std::string_view line : kDamagedLines) game.pc.console_line(line);
    }
    // `start_up` saves this value only once graphics is running; when it returns a status earlier,
    // `run_program` skips this function.
    game.shell.break_handler = game.shell.saved_break_handler;
}

}  // namespace marvo
