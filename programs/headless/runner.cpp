#include "programs/headless/runner.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "game/data/assets.h"
#include "game/data/script_data.h"
#include "game/game.h"
#include "game/graphics/palette.h"
#include "game/input/pointer.h"
#include "game/script/scan.h"
#include "game/shell/play.h"
#include "game/shell/program.h"
#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/headless/event_list.h"
#include "platform/headless/headless_pc.h"
#include "platform/runtime_error.h"
#include "programs/headless/state_file.h"
#include "programs/headless/transcript_file.h"
#include "shared/config.h"
#include "shared/player_folder.h"
#include "tools/script/checker.h"
#include "tools/script/script_source.h"

namespace marvo {

namespace {

namespace fs = std::filesystem;

struct Options {
    std::optional<std::string> events, shots, state, script, transcript;
    std::optional<std::uint32_t> seed;
    bool play = false;
    bool clock = false;
    bool help = false;
    bool version = false;
};

struct UsageError {
    std::string message;
};

constexpr char kUsage[] =
    "usage: marvolex-headless [--events FILE] [--shots DIR] [--state FILE] [--seed N]\n"
    "                         [--play] [--script FILE] [--transcript FILE] [--clock]\n"
    "                         [--help] [--version]\n";

constexpr char kHelp[] =
    "The game program on the headless machine, in the current folder (installed and started\n"
    "elsewhere: the player's folder, as marvolex).\n"
    "  --events FILE      the event list: key NAME, type TEXT, move X Y, click [BUTTON] [X Y],\n"
    "                     quick-key NAME, quick-click [BUTTON] [X Y] (let go in the same moment),\n"
    "                     press [BUTTON], release [BUTTON], wait MS, shot NAME, close; '#' comments\n"
    "  --shots DIR        where `shot NAME` writes NAME.png (default: the current folder)\n"
    "  --state FILE       what the run changed in the world of a new game, also when the\n"
    "                     events ran out\n"
    "  --seed N           the clock the random generator is seeded from\n"
    "  --play             a game at once in room 1: no start-up, logo or menu\n"
    "  --script FILE      a script source (UTF-8) instead of the one the game carries\n"
    "  --transcript FILE  every text the player read, one line each\n"
    "  --clock            at the end, the virtual time the run took on standard error\n"
    "  --help             this text\n"
    "  --version          the version\n"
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
        if (a == "--events")
            value(o.events);
        else if (a == "--shots")
            value(o.shots);
        else if (a == "--state")
            value(o.state);
        else if (a == "--script")
            value(o.script);
        else if (a == "--transcript")
            value(o.transcript);
        else if (a == "--play")
            o.play = true;
        else if (a == "--clock")
            o.clock = true;
        else if (a == "--help")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--seed") {
            std::optional<std::string> s;
            value(s);
            std::uint32_t n = 0;
            auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), n);
            if (ec != std::errc() || end != s->data() + s->size())
                throw UsageError{"--seed needs a number, not '" + *s + "'"};
            o.seed = n;
        } else
            throw UsageError{"unknown option '" + a + "'"};
    }
    return o;
}

// The longest event list taken: a walkthrough has a few kilobytes.
constexpr std::size_t kMaxEventListBytes = std::size_t{4} << 20;

