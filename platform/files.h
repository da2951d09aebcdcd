// Files of the current directory, found by the lower-case names the programs open
// whatever the letter case of the names on the disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "platform/runtime_error.h"

namespace marvo {

// The regular file in `dir` whose name equals `name` ignoring letter case: the name exactly
// as given when it exists, otherwise the first of its spellings in name order. A name with a
// path separator is never found.
std::optional<std::filesystem::path> find_file_in(const std::filesystem::path& dir, std::string_view name);

// Puts `bytes` into the file `target` so that no failure can cost the file it had: they are
// written into a new file beside it, flushed to the disk and renamed over it. False when
// any step fails (no room, no right to write, `target` is a folder ...); then `target` is
// as it was and no new file is left behind. A replaced file keeps its permissions; a
// read-only one is not replaced.
bool replace_file(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

// The file a symbolic link at `p` leads to; `p` itself when it is no link; nothing when the
// link cannot be followed.
std::optional<std::filesystem::path> link_target(const std::filesystem::path& p);

// The same as replace_file for a program that checks only the creation, as the run time's
// Rewrite: false, with nothing changed, when the new file cannot be made (or `target` may not
// be replaced); a failure after that leaves `target` as it was and raises the run-time error
// report.
bool replace_file_or_report(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                            SourcePlace where = SourcePlace::current());

}  // namespace marvo
