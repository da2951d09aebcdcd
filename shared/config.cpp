#include "shared/config.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/dos_file.h"
#include "platform/files.h"
#include "platform/runtime_error.h"

namespace marvo {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kConfigName = "setup.cfg";
constexpr std::string_view kNewConfigName = "SETUP.CFG";

std::uint8_t in_range_or_one(std::uint8_t value) { return value == 1 || value == 2 ? value : 1; }

// One byte by a counted read: 1 when the file has no more.
std::uint8_t read_byte_or_one(DosFile& f)
{
    std::array<std::uint8_t, 1> b{};
    return f.read_some(b) == 1 ? b[0] : 1;
}

}  // namespace

std::optional<fs::path> find_config_file(const fs::path& dir) { return find_file_in(dir, kConfigName); }

void read_config_setup(const fs::path& dir, SetupConfig& config)
{
    config.monitor = 1;
    config.control = 1;
    auto path = find_config_file(dir);
    DosFile f;
    if (!path || !f.open_read(*path)) return;
    f.read(std::span(&config.monitor, 1));
    f.read(std::span(&config.control, 1));
    config.monitor = in_range_or_one(config.monitor);
    config.control = in_range_or_one(config.control);
    f.close();
}

void read_config_game(const fs::path& dir, SetupConfig& config)
{
    auto path = find_config_file(dir);
    DosFile f;
    if (!path || !f.open_read(*path)) {
        config.monitor = 1;
        return;
    }
    config.monitor = read_byte_or_one(f);
    config.control = read_byte_or_one(f);
    f.close();
}

bool write_config(const fs::path& dir, const SetupConfig& config)
{
    auto existing = find_config_file(dir);
    // A player who keeps the settings elsewhere through a symbolic link keeps the link: the
    // file it points to is the one replaced.
    const fs::path target = existing ? *existing : dir / std::string(kNewConfigName);

    const std::array<std::uint8_t, 2> bytes{config.monitor, config.control};
    return replace_file_or_report(target, bytes);
}

}  // namespace marvo
