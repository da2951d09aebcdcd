// The script authors' checker: every breach of the script's grammar and of what the
// engine relies on, as diagnostics with their place in the UTF-8 source.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace marvo {

enum class Severity { kWarning, kError };

struct Diagnostic {
    std::size_t line = 1;
    std::size_t column = 1;
    Severity severity = Severity::kError;
    std::string message;  // UTF-8
    bool operator==(const Diagnostic&) const = default;
};

// Checks a script source (UTF-8); the diagnostics come sorted by their place.
std::vector<Diagnostic> check_script(std::string_view utf8_source);

bool has_errors(const std::vector<Diagnostic>& diagnostics);

// "FILE:LINE:COL: error: MESSAGE"
std::string format_diagnostic(std::string_view file, const Diagnostic& d);

// The widest object name that a picker with a scroll bar shows whole, in pixels: the rows
// start 5 pixels into the list and are cut at the scroll bar's line.
constexpr unsigned kPickerNameWidth = 69;

}  // namespace marvo
