// marvolex-tool script: check, show, map and build the game's script (preview is the text
// renderer's, in cmd_preview.cpp).
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/files.h"
#include "tools/datagen/script_build.h"
#include "tools/script/checker.h"
#include "tools/script/script_show.h"
#include "tools/script/script_source.h"
#include "tools/tool_command.h"
#include "tools/tool_io.h"

// Runs the script subcommands, which share one way of loading a script and one usage text.
// cmd_script picks the handler by the first argument. The handlers here get the whole list, so
// their own arguments start at index 1, while preview and solve get the list without their name.
// Show and map work on a store made by load, whereas check and build take the source by
// themselves. Only map starts another program, and it needs the environment declared here for
// that.
extern char** environ;

namespace marvo::tool {

namespace {

constexpr const char* kUsageText =
    "usage: marvolex-tool script check FILE\n"
    "       marvolex-tool script show FILE text|description|room|object N\n"
    "       marvolex-tool script map FILE -o OUT.dot|OUT.svg|OUT.png\n"
    "       marvolex-tool script build FILE -o OUT.cpp\n"
    "       marvolex-tool script solve FILE [--max-states N] [--threads N] [--exact]\n"
    "       marvolex-tool script preview ...\n"
    "FILE is the script source in UTF-8 (game/data/marvolex.txt).\n";

int usage()
{
    std::fputs(kUsageText, stderr);
    return kUsage;
}

// The script text as the engine reads it; characters without a code read as '?'.
std::optional<ScriptStore> load(const std::string& file)
{
    const auto source = read_input(file, kMaxSourceBytes);
    if (!source) return std::nullopt;
    const ScriptSource src = convert_script_source(*source);
    if (script_end_index(src.text.size()) > kMaxScriptEnd) {
        std::fprintf(stderr, "%s: error: the script is too long for the length in bytes 0-1\n", file.c_str());
        return std::nullopt;
    }
    return make_script_store(src.text);
}

// The path after -o, and the one other argument.
bool split_output(const Args& args, std::string& file, std::string& out)
{
    // Exactly four arguments are taken, the subcommand's name included, and -o may stand before or
    // after the script. "map -o a.svg s.txt" finds -o at 1 and takes the file from 3; "map s.txt
    // -o a.svg" finds it at 2 and takes the file from 1. A -o in last place has no path after it
    // and gives false.
    if (args.size() != 4) return false;
    for (std::size_t i = 1; i < 4; ++i) {
        if (args[i] == "-o" && i + 1 < 4) {
            out = args[i + 1];
            file = args[i == 1 ? 3 : 1];
            return true;
        }
    }
    return false;
}

int check(const Args& args)
{
    if (args.size() != 2) return usage();
    const auto source = read_input(args[1], kMaxSourceBytes);
    if (!source) return kFound;
    return report(args[1], check_script(*source)) ? kOk : kFound;
}

int show(const Args& args)
{
    if (args.size() != 4) return usage();
    const std::string& what = args[2];
    // An unknown kind is a usage error, told before the script is read, so that it is not reported
    // later as a record that does not exist.
    if (what != "text" && what != "description" && what != "room" && what != "object") return usage();
    unsigned long n = 0;
    try {
        std::size_t used = 0;
        n = std::stoul(args[3], &used);
        // Trailing characters are refused, as in "7a", and so is a number that the cast to 16 bits
        // below would wrap.
        if (used != args[3].size() || n > 0xFFFF) return usage();
    } catch (const std::exception&) {
        return usage();
    }
    auto store = load(args[1]);
    if (!store) return kFound;
    const auto shown = show_script_item(*store, what, static_cast<std::uint16_t>(n));
    if (!shown) {
        std::fprintf(stderr, "marvolex-tool script show: %s has no %s record %lu\n", args[1].c_str(), what.c_str(), n);
        return kFound;
    }
    std::printf("%s\n", shown->c_str());
    return kOk;
}

bool ends_with(const std::string& s, const std::string& tail)
{
    // The size is compared first because the subtraction is unsigned and would wrap for a string
    // shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A missing program is kept apart from a failed drawing because map gives a different message for
// each.
enum class DotResult { made, not_installed, failed };

// Runs Graphviz's dot on `dot_file`, drawing into `out`.
DotResult run_dot(const std::string& format, const std::string& dot_file, const std::string& out)
{
    // posix_spawnp takes pointers to writable characters, so the arguments are built in local
    // strings that stay alive until the call is over. No shell is involved, so spaces in a path
    // need no quoting.
    std::string fmt = "-T" + format;
    std::string o = "-o" + out;
    std::string in = dot_file;
    char prog[] = "dot";
    char* argv[] = {prog, fmt.data(), o.data(), in.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "dot", nullptr, nullptr, argv, environ) != 0) return DotResult::not_installed;
    int status = 0;
    // Waiting makes the call synchronous: the caller deletes the input and reads the drawing as
    // soon as this function returns.
    if (waitpid(pid, &status, 0) < 0) return DotResult::failed;
    // Some systems report a failed exec only through the child, which then exits with 127, so that
    // status counts as not installed too. A child ended by a signal has not exited normally and
    // counts as failed.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return DotResult::not_installed;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? DotResult::made : DotResult::failed;
}

// What Graphviz draws of even the largest world stays far below this.
constexpr std::size_t kMaxMapPictureBytes = std::size_t{64} << 20;

int map(const Args& args)
{
    std::string file, out;
    if (!split_output(args, file, out)) return usage();
    // An empty format stands for .dot, which needs no drawing. The next line tells it apart from
    // an ending that is not supported, which is a usage error. The comparison is case-sensitive.
    const std::string format = ends_with(out, ".svg") ? "svg" : ends_with(out, ".png") ? "png" : "";
    if (format.empty() && !ends_with(out, ".dot")) return usage();
    if (same_file(file, out)) {
        std::fprintf(stderr, "%s: is also the script read; write the map somewhere else\n", out.c_str());
        return kFound;
    }
    auto store = load(file);
    if (!store) return kFound;
    const std::string dot = room_map_dot(*store);
    if (format.empty()) return write_output(out, dot, {file}) ? kOk : kFound;

    // Graphviz draws into a scratch file beside the output; what it drew then replaces the
    // output the one safe way.
    const auto drawn = make_scratch(out);
    if (!drawn) return kFound;
    const auto source = make_scratch(out + ".dot");
    // The drawing's scratch file exists by now, so each way out from here on has to discard it.
    // The source's is discarded only if it was made.
    if (!source || !write_output(*source, dot)) {
        discard_scratch(*drawn);
        if (source) discard_scratch(*source);
        return kFound;
    }
    const DotResult r = run_dot(format, source->string(), drawn->string());
    // The source has served its purpose whether dot succeeded or not, so it goes before the result
    // is looked at.
    discard_scratch(*source);
    if (r != DotResult::made) {
        discard_scratch(*drawn);
        if (r == DotResult::not_installed)
            std::fprintf(stderr, "%s: Graphviz's dot is not installed; a .dot output needs no Graphviz\n", out.c_str());
        else
            std::fprintf(stderr, "%s: Graphviz's dot could not draw the map\n", out.c_str());
        return kFound;
    }
    // The picture is held in memory before its scratch file is deleted. A failed read leaves it
    // empty, and then the output is not written.
    const auto picture = read_input(*drawn, kMaxMapPictureBytes);
    discard_scratch(*drawn);
    return picture && write_output(out, *picture, {file}) ? kOk : kFound;
}

int build(const Args& args)
{
    std::string file, out;
    if (!split_output(args, file, out)) return usage();
    if (same_file(file, out)) {
        std::fprintf(stderr, "%s: is also the script read; write the program's bytes somewhere else\n", out.c_str());
        return kFound;
    }
    return build_script_data(file, out);
}

}  // namespace

int cmd_script(const Args& args)
{
    // A request for help under preview is passed on, since preview has a help text of its own.
    if (args.empty() || (wants_help(args) && args[0] != "preview")) {
        // Help that was asked for goes to standard output with kOk; a call without arguments gets
        // the same text on standard error with kUsage.
        std::fputs(kUsageText, args.empty() ? stderr : stdout);
        return args.empty() ? kUsage : kOk;
    }
    const std::string& sub = args[0];
    if (sub == "preview") return script_preview(Args(args.begin() + 1, args.end()));
    if (sub == "solve") {
        const int status = script_solve(Args(args.begin() + 1, args.end()));
        // script_solve returns kUsage without printing anything, so the usage text is added here.
        return status == kUsage ? usage() : status;
    }
    if (sub == "check") return check(args);
    if (sub == "show") return show(args);
    if (sub == "map") return map(args);
    if (sub == "build") return build(args);
    return usage();
}

}  // namespace marvo::tool
