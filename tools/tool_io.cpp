#include "tools/tool_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace marvo::tool {

namespace fs = std::filesystem;

namespace {

void complain(const fs::path& file, const std::string& why)
{
    std::fprintf(stderr, "%s: %s\n", file.string().c_str(), why.c_str());
}

std::string reason(int err) { return std::strerror(err); }

// Reads everything from an open descriptor; false with errno kept on a failed read.
bool read_all(int fd, std::string& out)
{
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buf, static_cast<std::size_t>(n));
    }
}

bool write_all(int fd, const std::string& bytes)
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

}  // namespace

std::optional<std::string> read_input(const fs::path& file)
{
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        complain(file, "cannot open: " + reason(errno));
        return std::nullopt;
    }
    struct stat st{};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        complain(file, "is a folder, not a file");
        return std::nullopt;
    }
    std::string data;
    const bool ok = read_all(fd, data);
    const int err = errno;
    ::close(fd);
    if (!ok) {
        complain(file, "cannot read: " + reason(err));
        return std::nullopt;
    }
    return data;
}

std::optional<std::vector<std::uint8_t>> read_input_bytes(const fs::path& file)
{
    auto s = read_input(file);
    if (!s) return std::nullopt;
    return std::vector<std::uint8_t>(s->begin(), s->end());
}

std::optional<std::string> read_standard_input()
{
    std::string data;
    if (!read_all(STDIN_FILENO, data)) {
        std::fprintf(stderr, "<stdin>: cannot read: %s\n", std::strerror(errno));
        return std::nullopt;
    }
    return data;
}

bool same_file(const fs::path& a, const fs::path& b)
{
    struct stat sa{}, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::optional<Temporary> make_temporary(const fs::path& file)
{
    Temporary t;
    std::error_code ec;
    // A symbolic link stays a link: the file it points to is the one replaced.
    t.target = file;
    struct stat link{};
    if (::lstat(file.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) t.target = fs::weakly_canonical(file, ec);
    if (ec) {
        complain(file, "cannot follow the link: " + ec.message());
        return std::nullopt;
    }
    struct stat old{};
    const bool had_file = ::stat(t.target.c_str(), &old) == 0;
    if (had_file && S_ISDIR(old.st_mode)) {
        complain(file, "is a folder; the output must be a file");
        return std::nullopt;
    }
    if (had_file && !S_ISREG(old.st_mode)) {
        complain(file, "is not an ordinary file; it is not replaced");
        return std::nullopt;
    }
    const fs::path dir = t.target.parent_path().empty() ? fs::path(".") : t.target.parent_path();
    std::string pattern = (dir / ("." + t.target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        complain(file, "cannot write into " + dir.string() + ": " + reason(errno));
        return std::nullopt;
    }
    ::fchmod(fd, had_file ? old.st_mode & 07777 : 0644);
    ::close(fd);
    t.path = pattern;
    return t;
}

bool write_temporary(const Temporary& t, const std::string& bytes)
{
    int fd = ::open(t.path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0 || !write_all(fd, bytes)) {
        const int err = errno;
        if (fd >= 0) ::close(fd);
        discard_temporary(t);
        complain(t.target, "cannot write: " + reason(err));
        return false;
    }
    ::close(fd);
    return true;
}

bool replace_with_temporary(const Temporary& t)
{
    int fd = ::open(t.path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0 || ::close(fd) != 0) {
        const int err = errno;
        if (fd >= 0) ::close(fd);
        discard_temporary(t);
        complain(t.target, "cannot write: " + reason(err));
        return false;
    }
    if (::rename(t.path.c_str(), t.target.c_str()) != 0) {
        const int err = errno;
        discard_temporary(t);
        complain(t.target, "cannot replace: " + reason(err));
        return false;
    }
    return true;
}

void discard_temporary(const Temporary& t) { ::unlink(t.path.c_str()); }

bool write_output(const fs::path& file, const std::string& bytes, const std::vector<fs::path>& inputs)
{
    for (const auto& in : inputs) {
        if (same_file(file, in)) {
            complain(file, "is also an input of this command; write the output somewhere else");
            return false;
        }
    }
    const auto t = make_temporary(file);
    return t && write_temporary(*t, bytes) && replace_with_temporary(*t);
}

}  // namespace marvo::tool
