/*
 * Runs one subcommand per process: the first argument is looked up in a table, the rest go to the
 * matching function, and its status becomes the exit code. Help and version requests are answered
 * before the lookup. An exception from a command is reported on standard error and turned into a
 * failing status.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>

#include "platform/command_line.h"
#include "platform/files.h"
#include "tools/tool_command.h"

namespace {

struct Command {
    std::string_view name;
    int (*run)(const marvo::tool::Args&);
    std::string_view summary;
};

// Both the lookup in `main` and the list in `usage` walk this table, so an entry here makes a
// command callable and documented at once.
constexpr Command kCommands[] = {
    {"text", marvo::tool::cmd_text, "convert text between UTF-8 and the Kamenický code page"},
    {"script", marvo::tool::cmd_script, "check, show, map, preview and build the game's script"},
    {"pics", marvo::tool::cmd_pics, "pack, unpack and list the room picture file MARVODAT.FIL"},
    {"driver", marvo::tool::cmd_driver, "write or check the graphics driver file VGA256.BGI"},
    {"save", marvo::tool::cmd_save, "show what a saved game (SaveGame.001 ...) holds"},
    {"fli", marvo::tool::cmd_fli, "describe, decode and encode FLI animations such as the start-up logo"},
};

// Goes to stdout when help was asked for and to stderr after a wrong call, so errors don't mix
// with piped output.
void usage(std::FILE* out)
{
    std::fprintf(out,
                 "usage: marvolex-tool COMMAND [ARGS...]\n       marvolex-tool COMMAND --help\n"
                 "       marvolex-tool --help | --version\n\ncommands:\n");
    // A string_view need not end in a zero byte, hence the explicit lengths, which printf wants as
    // int.
    for (const auto& c : kCommands)
        std::fprintf(out, "  %-8.*s %.*s\n", static_cast<int>(c.name.size()), c.name.data(),
                     static_cast<int>(c.summary.size()), c.summary.data());
}

}  // namespace

namespace marvo::tool {

// Looks at every argument, so the flag counts wherever it stands, even after other options.
bool wants_help(const Args& args)
{
    for (const auto& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

}  // namespace marvo::tool

int main(int argc, char** argv)
{
    marvo::ignore_file_size_signal();
    if (argc < 2) {
        usage(stderr);
        return marvo::tool::kUsage;
    }
    std::string_view name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        usage(stdout);
        return marvo::tool::kOk;
    }
    if (name == "--version") {
        if (argc > 2) {
            std::fprintf(stderr, "marvolex-tool: --version takes no arguments\n");
            usage(stderr);
            return marvo::tool::kUsage;
        }
        std::printf("%s\n", marvo::version_line("marvolex-tool").c_str());
        return marvo::tool::kOk;
    }
    // `argc` is at least 2 here, so the range is valid, and empty when only the command was given.
    marvo::tool::Args args(argv + 2, argv + argc);
    for (const auto& c : kCommands) {
        if (c.name != name) continue;
        // Stays in force if `run` throws before it can return a status; the output check below
        // still follows.
        int status = marvo::tool::kFound;
        try {
            status = c.run(args);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "marvolex-tool %s: %s\n", argv[1], e.what());
        }
        // What went to standard output counts only once it is written: a full disk or a
        // closed pipe is an error, whatever the command thought.
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fprintf(stderr, "marvolex-tool %s: cannot write the output: %s\n", argv[1], std::strerror(errno));
            return marvo::tool::kFound;
        }
        return status;
    }
    // Reached only when no name matched, since a match returns from inside the loop.
    std::fprintf(stderr, "marvolex-tool: unknown command '%s'\n", argv[1]);
    usage(stderr);
    return marvo::tool::kUsage;
}
