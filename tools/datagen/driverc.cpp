// driverc OUT: the build's driver generator; writes the graphics driver file VGA256.BGI (as
// `marvolex-tool driver write`).
#include <cstdio>

#include "platform/files.h"
#include "tools/datagen/driver_file.h"
#include "tools/tool_command.h"

int main(int argc, char** argv)
{
    marvo::ignore_file_size_signal();
    if (argc != 2) {
        std::fputs("usage: driverc OUT.BGI\n", stderr);
        return marvo::tool::kUsage;
    }
    return marvo::tool::write_driver_file(argv[1]);
}
