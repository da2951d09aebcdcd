// A file of bytes as the game's run time opens it: every operation that fails, and was
// not asked to report its failure, raises the run-time error report.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>

#include "platform/runtime_error.h"

namespace marvo {

class DosFile {
public:
    DosFile() = default;
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;
    DosFile(DosFile&& o) noexcept : f_(o.f_) { o.f_ = nullptr; }
    DosFile& operator=(DosFile&& o) noexcept;
    ~DosFile();

    // Opening and creating report their failure to the caller (the program tests them).
    bool open_read(const std::filesystem::path& p);
    bool create(const std::filesystem::path& p);  // an existing file is truncated

    // Exact reads: a short read raises error 100; a closed file 103.
    void read(std::span<std::uint8_t> out, SourcePlace where = SourcePlace::current());
    // Counted read (the run time's BlockRead with a result): returns how many bytes came.
    std::size_t read_some(std::span<std::uint8_t> out, SourcePlace where = SourcePlace::current());
    void write(std::span<const std::uint8_t> data, SourcePlace where = SourcePlace::current());
    void seek(std::uint32_t pos, SourcePlace where = SourcePlace::current());
    std::uint32_t size(SourcePlace where = SourcePlace::current());
    // Flushes and closes; a failed flush raises error 101.
    void close(SourcePlace where = SourcePlace::current());

private:
    std::FILE* f_ = nullptr;
};

}  // namespace marvo
