// SETUP.CFG: two bytes, the monitor type and the control method.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace marvo {

struct SetupConfig {
    std::uint8_t monitor = 0;  // 1 colour VGA, 2 mono VGA
    std::uint8_t control = 0;  // 1 keyboard, 2 mouse
};

constexpr std::uint8_t kMonoMonitor = 2;

// The mono monitor shows every colour as its grey.
constexpr bool is_mono(const SetupConfig& config) { return config.monitor == kMonoMonitor; }

// Both programs open the file as "setup.cfg" in their current directory; DOS did not
// tell the spellings apart, so any letter case of the name is the same file here.
std::optional<std::filesystem::path> find_config_file(const std::filesystem::path& dir);

// The setup program's reader: a missing (or unreadable) file leaves the defaults 1 and 1;
// a file shorter than two bytes raises the run-time error 100 (read past the end); a
// value other than 1 or 2 becomes 1.
void read_config_setup(const std::filesystem::path& dir, SetupConfig& config);

// The game's reader: a missing file sets `monitor` to 1 and leaves `control` as it is;
// a byte the file does not have reads as 1; values are taken as stored.
void read_config_game(const std::filesystem::path& dir, SetupConfig& config);

// Writes the two bytes, `monitor` first. A new file is called SETUP.CFG; an existing one
// keeps its name. The bytes go to a temporary file beside it that then replaces it, so a
// failed write leaves the previous file whole. Returns false, and writes nothing, when the
// file cannot be created; a failure after that raises the run-time error report.
bool write_config(const std::filesystem::path& dir, const SetupConfig& config);

}  // namespace marvo
