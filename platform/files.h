// Files of the current directory, found by the lower-case names the programs open
// whatever the letter case of the names on the disk.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace marvo {

// The regular file in `dir` whose name equals `name` ignoring letter case: the name exactly
// as given when it exists, otherwise the first of its spellings in name order. A name with a
// path separator is never found.
std::optional<std::filesystem::path> find_file_in(const std::filesystem::path& dir, std::string_view name);

}  // namespace marvo
