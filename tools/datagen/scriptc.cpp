// scriptc SOURCE OUT.cpp: the build's script generator. Checks the script source and writes
// the C++ of the scrambled bytes the game carries (as `marvolex-tool script build`).
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "tools/datagen/script_build.h"
#include "tools/tool_command.h"

int main(int argc, char** argv)
{
    marvo::ignore_file_size_signal();
    if (argc != 3) {
        std::fputs("usage: scriptc SOURCE.txt OUT.cpp\n", stderr);
        return marvo::tool::kUsage;
    }
    const std::string file = argv[1], out = argv[2];
    if (marvo::same_file(file, out)) {
        std::fprintf(stderr, "%s: is also the script read; write the program's bytes somewhere else\n", out.c_str());
        return marvo::tool::kFound;
    }
    return marvo::tool::build_script_data(file, out);
}
