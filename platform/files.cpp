#include "platform/files.h"

#include <cctype>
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

}  // namespace marvo
