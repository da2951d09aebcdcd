#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <string>
#include <system_error>

namespace marvo {

namespace {

bool same_name_ignoring_case(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Where the new contents are written before they replace the file: beside it, so the
// rename stays on one file system. A stale one from a killed run is passed over.
int create_temporary(const std::filesystem::path& target, std::filesystem::path& made)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path p = target.parent_path() /
                                  ("." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
                                   std::to_string(attempt) + ".tmp");
        int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            made = p;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

[[noreturn]] void give_up(int fd, const std::filesystem::path& temporary, int err, SourcePlace where)
{
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    raise_runtime_error(io_error_from_errno(err), where);
}

}  // namespace

std::optional<std::filesystem::path> find_file_in(const std::filesystem::path& dir, std::string_view name)
{
    if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..")
        return std::nullopt;
    std::error_code ec;
    std::filesystem::path exact = dir / std::string(name);
    if (std::filesystem::is_regular_file(exact, ec)) return exact;
    std::optional<std::filesystem::path> found;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string fn = it->path().filename().string();
        if (!same_name_ignoring_case(fn, name)) continue;
        std::error_code ec2;
        if (!it->is_regular_file(ec2)) continue;
        // Several spellings: take the first in name order, so the choice does not depend on the directory.
        if (!found || fn < found->filename().string()) found = it->path();
    }
    return found;
}

bool replace_file(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, SourcePlace where)
{
    struct stat old{};
    bool had_file = ::stat(target.c_str(), &old) == 0;
    if (had_file && (!S_ISREG(old.st_mode) || ::access(target.c_str(), W_OK) != 0)) return false;

    std::filesystem::path temporary;
    int fd = create_temporary(target, temporary);
    if (fd < 0) return false;
    if (had_file) ::fchmod(fd, old.st_mode & 07777);

    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) give_up(fd, temporary, n < 0 ? errno : ENOSPC, where);
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) give_up(fd, temporary, errno, where);
    int closed = ::close(fd);
    if (closed != 0) give_up(-1, temporary, errno, where);
    if (::rename(temporary.c_str(), target.c_str()) != 0) give_up(-1, temporary, errno, where);

    // Make the new name itself durable; a failure here no longer puts the file at risk.
    int dfd = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace marvo
