// The window's own settings, kept between runs: its size, the picture's shape (F11) and
// fullscreen (Alt+Enter), in $XDG_CONFIG_HOME/marvolex/window.cfg (~/.config/marvolex/
// without it). The game's SETUP.CFG is another matter and stays as it is.
//
// The file is a few lines "NAME VALUE": width, height (the window's size when not
// fullscreen), shape (monitor or square), fullscreen (0 or 1). A line that is not
// understood, or a size out of bounds, is left out: the default takes its place.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop/scaling.h"

namespace marvo::desktop {

struct WindowSettings {
    std::optional<Size> size;
    Aspect aspect = Aspect::Monitor;
    bool fullscreen = false;
    friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

// The largest window side the file may ask for.
constexpr int kLargestWindowSide = 16384;

WindowSettings parse_window_settings(std::string_view text);
std::string format_window_settings(const WindowSettings& s);

// Where the file is, from the environment; nothing without XDG_CONFIG_HOME and HOME.
std::optional<std::filesystem::path> window_settings_path();

// Reads the file (the defaults when it is missing or unreadable).
WindowSettings read_window_settings(const std::filesystem::path& file);
// Writes it through a temporary file beside it, creating the folder; false on failure.
bool write_window_settings(const std::filesystem::path& file, const WindowSettings& s);

}  // namespace marvo::desktop
