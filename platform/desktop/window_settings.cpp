/*
 * Turns the window settings into short text and back, and keeps that text in a file under the
 * user's configuration folder. Reading hands at most 4096 bytes to the parser, which starts from
 * the defaults and overrides only what it accepts. Writing goes to a temporary file that is
 * renamed into place once its text is flushed.
 */
#include "platform/desktop/window_settings.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace marvo::desktop {

namespace {

// The whole text must be one decimal int: "800" gives 800, while "800x", " 800", "+800" and an
// empty value give nothing, as does a number too large for int.
std::optional<int> number(std::string_view v)
{
    int n = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return std::nullopt;
    return n;
}

}  // namespace

WindowSettings parse_window_settings(std::string_view text)
{
    WindowSettings s;
    std::optional<int> w, h;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto sp = line.find(' ');
        if (sp == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, sp), value = line.substr(sp + 1);
        // A later width or height replaces an earlier one even when its value is bad, which drops
        // the size; a bad shape or fullscreen value changes nothing.
        if (name == "width")
            w = number(value);
        else if (name == "height")
            h = number(value);
        else if (name == "shape" && value == "monitor")
            s.aspect = Aspect::Monitor;
        else if (name == "shape" && value == "square")
            s.aspect = Aspect::Square;
        else if (name == "fullscreen" && (value == "0" || value == "1"))
            s.fullscreen = value == "1";
    }
    // The least size depends on the shape, whose line may come after width and height, so the
    // bounds are checked only once all the text is read. One side missing or out of range drops
    // both.
    const Size least = picture_size(s.aspect, 1);
    if (w && h && *w >= least.w && *h >= least.h && *w <= kLargestWindowSide && *h <= kLargestWindowSide)
        s.size = Size{*w, *h};
    return s;
}

std::string format_window_settings(const WindowSettings& s)
{
    std::ostringstream out;
    if (s.size) out << "width " << s.size->w << "\nheight " << s.size->h << "\n";
    out << "shape " << (s.aspect == Aspect::Square ? "square" : "monitor") << "\n";
    out << "fullscreen " << (s.fullscreen ? 1 : 0) << "\n";
    return out.str();
}

std::optional<std::filesystem::path> window_settings_path()
{
    // An XDG_CONFIG_HOME that is not absolute is to be ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && *xdg == '/') return std::filesystem::path(xdg) / "marvolex" / "window.cfg";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home == '/') return std::filesystem::path(home) / ".config" / "marvolex" / "window.cfg";
    return std::nullopt;
}

WindowSettings read_window_settings(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string text(4096, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));  // a real file is a few lines
    // A file shorter than the buffer puts the stream in a failed state, but gcount still tells how
    // many bytes came.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return parse_window_settings(text);
}

bool write_window_settings(const std::filesystem::path& file, const WindowSettings& s)
{
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return false;
    std::filesystem::path temp = file;
    temp += ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << format_window_settings(s);
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temp, file, ec);
    if (!ec) return true;
    std::filesystem::remove(temp, ec);
    return false;
}

}  // namespace marvo::desktop
