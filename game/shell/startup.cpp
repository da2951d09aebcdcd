#include "game/shell/startup.h"

#include <string>
#include <string_view>

#include "game/data/fonts.h"
#include "game/graphics/palette.h"
#include "game/input/pointer.h"
#include "game/screens/animation.h"
#include "game/shell/shell_parts.h"
#include "platform/kamenicky.h"

namespace marvo {

namespace {

// The start-up checks: what each looks for and the line it prints when that is missing,
// "Chyba 0N: Chybi soubor NAME" and the rest. Installed, the line names the full path it
// looked at, and the setup program by its installed name.
struct FileCheck {
    std::string_view name;
    std::string_view shown;
    bool data;  // read from the data folder
    std::string_view rest;
    std::string_view rest_installed;
};
constexpr std::string_view kNoVga = "Chyba 01: Jina graficka karta. Tento program je pouze pro kartu VGA.";
constexpr FileCheck kFileChecks[] = {
    {"setup.cfg", "SETUP.CFG", false, ". Nastavte parametry souborem SETUP.EXE.",
     ". Nastavte parametry programem marvolex-setup."},
    {"vga256.bgi", "VGA256.BGI", true, ".", "."},
    {"marvodat.fil", "MARVODAT.FIL", true, ".", "."},
};

// The line of a failed check. A path goes to the console in the code page, '?' for a
// character it does not have.
std::string missing_line(const Pc& pc, std::uint8_t number, const FileCheck& check)
{
    std::string line = "Chyba 0" + std::to_string(number) + ": Chybi soubor ";
    if (!pc.installed()) return line + std::string(check.shown) + std::string(check.rest);
    const std::filesystem::path folder = check.data ? *pc.data_dir : pc.dir;
    line += kamenicky::from_utf8_replacing((folder / check.shown).string());
    return line + std::string(check.rest_installed);
}

constexpr std::int16_t kDriverFirstMode = 0;
constexpr std::int16_t kDetectFailed = -11;

// The dissolve: 65,536 writes, 7 bytes apart round the 64 KB video window. On the machines
// of its time the writes with their pauses took a visible fraction of a second; here the
// clock spreads them over a third of a second, a share at every retrace.
constexpr unsigned kDissolveWrites = 65536;
constexpr unsigned kDissolveStep = 7;
constexpr std::uint64_t kDissolveUs = 333'000;

// Returns at the start of the next vertical retrace; the machine sleeps meanwhile.
void wait_retrace(Pc& pc)
{
    while ((pc.port_3da() & 8) != 0) {}
    while ((pc.port_3da() & 8) == 0) {}
}

}  // namespace

std::int16_t detect_vga256(ShellParts& game)
{
    int driver = 0, mode = 0;
    game.bgi.detectgraph(driver, mode);
    return driver == bgi::VGA || driver == bgi::MCGA ? kDriverFirstMode : kDetectFailed;
}

std::uint8_t run_startup_checks(ShellParts& game)
{
    std::uint8_t error = 0;
    if (!game.pc.bios_has_vga()) {
        error = 1;
        game.pc.console_line(kNoVga);
    }
    std::uint8_t number = 2;
    for (const FileCheck& check : kFileChecks) {
        if (!(check.data ? game.pc.find_data_file(check.name) : game.pc.find_file(check.name))) {
            error = number;
            game.pc.console_line(missing_line(game.pc, number, check));
        }
        ++number;
    }
    return error;
}

bool init_graphics(ShellParts& game)
{
    // The kernel asks our detect routine, which accepts VGA and MCGA, and loads VGA256.BGI
    // from the current directory. installuserdriver's own answer is not needed.
    game.bgi.installuserdriver("VGA256", [&game] { return detect_vga256(game); });
    int driver = bgi::DETECT, mode = 0;
    game.bgi.initgraph(driver, mode, "");
    const int result = game.bgi.graphresult();
    if (result == bgi::grOk) return true;
    game.pc.console_line("Error: " + game.bgi.grapherrormsg(result));
    return false;
}

void dissolve_screen(ShellParts& game)
{
    Pc& pc = game.pc;
    const std::uint64_t start = pc.clock_us();
    unsigned written = 0;
    std::uint16_t offset = 0;
    while (written < kDissolveWrites) {
        wait_retrace(pc);
        const std::uint64_t elapsed = pc.clock_us() - start;
        const unsigned due =
            elapsed >= kDissolveUs ? kDissolveWrites : static_cast<unsigned>(elapsed * kDissolveWrites / kDissolveUs);
        for (; written < due; ++written) {
            // Offsets past the 64,000 bytes of the screen lie in the window but show nothing.
            if (offset < kFrameBytes) pc.vga.frame[offset] = 0;
            offset = static_cast<std::uint16_t>(offset + kDissolveStep);
        }
    }
    game.bgi.cleardevice();
}

std::optional<int> start_up(ShellParts& game)
{
    mouse_detect(game);
    read_config_game(game.pc.dir, game.config);
    if (game.config.control == 1) game.pointer.present = false;

    if (run_startup_checks(game) != 0) return 1;
    if (!init_graphics(game)) return 0;

    game.shell.saved_break_handler = game.shell.break_handler;
    game.shell.break_handler = true;
    // Characters 128..255 drawn by the BIOS in graphics mode come out as Kamenický letters.
    game.shell.graphics_chars = assets::system_font().subspan(128 * assets::kSystemGlyphBytes);

    load_palette(game.pc, kStartPalette);
    // Drawing colours address the colour registers directly.
    for (int i = 0; i < 256; ++i) game.bgi.setpalette(i, i);
    clear_world_tables(game.world);
    game.random.seed(game.pc.clock_seed());

    dissolve_screen(game);
    if (!is_mono(game.config)) play_logo_animation(game);
    return std::nullopt;
}

}  // namespace marvo
