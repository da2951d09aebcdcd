#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/files.h"
#include "programs/headless/runner.h"

int main(int argc, char** argv)
{
    marvo::ignore_file_size_signal();
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        return marvo::run_headless(args);
    } catch (const std::exception& e) {
        // Out of memory, say: a message and a failure, never an abort.
        std::fprintf(stderr, "marvolex-headless: %s\n", e.what());
        return 1;
    }
}
