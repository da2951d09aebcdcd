// marvolex-tool script solve: every state a player can bring the game into, searched for the
// end and for dead ends.
#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>

#include "tools/solve/solver.h"
#include "tools/tool_command.h"
#include "tools/tool_io.h"

namespace marvo::tool {

int script_solve(const Args& args)
{
    std::string file;
    solve::Options options;
    options.threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--max-states" && i + 1 < args.size()) {
            const std::string& v = args[++i];
            if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos || v.size() > 12) return kUsage;
            options.max_states = std::stoull(v);
            if (options.max_states == 0) return kUsage;
        } else if (args[i] == "--threads" && i + 1 < args.size()) {
            const std::string& v = args[++i];
            if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos || v.size() > 3) return kUsage;
            options.threads = static_cast<unsigned>(std::stoul(v));
            if (options.threads == 0) return kUsage;
        } else if (args[i] == "--exact") {
            options.merge_inert = false;
        } else if (file.empty() && !args[i].starts_with("--")) {
            file = args[i];
        } else {
            return kUsage;
        }
    }
    if (file.empty()) return kUsage;
    const auto source = read_input(file, kMaxSourceBytes);
    if (!source) return kFound;
    options.progress = [](std::size_t seen, std::size_t queued) {
        std::fprintf(stderr, "solve: %zu states seen, %zu waiting\n", seen, queued);
    };
    const solve::Result r = solve::solve(*source, options);
    std::fputs(solve::format_result(r).c_str(), stdout);
    // A world that cannot be won is dead from the start, so a dead end is counted then too.
    return r.dead_states == 0 ? kOk : kFound;
}

}  // namespace marvo::tool
