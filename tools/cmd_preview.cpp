// marvolex-tool script preview FILE N -o OUT.png [--mono]: text record N of a script
// source printed into a cleared message window, as the player would see it.
#include <cstdio>
#include <string>

#include "game/game.h"
#include "game/graphics/message_window.h"
#include "game/graphics/printers.h"
#include "game/script/text_lookup.h"
#include "platform/files.h"
#include "platform/headless/headless_pc.h"
#include "platform/screenshot.h"
#include "tools/script/script_source.h"
#include "tools/tool_command.h"
#include "tools/tool_io.h"

namespace marvo::tool {

namespace {

// Draws one text record on a headless machine and saves the finished screen as a PNG. The
// arguments are checked first, and an output that is also the script is refused before anything is
// read. The script then goes into the game's own store, where a lookup proves that the record
// exists before it is printed. Clearing and printing both draw into the machine's video memory,
// which the picture is taken from last.
constexpr const char* kHelp =
    "usage: marvolex-tool script preview FILE N -o OUT.png [--mono]\n"
    "Prints text record N of the script source FILE (UTF-8) into a cleared message window\n"
    "and writes the 320 x 200 screen as OUT.png, so that you see how the text wraps and\n"
    "justifies. --mono shows it in the grey of a mono monitor.\n";

// The script buffer as the game holds it. Characters without a Kamenický code read as
// '?', as they do for `script show`; each is named on standard error.
bool load_script(const std::string& file, ScriptStore& store)
{
    const auto utf8 = read_input(file, kMaxSourceBytes);
    if (!utf8) return false;
    const ScriptSource src = convert_script_source(*utf8);
    for (const auto& u : src.unmapped)
        std::fprintf(stderr, "%s:%zu:%zu: warning: U+%04X has no Kamenický code, shown as '?'\n", file.c_str(),
                     u.pos.line, u.pos.column, static_cast<unsigned>(u.character));
    // The length has to fit the script's first two bytes, so this test comes before the store is
    // made, and a refused script leaves the caller's store as it was.
    if (script_end_index(src.text.size()) > kMaxScriptEnd) {
        std::fprintf(stderr, "%s: error: the script is too long for the length in bytes 0-1\n", file.c_str());
        return false;
    }
    store = make_script_store(src.text);
    return true;
}

}  // namespace

int script_preview(const Args& args)
{
    if (wants_help(args)) {
        std::fputs(kHelp, stdout);
        return kOk;
    }
    std::string file, out, number;
    bool mono = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size())
            out = args[++i];
        else if (args[i] == "--mono")
            mono = true;
        else if (file.empty())
            file = args[i];
        else if (number.empty())
            number = args[i];
        else {
            std::fputs(kHelp, stderr);
            return kUsage;
        }
    }
    unsigned long n = 0;
    std::size_t used = 0;
    try {
        n = std::stoul(number, &used);
    } catch (...) {
        // Text that is no number, or one too big for the type, ends up like a missing N: used is
        // 0, which the next test refuses.
        used = 0;
    }
    // The whole argument must be digits the parser took: "12x" stops with used 2 against size 3. N
    // above 65535 is refused because the later cast to 16 bits would turn 65537 into record 1.
    if (file.empty() || out.empty() || used == 0 || used != number.size() || n > 0xFFFF) {
        std::fputs(kHelp, stderr);
        return kUsage;
    }

    if (same_file(file, out)) {
        std::fprintf(stderr, "%s: is also the script read; write the picture somewhere else\n", out.c_str());
        return kFound;
    }
    // The game is built on pc, so pc comes first and is destroyed last.
    HeadlessPc pc;
    Game game(pc);
    game.config.monitor = mono ? 2 : 1;
    if (!load_script(file, game.script)) return kFound;
    TextBuffer probe{};
    if (!lookup_text(game.script, static_cast<std::uint16_t>(n), probe)) {
        std::fprintf(stderr, "%s: there is no text record %lu\n", file.c_str(), n);
        return kFound;
    }
    clear_message_window(game);
    print_text_record(game, static_cast<std::uint16_t>(n));
    const auto png = encode_png_rgb(kScreenWidth, kScreenHeight, screen_rgb(pc.vga));
    return png && write_output(out, *png, {file}) ? kOk : kFound;
}

}  // namespace marvo::tool
