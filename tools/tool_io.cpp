/*
 * Reads a command's input under a size limit and writes its output so that an input is not
 * overwritten by mistake. A failure is printed on stderr with the file it concerns and returned as
 * an empty optional or false, so a caller only has to stop. A set of output files goes through
 * OutputFolder: open() makes a hidden staging folder inside the target, add() writes each file
 * there, and commit() renames them into place. Without commit() the destructor throws the staged
 * files away and the old outputs stay as they were.
 */
#include "tools/tool_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace marvo::tool {

namespace fs = std::filesystem;

namespace {

void complain(const fs::path& file, const std::string& why)
{
    std::fprintf(stderr, "%s: %s\n", file.string().c_str(), why.c_str());
}

std::string reason(int err) { return std::strerror(err); }

std::string thousands(std::size_t n)
{
    std::string s = std::to_string(n);
    // Works from the right, so the positions still to come do not shift: 1234567 becomes 1234,567
    // at i = 4 and 1,234,567 at i = 1. With three digits or fewer i starts at 0 or below and
    // nothing is inserted.
    for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<std::size_t>(i), ",");
    return s;
}

std::string too_large(std::size_t limit)
{
    return "too large: more than the " + thousands(limit) + " bytes such a file may have";
}

enum class Read { ok, failed, too_large };

// Reads from an open descriptor, at most `limit` bytes; errno is kept on a failed read.
Read read_all(int fd, std::string& out, std::size_t limit)
{
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal cut the read short before any data came, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Read::failed;
        if (n == 0) return Read::ok;
        // `out` never grows past `limit`, so the subtraction cannot wrap as long as `out` comes in
        // empty. With a limit of 10 and 8 bytes held, 2 more are taken and 3 are refused; input of
        // exactly `limit` bytes passes.
        if (static_cast<std::size_t>(n) > limit - out.size()) return Read::too_large;
        out.append(buf, static_cast<std::size_t>(n));
    }
}

}  // namespace

std::optional<std::string> read_input(const fs::path& file, std::size_t limit)
{
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        complain(file, "cannot open: " + reason(errno));
        return std::nullopt;
    }
    // Zeroed so that when fstat fails neither mode test below matches and the read itself decides.
    struct stat st {};
    // Opening a folder read-only succeeds, so it has to be recognised here.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        complain(file, "is a folder, not a file");
        return std::nullopt;
    }
    // Refuses a large file before reading it and can name its size. read_all still counts, since
    // pipes and devices have no such size and a file can grow meanwhile.
    if (S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > limit) {
        ::close(fd);
        complain(file, too_large(limit) + " (it has " + thousands(static_cast<std::size_t>(st.st_size)) + ")");
        return std::nullopt;
    }
    std::string data;
    const Read r = read_all(fd, data, limit);
    // Taken before close, which may change errno.
    const int err = errno;
    ::close(fd);
    if (r == Read::too_large) {
        complain(file, too_large(limit));
        return std::nullopt;
    }
    if (r == Read::failed) {
        complain(file, "cannot read: " + reason(err));
        return std::nullopt;
    }
    return data;
}

std::optional<std::vector<std::uint8_t>> read_input_bytes(const fs::path& file, std::size_t limit)
{
    auto s = read_input(file, limit);
    if (!s) return std::nullopt;
    return std::vector<std::uint8_t>(s->begin(), s->end());
}

std::optional<std::string> read_standard_input(std::size_t limit)
{
    std::string data;
    const Read r = read_all(STDIN_FILENO, data, limit);
    if (r == Read::too_large) {
        complain("<stdin>", too_large(limit));
        return std::nullopt;
    }
    if (r == Read::failed) {
        complain("<stdin>", "cannot read: " + reason(errno));
        return std::nullopt;
    }
    return data;
}

bool write_output(const fs::path& file, std::span<const std::uint8_t> bytes, const std::vector<fs::path>& inputs)
{
    for (const auto& in : inputs) {
        if (same_file(file, in)) {
            complain(file, "is also an input of this command; write the output somewhere else");
            return false;
        }
    }
    std::string why;
    if (replace_file(file, bytes, &why)) return true;
    complain(file, why);
    return false;
}

bool write_output(const fs::path& file, const std::string& bytes, const std::vector<fs::path>& inputs)
{
    return write_output(file, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), inputs);
}

