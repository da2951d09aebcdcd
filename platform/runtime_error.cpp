#include "platform/runtime_error.h"

#include <cerrno>
#include <string_view>

#include "platform/pc.h"

namespace marvo {

void raise_runtime_error(int code, SourcePlace where)
{
    std::string file = where.file;
    // Keep the path from the project's top on: "shared/config.cpp", not the build machine's folders.
    // A compiler cache may hand the compiler paths relative to the build folder instead
    // ("../shared/config.cpp" from build/), which name the same file.
    constexpr std::string_view top = MARVO_SOURCE_DIR;
    if (file.compare(0, top.size(), top) == 0) file.erase(0, top.size());
    while (file.compare(0, 3, "../") == 0) file.erase(0, 3);
    throw RuntimeError{code, file + ":" + std::to_string(where.line) + " (" + where.function + ")"};
}

int io_error_from_errno(int err)
{
    switch (err) {
    case ENOENT: return io_error::kFileNotFound;
    case ENOTDIR: return io_error::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return io_error::kAccessDenied;
    case ENOSPC:
    case EIO:
    case EFBIG:
    case EDQUOT: return io_error::kDiskWrite;
    default: return io_error::kDiskWrite;
    }
}

std::string runtime_error_line(const RuntimeError& e)
{
    return "Runtime error " + std::to_string(e.code) + " at " + e.location + ".";
}

int report_runtime_error(Pc& pc, const RuntimeError& e)
{
    pc.console_line(runtime_error_line(e));
    return e.code;
}

}  // namespace marvo
