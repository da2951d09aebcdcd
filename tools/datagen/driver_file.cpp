/*
 * Builds the driver in memory and hands it to the common output routine, whose success becomes the
 * exit status.
 */
#include "tools/datagen/driver_file.h"

#include <string>

#include "game/graphics/bgi_driver.h"
#include "tools/tool_command.h"
#include "tools/tool_io.h"

namespace marvo::tool {

int write_driver_file(const std::filesystem::path& file)
{
    const auto bytes = make_vga256_driver();
    return write_output(file, std::string(bytes.begin(), bytes.end())) ? kOk : kFound;
}

}  // namespace marvo::tool
