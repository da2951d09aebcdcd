// Shows the frame buffer through the colour registers in the window: on X11 into memory
// shared with the server (x11_canvas.h), elsewhere into the window's own surface (no
// OpenGL), converting and sending only the part of the screen that changed since the last
// picture shown. SDL_FRAMEBUFFER_ACCELERATION in the environment chooses SDL's window
// surface on X11 too (for measuring).
#pragma once

#include <SDL2/SDL_video.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/desktop/scaling.h"
#include "platform/desktop/x11_canvas.h"
#include "platform/vga.h"

namespace marvo::desktop {

class Presenter {
public:
    explicit Presenter(SDL_Window* window);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    Aspect aspect() const { return aspect_; }
    // Whether the pictures go to the X server through memory shared with it.
    bool shares_memory() const { return canvas_ != nullptr; }
    void set_aspect(Aspect a);
    // The window was resized, exposed or changed mode: draw all of it again.
    void invalidate() { full_ = true; }

    // True when the window does not show the frame and palette as they are now.
    bool stale(const Vga& vga) const;
    // Shows what changed. Returns false when the window had no surface to draw into.
    bool present(const Vga& vga);
    // The part of the window the last picture sent to the screen (the whole window after
    // a change of size or colours), empty when nothing had changed.
    Rect last_sent() const { return sent_; }

private:
    // What the picture is drawn into: the canvas, or the window's surface; null when neither is there.
    SDL_Surface* target();
    void send(const SDL_Rect& r);
    // Screen rows first..last into the surface, only in window columns col0..col1-1 of the picture.
    void draw_rows(SDL_Surface* s, const Vga& vga, int first, int last, int col0, int col1);
    void map_palette(const SDL_PixelFormat* fmt, const Vga& vga);
    // Whether screen row y differs from the picture shown; looks only at rows written since.
    bool row_changed(const Vga& vga, int y) const;
    // The first screen row that differs from the picture shown, kScreenHeight when none does.
    int first_changed_row(const Vga& vga) const;
    // Whether a colour register now differs from the colours shown.
    bool palette_changed(const Vga& vga) const;

    SDL_Window* window_;
    std::unique_ptr<X11Canvas> canvas_;  // on X11 when the server shares memory
    SDL_Surface* scratch_ = nullptr;     // for windows that are not 32 bits a pixel
    Aspect aspect_ = Aspect::Monitor;
    bool full_ = true;
    Rect sent_{};
    std::array<std::uint8_t, kFrameBytes> shown_{};
    std::uint64_t shown_writes_ = 0;  // the frame's count of writes when shown_ was taken
    std::array<Rgb6, 256> shown_dac_{};
    std::uint64_t shown_generation_ = ~0ull;
    // Cached for the current surface size and format.
    int surf_w_ = 0, surf_h_ = 0;
    std::uint32_t surf_format_ = 0;
    Rect rect_{};
    std::vector<ColumnSample> columns_;
    // The window rows of the picture that show screen row y: rows_from_[y] to rows_from_[y + 1] - 1.
    std::array<int, kScreenHeight + 1> rows_from_{};
    std::array<std::uint32_t, 256> pixel_{};  // palette entries in the surface's format
    std::array<std::array<std::uint8_t, 3>, 256> rgb_{};
    std::vector<std::uint32_t> line_;
};

}  // namespace marvo::desktop
