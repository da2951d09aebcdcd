// Checking the script source and writing the C++ of the bytes the game carries: shared by
// `marvolex-tool script check | build` and the build's script generator.
#pragma once

#include <string>
#include <vector>

namespace marvo {
struct Diagnostic;
}

namespace marvo::tool {

// Prints the diagnostics as FILE:LINE:COL lines (past the first few, only counted); true
// when there is no error among them.
bool report(const std::string& file, const std::vector<Diagnostic>& diagnostics);

// Checks FILE and writes OUT.cpp with the scrambled script bytes; on an error OUT is removed,
// so no stale output passes for a good one. Returns the exit status (kOk or kFound). The
// caller refuses an OUT that is FILE.
int build_script_data(const std::string& file, const std::string& out);

}  // namespace marvo::tool
