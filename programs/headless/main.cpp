#include <string>
#include <vector>

#include "programs/headless/runner.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return marvo::run_headless(args);
}
