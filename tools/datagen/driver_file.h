// Writing the graphics driver file VGA256.BGI: shared by `marvolex-tool driver write` and the
// build's driver generator.
#pragma once

#include <filesystem>

namespace marvo::tool {

// Writes the driver's bytes to FILE; the exit status (kOk, or kFound after a message).
int write_driver_file(const std::filesystem::path& file);

}  // namespace marvo::tool
