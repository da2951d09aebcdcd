/*
 * Supplies the parts of the PC that are the same for every machine: console lines, mode switching
 * and file lookup.
 */
#include "platform/pc.h"

#include "platform/files.h"

namespace marvo {

void Pc::console_line(std::string_view text)
{
    console_write(text);
    console_write("\n");
}

void Pc::set_video_mode(std::uint8_t mode)
{
    video_mode_ = mode;
    // The frame is cleared before video_mode_changed(), so a machine that draws from there finds
    // no old pixels.
    if (mode == kGraphicsMode) vga.frame.fill(0);
    video_mode_changed();
}

std::optional<std::filesystem::path> Pc::find_file(std::string_view name) const { return find_file_in(dir, name); }

std::optional<std::filesystem::path> Pc::find_data_file(std::string_view name) const
{
    return find_file_in(data_dir.value_or(dir), name);
}

std::filesystem::path Pc::path_for_create(std::string_view name) const
{
    if (auto existing = find_file(name)) return *existing;
    return dir / std::string(name);
}

}  // namespace marvo
