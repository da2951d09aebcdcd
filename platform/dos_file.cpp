/*
 * Wraps one C stdio stream that the object owns: opening replaces it, moving hands it over, and
 * closing or destruction ends it. The transfer and position calls first check that a stream is
 * open and otherwise raise the run-time error with the caller's place, while opening only returns
 * false.
 */
#include "platform/dos_file.h"

#include <cerrno>

#include "platform/runtime_error.h"

namespace marvo {

DosFile& DosFile::operator=(DosFile&& o) noexcept
{
    // Assigning an object to itself must not close the stream it keeps.
    if (this != &o) {
        if (f_) std::fclose(f_);
        f_ = o.f_;
        o.f_ = nullptr;
    }
    return *this;
}

DosFile::~DosFile()
{
    if (f_) std::fclose(f_);
}

bool DosFile::open_read(const std::filesystem::path& p)
{
    if (f_) std::fclose(f_);
    // A failed open leaves null here, so a later read raises kFileNotOpen instead of using the
    // stream closed above.
    f_ = std::fopen(p.c_str(), "rb");
    return f_ != nullptr;
}

bool DosFile::create(const std::filesystem::path& p)
{
    if (f_) std::fclose(f_);
    f_ = std::fopen(p.c_str(), "wb");
    return f_ != nullptr;
}

void DosFile::read(std::span<std::uint8_t> out, SourcePlace where)
{
    if (!f_) raise_runtime_error(io_error::kFileNotOpen, where);
    if (std::fread(out.data(), 1, out.size(), f_) != out.size()) raise_runtime_error(io_error::kReadPastEnd, where);
}

std::size_t DosFile::read_some(std::span<std::uint8_t> out, SourcePlace where)
{
    if (!f_) raise_runtime_error(io_error::kFileNotOpen, where);
    // Fewer bytes than asked for, even 0 at the end of the file, are returned without raising.
    return std::fread(out.data(), 1, out.size(), f_);
}

void DosFile::write(std::span<const std::uint8_t> data, SourcePlace where)
{
    if (!f_) raise_runtime_error(io_error::kFileNotOpen, where);
    if (std::fwrite(data.data(), 1, data.size(), f_) != data.size())
        raise_runtime_error(io_error_from_errno(errno), where);
}

void DosFile::seek(std::uint32_t pos, SourcePlace where)
{
    if (!f_) raise_runtime_error(io_error::kFileNotOpen, where);
    if (std::fseek(f_, static_cast<long>(pos), SEEK_SET) != 0) raise_runtime_error(io_error::kReadPastEnd, where);
}

std::uint32_t DosFile::size(SourcePlace where)
{
    if (!f_) raise_runtime_error(io_error::kFileNotOpen, where);
    long here = std::ftell(f_);
    std::fseek(f_, 0, SEEK_END);
    long end = std::ftell(f_);
    std::fseek(f_, here, SEEK_SET);
    return end < 0 ? 0 : static_cast<std::uint32_t>(end);
}

void DosFile::close(SourcePlace where)
{
    if (!f_) raise_runtime_error(io_error::kFileNotOpen, where);
    int rc = std::fclose(f_);
    // Cleared before raising: fclose ends the stream even when it fails, and the destructor would
    // otherwise close it again.
    f_ = nullptr;
    if (rc != 0) raise_runtime_error(io_error::kDiskWrite, where);
}

}  // namespace marvo
