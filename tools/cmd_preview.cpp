// marvolex-tool script preview (not written yet).
#include <cstdio>

#include "tools/tool_command.h"

namespace marvo::tool {

int script_preview(const Args&)
{
    std::fputs("marvolex-tool script preview: not available yet\n", stderr);
    return kUsage;
}

}  // namespace marvo::tool
