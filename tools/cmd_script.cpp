// marvolex-tool script (not written yet).
#include <cstdio>

#include "tools/tool_command.h"

namespace marvo::tool {

int cmd_script(const Args&)
{
    std::fputs("marvolex-tool script: not available yet\n", stderr);
    return kUsage;
}

}  // namespace marvo::tool
