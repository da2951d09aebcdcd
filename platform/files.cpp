#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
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

}  // namespace

std::optional<std::filesystem::path> find_file_in(const std::filesystem::path& dir, std::string_view name)
{
    if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..") return std::nullopt;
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

bool same_file(const std::filesystem::path& a, const std::filesystem::path& b)
{
    struct stat sa {
    }, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

void ignore_file_size_signal() { std::signal(SIGXFSZ, SIG_IGN); }

namespace {

std::string temporary_prefix(const std::filesystem::path& target) { return "." + target.filename().string() + "."; }

// The process that made a new file ".NAME.PID-N.new" beside `target`, read from its name.
std::optional<pid_t> temporary_owner(const std::string& name, const std::string& prefix)
{
    if (!name.starts_with(prefix) || !name.ends_with(".new")) return std::nullopt;
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    const auto dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == middle.size() || dash > 9) return std::nullopt;
    for (std::size_t i = 0; i < middle.size(); ++i)
        if (i != dash && (middle[i] < '0' || middle[i] > '9')) return std::nullopt;
    return static_cast<pid_t>(std::stol(middle.substr(0, dash)));
}

// New files of `target` whose process has ended: a save killed in the middle leaves one.
// Those of a running process (another game saving into the same folder) stay.
void remove_stale_temporaries(const std::filesystem::path& target)
{
    const std::filesystem::path folder =
        target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    const std::string prefix = temporary_prefix(target);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto owner = temporary_owner(it->path().filename().string(), prefix);
        if (!owner || *owner == ::getpid()) continue;
        if (::kill(*owner, 0) != 0 && errno == ESRCH) ::unlink(it->path().c_str());
    }
}

// The new contents go beside the file, so the rename stays on one file system.
int create_beside(const std::filesystem::path& target, std::filesystem::path& made)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path p = target.parent_path() / (temporary_prefix(target) + std::to_string(::getpid()) + "-" +
                                                          std::to_string(attempt) + ".new");
        int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            made = p;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

bool write_all(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

enum class Replaced { not_created, failed, done };

// Both ways of replacing a file: `why` tells what failed, `err` the errno of a step after
// the new file was made.
Replaced replace(std::filesystem::path target, std::span<const std::uint8_t> bytes, int& err, std::string& why)
{
    struct stat old {};
    if (::lstat(target.c_str(), &old) == 0 && S_ISLNK(old.st_mode)) {
        const auto resolved = link_target(target);
        if (!resolved) {
            why = "cannot follow the link";
            return Replaced::not_created;
        }
        target = *resolved;
    }
    const bool had_file = ::lstat(target.c_str(), &old) == 0;
    // Something that is not a plain file (a folder, a device, a link loop) is never
    // replaced, nor a read-only file, which DOS would not have let the game create again.
    // A file's own permission bits decide, for root too.
    if (had_file && S_ISDIR(old.st_mode)) {
        why = "is a folder; the output must be a file";
        return Replaced::not_created;
    }
    if (had_file && !S_ISREG(old.st_mode)) {
        why = "is not an ordinary file; it is not replaced";
        return Replaced::not_created;
    }
    if (had_file && ((old.st_mode & S_IWUSR) == 0 || ::access(target.c_str(), W_OK) != 0)) {
        why = "is read-only; it is not replaced";
        return Replaced::not_created;
    }

    remove_stale_temporaries(target);
    std::filesystem::path temporary;
    int fd = create_beside(target, temporary);
    const std::filesystem::path folder =
        target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    if (fd < 0) {
        why = "cannot write into " + folder.string() + ": " + std::strerror(errno);
        return Replaced::not_created;
    }
    if (had_file) ::fchmod(fd, old.st_mode & 07777);
    err = 0;
    errno = 0;
    bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) err = errno ? errno : ENOSPC;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) why = std::string("cannot write: ") + std::strerror(err);
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
        why = std::string("cannot replace: ") + std::strerror(err);
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return Replaced::failed;
    }
    // Make the new name itself durable; a failure here no longer puts the file at risk.
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return Replaced::done;
}

}  // namespace

std::optional<std::filesystem::path> link_target(const std::filesystem::path& p)
{
    std::error_code ec;
    if (!std::filesystem::is_symlink(p, ec)) return p;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(p, ec);
    if (ec) return std::nullopt;
    return resolved;
}

bool replace_file(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, std::string* why)
{
    int err = 0;
    std::string reason;
    const bool done = replace(target, bytes, err, reason) == Replaced::done;
    if (why) *why = reason;
    return done;
}

bool replace_file_or_report(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, SourcePlace where)
{
    int err = 0;
    std::string why;
    switch (replace(target, bytes, err, why)) {
    case Replaced::not_created: return false;
    case Replaced::failed: raise_runtime_error(io_error_from_errno(err), where);
    case Replaced::done: break;
    }
    return true;
}

}  // namespace marvo
