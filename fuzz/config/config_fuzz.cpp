// libFuzzer target: arbitrary bytes as SETUP.CFG, read by the setup program's reader and by
// the game's. Whatever the file holds, each reader ends with the values its rules give.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/scratch_folder.h"
#include "platform/runtime_error.h"
#include "shared/config.h"

namespace {

void require(bool ok)
{
    if (!ok) std::abort();
}

// The file the harness wrote, still there as written: something outside (a clean-up of the
// temporary folder) may take it away while the readers run, and that is no fault of theirs.
bool still_written(const std::filesystem::path& file, std::size_t size)
{
    std::error_code ec;
    return std::filesystem::file_size(file, ec) == size && !ec;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path& dir = marvo::fuzz::scratch_folder().path();
    if (dir.empty()) return 0;
    {
        std::ofstream out(dir / "SETUP.CFG", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        out.close();
        if (!out) {
            // The readers are not to blame for a file the harness could not write.
            std::fprintf(stderr, "fuzz harness: cannot write %s; input skipped\n", (dir / "SETUP.CFG").c_str());
            return 0;
        }
    }

    const std::filesystem::path file = dir / "SETUP.CFG";
    marvo::SetupConfig game{};
    marvo::read_config_game(dir, game);
    if (!still_written(file, size)) return 0;
    require(game.monitor == (size >= 1 ? data[0] : 1));
    require(game.control == (size >= 2 ? data[1] : 1));

    marvo::SetupConfig setup{};
    try {
        marvo::read_config_setup(dir, setup);
        if (!still_written(file, size)) return 0;
        require(size >= 2);
        require(setup.monitor == (data[0] == 2 ? 2 : 1));
        require(setup.control == (data[1] == 2 ? 2 : 1));
    } catch (const marvo::RuntimeError& e) {
        if (!still_written(file, size)) return 0;
        require(size < 2 && e.code == 100);
    }
    return 0;
}