// A file the run reads, whole, or nothing after a message that names it (`what`) and says
// why: a folder, a file that cannot be read, one larger than `limit` (said at once when the
// system knows its size, after `limit` bytes of a device or a pipe).
std::optional<std::string> read_input_file(const std::string& what, const std::string& path, std::size_t limit)
{
    auto refuse = [&](const std::string& why) {
        std::cerr << "marvolex-headless: " << what << " " << path << ": " << why << "\n";
        return std::nullopt;
    };
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (fs::is_directory(status)) return refuse("is a folder, not a file");
    if (fs::is_regular_file(status) && fs::file_size(path, ec) > limit)
        return refuse("too large: more than the " + std::to_string(limit) + " bytes such a file may have");
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse(std::string("cannot open: ") + std::strerror(errno));
    std::string text;
    char buf[65536];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        if (static_cast<std::size_t>(in.gcount()) > limit - text.size())
            return refuse("too large: more than the " + std::to_string(limit) + " bytes such a file may have");
        text.append(buf, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return refuse("cannot read");
    return text;
}

// Two names of one place, also for a file not made yet ("o.txt" and "./o.txt").
bool same_place(const fs::path& a, const fs::path& b)
{
    std::error_code ea, eb;
    const auto ca = fs::weakly_canonical(fs::absolute(a, ea), ea), cb = fs::weakly_canonical(fs::absolute(b, eb), eb);
    return !ea && !eb && ca == cb;
}

// The files the game reads and writes in the folder it plays in.
bool is_game_file_name(std::string name)
{
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static constexpr std::string_view kNames[] = {"setup.cfg",    "marvodat.fil", "vga256.bgi",   "savegame.001",
                                                  "savegame.002", "savegame.003", "savegame.004", "savegame.005"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

// Why an output of the run may not be written where it is named: it is one of the run's
// inputs (the event list, the script, the other output), or one of the game's own files in
// the folder the game plays in, whatever the spelling or link that names it.
std::optional<std::string> output_conflict(const Options& o, const std::string& out)
{
    const std::pair<const std::optional<std::string>*, const char*> others[] = {{&o.events, "the event list"},
                                                                                {&o.script, "the script"},
                                                                                {&o.transcript, "the transcript"},
                                                                                {&o.state, "the state"}};
    for (const auto& [other, name] : others)
        if (*other && &**other != &out && (same_file(out, **other) || same_place(out, **other)))
            return std::string("is also ") + name;
    const auto target = link_target(out);
    for (const fs::path& p : {fs::path(out), target ? *target : fs::path(out)}) {
        const fs::path folder = p.parent_path().empty() ? fs::path(".") : p.parent_path();
        if (is_game_file_name(p.filename().string()) && same_file(folder, "."))
            return "is one of the game's own files (SETUP.CFG, MARVODAT.FIL, VGA256.BGI, SaveGame.00N)";
    }
    return std::nullopt;
}

void write_output(const char* what, const std::string& path, const std::string& text)
{
    std::string why;
    if (!replace_file(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), &why))
        std::cerr << "marvolex-headless: cannot write " << what << " " << path << ": " << why << "\n";
}

// The script of the run, scrambled as the program carries it: the built-in one, or an
// author's source that the checker passes. Diagnostics go to standard error.
bool load_script(Game& game, const Options& o)
{
    if (!o.script) {
        load_stored_script(game.script, assets::stored_script());
        return true;
    }
    const auto source = read_input_file("the script", *o.script, kMaxScriptSourceBytes);
    if (!source) return false;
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
int play_at_once(Game& game, bool read_setup = true)
{
    mouse_detect(game);
    game.config = SetupConfig{1, 1};
    if (read_setup) read_config_game(game.pc.dir, game.config);
    if (game.config.control == 1) game.pointer.present = false;
    for (const auto& c : assets::interface_colours()) set_palette_entry(game.pc, c.index, c.r, c.g, c.b);
    clear_world_tables(game.world);
    game.random.seed(game.pc.clock_seed());
    unscramble_script(game.script);
    game.flags.damaged_ending = false;
    play(game);
    return 0;
}

// The world as a new game in room 1 starts it: the run's script played with no events, by
// the keyboard (whose first wait for a key ends the run; the mouse's pointer never waits).
std::string new_game_state(const ScriptStore& script)
{
    HeadlessPc pc;
    Game game(pc);
    game.script = script;
    try {
        play_at_once(game, false);
    } catch (const ProgramExit&) {
        // the empty event list ran out at the first look for input: the game is set up
    }
    return world_state_lines(game);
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
    if (o.version) {
        std::cout << version_line("marvolex-headless") << "\n";
        return 0;
    }
    for (const auto& [out, what] : {std::pair{&o.transcript, "--transcript"}, std::pair{&o.state, "--state"}}) {
        if (!*out) continue;
        if (const auto conflict = output_conflict(o, **out)) {
            std::cerr << "marvolex-headless: " << what << " " << **out << ": " << *conflict
                      << "; write it somewhere else\n";
            return kUsageError;
        }
    }

    HeadlessPc pc;
    pc.set_echo_console(true);
    if (std::string why; !use_game_folders(pc, why)) {
        std::cerr << "marvolex-headless: " << why << "\n";
        return 1;
    }
    if (o.seed) pc.set_seed(*o.seed);
    if (o.shots) pc.set_shots_dir(*o.shots);
    if (o.events) {
        const auto list = read_input_file("the event list", *o.events, kMaxEventListBytes);
        if (!list) return kUsageError;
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
    const std::string start_state = o.state ? new_game_state(game.script) : std::string();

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
    if (o.transcript) write_output("the transcript", *o.transcript, transcript.text());
    if (o.state)
        write_output("the state", *o.state,
                     "# what differs from a new game\n" + state_differences(start_state, world_state_lines(game)));
    return status;
}

}  // namespace marvo
