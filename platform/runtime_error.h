// The run time's input/output error report: "Runtime error N at LOCATION." and exit code N.
#pragma once

#include <string>

namespace marvo {

class Pc;

namespace io_error {
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kReadPastEnd = 100;
constexpr int kDiskWrite = 101;
constexpr int kFileNotOpen = 103;
}  // namespace io_error

// The source line that asked for an operation, taken where a default argument is evaluated
// (the compilers' builtins serve gcc and clang alike).
struct SourcePlace {
    const char* file = "";
    int line = 0;
    const char* function = "";
    static constexpr SourcePlace current(const char* f = __builtin_FILE(), int l = __builtin_LINE(),
                                         const char* fn = __builtin_FUNCTION())
    {
        return SourcePlace{f, l, fn};
    }
};

// Thrown by a file operation that the program does not check itself; the program's main
// reports it and ends with `code`. `location` names the source line that asked for the operation.
struct RuntimeError {
    int code = 0;
    std::string location;
};

[[noreturn]] void raise_runtime_error(int code, SourcePlace where = SourcePlace::current());

// The DOS error number that stands closest to a host errno.
int io_error_from_errno(int err);

// "Runtime error N at LOCATION." (without the line break).
std::string runtime_error_line(const RuntimeError& e);

// Prints the report line on the console and returns the exit code.
int report_runtime_error(Pc& pc, const RuntimeError& e);

}  // namespace marvo
