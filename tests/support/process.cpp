/*
 * Runs shell commands for tests through std::system, with files in a scratch folder in place of
 * pipes. run_with_input writes the input there, points the three standard streams at that folder
 * and reads the results back once the command has ended.
 */
#include "tests/support/process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/read_text.h"

namespace test_support {

namespace {

std::string quote(const std::string& s)
{
    // A single quote cannot stand inside single quotes, so each one closes the string, adds an
    // escaped quote and opens it again.
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

ProcessResult run_with_input(const std::string& command, const std::string& input, const std::string& dir)
{
    auto tmp = std::filesystem::temp_directory_path() /
               ("marvo-proc-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
    std::filesystem::create_directories(tmp);
    {
        std::ofstream(tmp / "in", std::ios::binary) << input;
    }
    // If the cd fails, the command is skipped, out and err are not created and read_text gives
    // empty strings.
    std::string cmd = (dir.empty() ? "" : "cd " + quote(dir) + " && ") + command + " <" + quote((tmp / "in").string()) +
                      " >" + quote((tmp / "out").string()) + " 2>" + quote((tmp / "err").string());
    int raw = std::system(cmd.c_str());
    ProcessResult r;
    if (raw != -1 && WIFEXITED(raw))
        r.status = WEXITSTATUS(raw);
    else if (raw != -1 && WIFSIGNALED(raw))
        r.status = 128 + WTERMSIG(raw);
    r.out = read_text(tmp / "out");
    r.err = read_text(tmp / "err");
    std::filesystem::remove_all(tmp);
    return r;
}

bool have_program(const std::string& name)
{
    return std::system(("command -v " + quote(name) + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace test_support
