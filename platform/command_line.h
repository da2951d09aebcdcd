// What every program answers on its command line: --help and --version. The game and the
// setup program take nothing else; anything else is refused with the usage line.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace marvo {

// The project's version, the same for every program (set once in the top CMakeLists.txt).
std::string_view project_version();

struct ProgramInfo {
    std::string_view name;   // as the player types it: "marvolex", "marvolex-setup"
    std::string_view usage;  // the usage line, "usage: NAME ..." without its end of line
    std::string_view help;   // the lines --help prints after the usage line
};

// "NAME VERSION", the answer to --version.
std::string version_line(std::string_view name);

// For a program that takes no arguments. None: nothing, the program goes on. --help or
// --version alone: the answer on `out` and 0. Anything else: what is wrong and the usage
// line on `err`, and 2.
std::optional<int> answer_command_line(const ProgramInfo& program, std::span<const std::string> args, std::ostream& out,
                                       std::ostream& err);

}  // namespace marvo
