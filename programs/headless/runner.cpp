#include "programs/headless/runner.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "game/data/assets.h"
#include "game/data/script_data.h"
#include "game/game.h"
#include "game/graphics/palette.h"
#include "game/input/pointer.h"
#include "tools/script/checker.h"
#include "game/script/scan.h"
#include "tools/script/script_source.h"
#include "game/shell/play.h"
#include "game/shell/program.h"
#include "platform/headless/event_list.h"
#include "platform/headless/headless_pc.h"
#include "platform/runtime_error.h"
#include "programs/headless/state_file.h"
#include "programs/headless/transcript_file.h"
#include "shared/config.h"

namespace marvo {

namespace {

struct Options {
    std::optional<std::string> events, shots, state, script, transcript;
    std::optional<std::uint32_t> seed;
    bool play = false;
    bool clock = false;
    bool help = false;
};

struct UsageError {
    std::string message;
};

constexpr char kUsage[] =
    "usage: marvolex-headless [--events FILE] [--shots DIR] [--state FILE] [--seed N]\n"
    "                         [--play] [--script FILE] [--transcript FILE] [--clock] [--help]\n";

constexpr char kHelp[] =
    "The game program on the headless machine, in the current folder.\n"
    "  --events FILE      the event list: key NAME, type TEXT, move X Y, click [BUTTON] [X Y],\n"
    "                     quick-key NAME, quick-click [BUTTON] [X Y] (let go in the same moment),\n"
    "                     press [BUTTON], release [BUTTON], wait MS, shot NAME, close; '#' comments\n"
    "  --shots DIR        where `shot NAME` writes NAME.png (default: the current folder)\n"
    "  --state FILE       the world at the end of the run, also when the events ran out\n"
    "  --seed N           the clock the random generator is seeded from\n"
    "  --play             a game at once in room 1: no start-up, logo or menu\n"
    "  --script FILE      a script source (UTF-8) instead of the one the game carries\n"
    "  --transcript FILE  every text the player read, one line each\n"
    "  --clock            at the end, the virtual time the run took on standard error\n"
    "Exit status: the program's own, 99 when the events ran out, 1 for a script with errors,\n"
    "2 for a bad command line or event list.\n";

Options parse_options(const std::vector<std::string>& args)
{
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::optional<std::string>& into) {
            if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
            into = args[++i];
        };
        if (a == "--events") value(o.events);
        else if (a == "--shots") value(o.shots);
        else if (a == "--state") value(o.state);
        else if (a == "--script") value(o.script);
        else if (a == "--transcript") value(o.transcript);
        else if (a == "--play") o.play = true;
        else if (a == "--clock") o.clock = true;
        else if (a == "--help") o.help = true;
        else if (a == "--seed") {
            std::optional<std::string> s;
            value(s);
            std::uint32_t n = 0;
            auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), n);
            if (ec != std::errc() || end != s->data() + s->size()) throw UsageError{"--seed needs a number, not '" + *s + "'"};
            o.seed = n;
        } else throw UsageError{"unknown option '" + a + "'"};
    }
    return o;
}

std::optional<std::string> read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
}

bool write_file(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// The script of the run, scrambled as the program carries it: the built-in one, or an
// author's source that the checker passes. Diagnostics go to standard error.
bool load_script(Game& game, const Options& o)
{
    if (!o.script) {
        load_stored_script(game.script, assets::stored_script());
        return true;
    }
    const auto source = read_file(*o.script);
    if (!source) {
        std::cerr << "marvolex-headless: cannot read the script " << *o.script << "\n";
        return false;
    }
    const auto diagnostics = check_script(*source);
    for (const auto& d : diagnostics) std::cerr << format_diagnostic(*o.script, d) << "\n";
    if (has_errors(diagnostics)) return false;
    const ScriptSource converted = convert_script_source(*source);
    const auto stored = scramble_script(converted.text);
    load_stored_script(game.script, stored);
    return true;
}

// What the start-up does before the menu's "play", without checks, logo or menu: the mouse,
// SETUP.CFG (none: colour and keyboard), the world tables, the random generator, and the
// script made readable. The interface colours stand in until a room picture brings its palette.
int play_at_once(Game& game)
{
    mouse_detect(game);
    game.config = SetupConfig{1, 1};
    read_config_game(game.pc.dir, game.config);
    if (game.config.control == 1) game.mouse.present = false;
    for (const auto& c : assets::interface_colours()) set_palette_entry(game.pc, c.index, c.r, c.g, c.b);
    clear_world_tables(game.world);
    game.random.seed(game.pc.clock_seed());
    unscramble_script(game.script);
    game.flags.damaged_ending = false;
    play(game);
    return 0;
}

}  // namespace

int run_headless(const std::vector<std::string>& args)
{
    Options o;
    try {
        o = parse_options(args);
    } catch (const UsageError& e) {
        std::cerr << "marvolex-headless: " << e.message << "\n" << kUsage;
        return kUsageError;
    }
    if (o.help) {
        std::cout << kUsage << kHelp;
        return 0;
    }

    HeadlessPc pc;
    pc.set_echo_console(true);
    if (o.seed) pc.set_seed(*o.seed);
    if (o.shots) pc.set_shots_dir(*o.shots);
    if (o.events) {
        const auto list = read_file(*o.events);
        if (!list) {
            std::cerr << "marvolex-headless: cannot read the event list " << *o.events << "\n";
            return kUsageError;
        }
        try {
            pc.set_events(parse_event_list(*list));
        } catch (const EventListError& e) {
            std::cerr << *o.events << ":" << e.line << ": " << e.message << "\n";
            return kUsageError;
        }
    }

    Game game(pc);
    TranscriptLines transcript;
    if (o.transcript) game.transcript = &transcript;
    if (!load_script(game, o)) return kScriptError;

    int status = 0;
    try {
        status = o.play ? play_at_once(game) : run_program(game);
    } catch (const ProgramExit& e) {
        status = e.code;
        if (status == HeadlessPc::kEventsExhausted) std::cerr << "marvolex-headless: the event list ran out\n";
    } catch (const RuntimeError& e) {
        status = report_runtime_error(pc, e);
    }

    if (o.clock) std::cerr << "marvolex-headless: virtual time " << pc.clock_us() / 1000 << " ms\n";
    transcript.console(pc.console());
    if (o.transcript && !write_file(*o.transcript, transcript.text()))
        std::cerr << "marvolex-headless: cannot write the transcript " << *o.transcript << "\n";
    if (o.state && !write_file(*o.state, world_state_lines(game)))
        std::cerr << "marvolex-headless: cannot write the state " << *o.state << "\n";
    return status;
}

}  // namespace marvo
