// marvolex-tool pics (not written yet).
#include <cstdio>

#include "tools/tool_command.h"

namespace marvo::tool {

int cmd_pics(const Args&)
{
    std::fputs("marvolex-tool pics: not available yet\n", stderr);
    return kUsage;
}

}  // namespace marvo::tool
