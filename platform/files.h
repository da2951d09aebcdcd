// Files of the current directory, found by the lower-case names the programs open
// whatever the letter case of the names on the disk, and the one way every program of ours
// writes a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime_error.h"

namespace marvo {

// The regular file in `dir` whose name equals `name` ignoring letter case: the name exactly
// as given when it exists, otherwise the first of its spellings in name order. A name with a
// path separator is never found.
std::optional<std::filesystem::path> find_file_in(const std::filesystem::path& dir, std::string_view name);

// True when the two names are one file (the same device and inode), whatever the spelling;
// false when either does not exist.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

// Puts `bytes` into the file `target` so that no failure can cost the file it had: they are
// written into a new file beside it (".NAME.PID-N.new"), flushed to the disk and renamed over
// it. False when any step fails (no room, a file size limit, no right to write, `target` is a
// folder ...); then `target` is as it was, no new file is left behind and `why`, when given,
// says in words what failed ("cannot write: No space left on device"). A replaced file keeps
// its permissions; a read-only one is not replaced. A symbolic link stays a link: the file it
// leads to is the one replaced. New files beside the target left by a process that no longer
// runs (killed in the middle of a write) are removed first.
bool replace_file(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, std::string* why = nullptr);

// The file a symbolic link at `p` leads to; `p` itself when it is no link; nothing when the
// link cannot be followed.
std::optional<std::filesystem::path> link_target(const std::filesystem::path& p);

// The same as replace_file for a program that checks only the creation, as the run time's
// Rewrite: false, with nothing changed, when the new file cannot be made (or `target` may not
// be replaced); a failure after that leaves `target` as it was and raises the run-time error
// report.
bool replace_file_or_report(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                            SourcePlace where = SourcePlace::current());

// A write past a file size limit (`ulimit -f`) kills a program by default; every program of
// ours calls this first, so that such a write fails as a full disk's does and is handled.
void ignore_file_size_signal();

}  // namespace marvo