std::optional<fs::path> make_scratch(const fs::path& file)
{
    // A bare name such as "a.bin" has an empty parent, which stands for the current folder.
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::string pattern = (dir / ("." + file.filename().string() + ".XXXXXX")).string();
    // Creates the file and writes the chosen name over the X's in `pattern`, which is why that
    // name is returned below. The empty file stays until the caller moves or discards it.
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        complain(file, "cannot write into " + dir.string() + ": " + reason(errno));
        return std::nullopt;
    }
    ::close(fd);
    return fs::path(pattern);
}

void discard_scratch(const fs::path& scratch) { ::unlink(scratch.c_str()); }

namespace {

// The hidden folders ".marvolex-tool.PID.new" that a killed run left in `dir`: removed once
// their process is gone.
void remove_stale_staging(const fs::path& dir)
{
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        constexpr std::string_view prefix = ".marvolex-tool.", suffix = ".new";
        // The length test refuses ".marvolex-tool.new", where prefix and suffix share a dot and
        // the subtraction below would wrap. ".marvolex-tool.123.new" gives "123".
        if (!name.starts_with(prefix) || !name.ends_with(suffix) || name.size() <= prefix.size() + suffix.size())
            continue;
        const std::string pid = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        // Nine digits at most keep the number within a 32-bit pid_t.
        if (pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code ignored;
        // Signal 0 sends nothing and only asks whether the process exists. Any error but ESRCH,
        // such as EPERM for another user's process, leaves the folder alone.
        if (::kill(static_cast<pid_t>(std::stol(pid)), 0) != 0 && errno == ESRCH) fs::remove_all(it->path(), ignored);
    }
}

}  // namespace

OutputFolder::OutputFolder(fs::path dir, std::vector<fs::path> inputs)
    : dir_(std::move(dir)), inputs_(std::move(inputs))
{}

OutputFolder::~OutputFolder()
{
    std::error_code ec;
    // Must come before the removal of dir_, which would otherwise not be empty.
    if (!staging_.empty()) fs::remove_all(staging_, ec);
    if (made_dir_ && !committed_) fs::remove(dir_, ec);  // only when still empty
}

bool OutputFolder::open()
{
    std::error_code ec;
    const bool existed = fs::exists(dir_, ec);
    fs::create_directories(dir_, ec);
    if (!fs::is_directory(dir_)) {
        complain(dir_, "cannot make this folder: " + (ec ? ec.message() : std::string("a file has its name")));
        return false;
    }
    // Set before staging is tried, so the destructor also removes a new folder when the rest of
    // open() fails.
    made_dir_ = !existed;
    remove_stale_staging(dir_);
    const fs::path staging = dir_ / (".marvolex-tool." + std::to_string(::getpid()) + ".new");
    // A leftover under our own PID comes from an earlier process with the same number; the sweep
    // above keeps it because that PID is alive now.
    fs::remove_all(staging, ec);
    if (!fs::create_directory(staging, ec)) {
        complain(dir_, "cannot write into this folder: " + ec.message());
        return false;
    }
    staging_ = staging;
    return true;
}

bool OutputFolder::add(const std::string& name, std::span<const std::uint8_t> bytes)
{
    const fs::path place = dir_ / name;
    for (const auto& in : inputs_) {
        if (same_file(place, in)) {
            complain(place, "is also an input of this command; write the output somewhere else");
            return false;
        }
    }
    std::error_code ec;
    if (fs::is_directory(place, ec)) {
        complain(place, "is a folder; the output must be a file");
        return false;
    }
    std::string why;
    // The checks above look at the final place, but the bytes go to staging, so a failure here
    // leaves the existing output untouched.
    if (!replace_file(staging_ / name, bytes, &why)) {
        complain(place, why);
        return false;
    }
    names_.push_back(name);
    return true;
}

bool OutputFolder::commit()
{
    for (const auto& name : names_) {
        const fs::path place = dir_ / name;
        // A link stays a link: the file it leads to is replaced.
        const auto target = link_target(place);
        // The rename takes the file out of staging, so each name may be added only once: a second
        // rename would find nothing to move.
        if (!target || ::rename((staging_ / name).c_str(), target->c_str()) != 0) {
            complain(place, "cannot replace: " + (target ? reason(errno) : std::string("the link cannot be followed")));
            return false;
        }
    }
    committed_ = true;
    // Syncing the folder makes the renames themselves last through a crash. The files are already
    // in place, so a failure here does not change the result.
    const int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace marvo::tool
