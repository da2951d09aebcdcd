// A fuzzing process's own scratch folder: made fresh under the system's temporary folder the
// first time it is asked for, and removed when the process ends, so a fuzz run leaves
// nothing behind. When a file cannot be put there (the folder was removed under the running
// fuzzer, the disk is full) that is the harness's trouble, not a fault of the reader under
// test: it says so and leaves the input alone.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace marvo::fuzz {

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "marvo-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder, made again if something removed it; empty when it cannot be had.
    const std::filesystem::path& path()
    {
        std::error_code ec;
        if (!path_.empty() && !std::filesystem::is_directory(path_, ec)) std::filesystem::create_directories(path_, ec);
        if (path_.empty() || ec) {
            std::fprintf(stderr, "fuzz harness: no scratch folder to write into; input skipped\n");
            static const std::filesystem::path none;
            return none;
        }
        return path_;
    }

private:
    std::filesystem::path path_;
};

// The one scratch folder of this process.
inline ScratchFolder& scratch_folder()
{
    static ScratchFolder folder;
    return folder;
}

}  // namespace marvo::fuzz
