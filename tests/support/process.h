// Running a child process in a test: standard input given, standard output, error and status back.
#pragma once

#include <string>

namespace test_support {

struct ProcessResult {
    int status = -1;  // the exit status, or 128 + signal
    std::string out;
    std::string err;
};

// Runs `command` through /bin/sh in `dir` (empty: the current folder).
ProcessResult run_with_input(const std::string& command, const std::string& input, const std::string& dir = "");
bool have_program(const std::string& name);

}  // namespace test_support
