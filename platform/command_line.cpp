/*
 * Answers a command line that asks for help or the version, and rejects any other argument with
 * the usage line on `err`. An empty result means there were no arguments to answer; otherwise it
 * holds the exit status.
 */
#include "platform/command_line.h"

namespace marvo {

namespace {

constexpr int kUsageStatus = 2;

}  // namespace

std::string_view project_version() { return MARVO_VERSION; }

std::string version_line(std::string_view name)
{
    std::string line(name);
    line += ' ';
    line += project_version();
    return line;
}

std::optional<int> answer_command_line(const ProgramInfo& program, std::span<const std::string> args, std::ostream& out,
                                       std::ostream& err)
{
    if (args.empty()) return std::nullopt;
    if (args.size() == 1 && args[0] == "--help") {
        out << program.usage << '\n' << program.help;
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        out << version_line(program.name) << '\n';
        return 0;
    }
    // A lone `--help` or `--version` has returned above, so `args[1]` exists here: `--help x`
    // reports `x`.
    const std::string& odd = args[0] == "--help" || args[0] == "--version" ? args[1] : args[0];
    err << program.name << ": unexpected argument '" << odd << "'\n" << program.usage << '\n';
    return kUsageStatus;
}

}  // namespace marvo
