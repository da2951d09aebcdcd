// The answer of a program that takes no arguments to its command line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/command_line.h"

namespace {

// The usage text carries no newline of its own while the help text ends with one, so the expected
// outputs below require answer_command_line to add the newline after the usage line.
constexpr marvo::ProgramInfo kProgram{"marvolex", "usage: marvolex [--help | --version]", "The game.\n"};

TEST(CommandLine, AnswersHelpAndVersionAndRefusesEverythingElse)
{
    struct Case {
        std::vector<std::string> args;
        int status;  // -1: the program goes on
        std::string out, err;
    };
    const std::string usage = "usage: marvolex [--help | --version]\n";
    // When a known option is followed by another argument, the message names the second one:
    // "--help --version" prints no help and complains about '--version'. An empty string counts as
    // an argument and is refused, unlike the empty list.
    const Case cases[] = {
        {{}, -1, "", ""},
        {{"--help"}, 0, usage + "The game.\n", ""},
        {{"--version"}, 0, std::string("marvolex ") + MARVO_PROJECT_VERSION + "\n", ""},
        {{"-h"}, 2, "", "marvolex: unexpected argument '-h'\n" + usage},
        {{"--help", "--version"}, 2, "", "marvolex: unexpected argument '--version'\n" + usage},
        {{"--version", "x"}, 2, "", "marvolex: unexpected argument 'x'\n" + usage},
        {{"SAVEGAME.001"}, 2, "", "marvolex: unexpected argument 'SAVEGAME.001'\n" + usage},
        {{""}, 2, "", "marvolex: unexpected argument ''\n" + usage},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        const auto status = marvo::answer_command_line(kProgram, c.args, out, err);
        const std::string what = c.args.empty() ? "(none)" : c.args[0];
        // An empty result is folded into -1, so one int column covers both "go on" and a real exit
        // status.
        EXPECT_EQ(status.value_or(-1), c.status) << what;
        EXPECT_EQ(out.str(), c.out) << what;
        EXPECT_EQ(err.str(), c.err) << what;
    }
}

}  // namespace
