#include "shared/config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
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

// Where the new contents are written before they replace the file: beside it, so the
// rename stays on one file system. A stale one from a killed run is passed over.
int create_temporary(const fs::path& target, fs::path& made)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path p = target.parent_path() /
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

[[noreturn]] void give_up(int fd, const fs::path& temporary, int err)
{
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    raise_runtime_error(io_error_from_errno(err));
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
    fs::path target = existing ? *existing : dir / std::string(kNewConfigName);
    // A player who keeps the settings elsewhere through a symbolic link keeps the link: the
    // file it points to is the one replaced.
    struct stat link{};
    if (::lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        std::error_code ec;
        fs::path resolved = fs::weakly_canonical(target, ec);
        if (ec) return false;
        target = resolved;
    }

    // What DOS would have refused to create: a read-only file (by its own permission bits,
    // which hold for root too), or a name that is taken by something that is not a file.
    struct stat old{};
    bool had_file = ::stat(target.c_str(), &old) == 0;
    if (had_file && (!S_ISREG(old.st_mode) || (old.st_mode & S_IWUSR) == 0 || ::access(target.c_str(), W_OK) != 0))
        return false;

    fs::path temporary;
    int fd = create_temporary(target, temporary);
    if (fd < 0) return false;
    if (had_file) ::fchmod(fd, old.st_mode & 07777);  // the replacement keeps the file's permissions

    const std::array<std::uint8_t, 2> bytes{config.monitor, config.control};
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) give_up(fd, temporary, n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) give_up(fd, temporary, errno);
    int closed = ::close(fd);
    if (closed != 0) give_up(-1, temporary, errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) give_up(-1, temporary, errno);

    // Make the new name itself durable; a failure here no longer puts the file at risk.
    int dfd = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace marvo
