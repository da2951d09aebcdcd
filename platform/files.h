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

// Gives `target` the contents `bytes` so that a failure at any point leaves the previous file
// whole: the bytes go to a temporary file beside it, which is flushed to the disk and then
// renamed over it (an existing file's permissions are kept). Returns false, having changed
// nothing, when DOS would have refused to create the file (it is read-only, or the name is
// taken by something that is not a file) or the temporary file cannot be made; a failure
// after that removes the temporary file and raises the run-time error report.
bool replace_file(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                  SourcePlace where = SourcePlace::current());

}  // namespace marvo
