#include "platform/desktop/presenter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace marvo::desktop {

namespace {

std::uint32_t pack(const SDL_PixelFormat* f, unsigned r, unsigned g, unsigned b)
{
    return ((r >> f->Rloss) << f->Rshift) | ((g >> f->Gloss) << f->Gshift) | ((b >> f->Bloss) << f->Bshift) | f->Amask;
}

// The first column before `limit` where rows a and b differ, else `limit`. Eight columns a
// step while they agree: the pointer's cross sits in the middle of its rows.
int first_difference(const std::uint8_t* a, const std::uint8_t* b, int limit)
{
    int x = 0;
    for (; x + 8 <= limit; x += 8) {
        std::uint64_t u = 0, v = 0;
        std::memcpy(&u, a + x, 8);
        std::memcpy(&v, b + x, 8);
        if (u != v) break;
    }
    while (x < limit && a[x] == b[x]) ++x;
    return x;
}

// The last column after `limit` where rows a and b differ, else `limit`.
int last_difference(const std::uint8_t* a, const std::uint8_t* b, int limit)
{
    int x = kScreenWidth - 1;
    for (; x - 8 >= limit; x -= 8) {
        std::uint64_t u = 0, v = 0;
        std::memcpy(&u, a + x - 7, 8);
        std::memcpy(&v, b + x - 7, 8);
        if (u != v) break;
    }
    while (x > limit && a[x] == b[x]) --x;
    return x;
}

// The screen columns that changed in rows first..last, as [left, right].
void changed_columns(const Vga& vga, const std::array<std::uint8_t, kFrameBytes>& shown, int first, int last, int& left,
                     int& right)
{
    left = kScreenWidth;
    right = -1;
    for (int y = first; y <= last; ++y) {
        const std::uint8_t* a = vga.frame.row(y).data();
        const std::uint8_t* b = &shown[static_cast<std::size_t>(y) * kScreenWidth];
        left = first_difference(a, b, left);
        right = last_difference(a, b, right);
    }
}

// An SDL_FRAMEBUFFER_ACCELERATION in the environment asks for SDL's own window surface (its
// OpenGL route with "1", its shared memory with "0"), to measure the ways against each other.
std::unique_ptr<X11Canvas> canvas_unless_sdl_asked(SDL_Window* window)
{
    if (std::getenv("SDL_FRAMEBUFFER_ACCELERATION") != nullptr) return nullptr;
    return X11Canvas::open(window);
}

}  // namespace

Presenter::Presenter(SDL_Window* window) : window_(window), canvas_(canvas_unless_sdl_asked(window)) {}

Presenter::~Presenter()
{
    if (scratch_) SDL_FreeSurface(scratch_);
}

void Presenter::set_aspect(Aspect a)
{
    aspect_ = a;
    surf_w_ = 0;  // recompute the rectangle
    full_ = true;
}

bool Presenter::row_changed(const Vga& vga, int y) const
{
    return vga.frame.row_marked_since(y, shown_writes_) &&
           std::memcmp(vga.frame.row(y).data(), &shown_[static_cast<std::size_t>(y) * kScreenWidth], kScreenWidth) != 0;
}

int Presenter::first_changed_row(const Vga& vga) const
{
    // Nothing written since the last picture: nothing to look at.
    if (vga.frame.writes() == shown_writes_) return kScreenHeight;
    int y = 0;
    while (y < kScreenHeight && !row_changed(vga, y)) ++y;
    return y;
}

bool Presenter::palette_changed(const Vga& vga) const
{
    return vga.palette_generation() != shown_generation_ && vga.dac() != shown_dac_;
}

bool Presenter::stale(const Vga& vga) const
{
    return full_ || palette_changed(vga) || first_changed_row(vga) < kScreenHeight;
}

void Presenter::map_palette(const SDL_PixelFormat* fmt, const Vga& vga)
{
    for (int i = 0; i < 256; ++i) {
        Rgb6 c = vga.colour(static_cast<std::uint8_t>(i));
        rgb_[i] = {six_to_eight(c.r), six_to_eight(c.g), six_to_eight(c.b)};
        pixel_[i] = pack(fmt, rgb_[i][0], rgb_[i][1], rgb_[i][2]);
    }
}

SDL_Surface* Presenter::target()
{
    if (canvas_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (SDL_Surface* s = canvas_->surface(w, h)) return s;
        canvas_.reset();  // the server shares no more memory: SDL's way from now on
        full_ = true;
    }
    return SDL_GetWindowSurface(window_);
}

void Presenter::send(const SDL_Rect& r)
{
    if (canvas_)
        canvas_->send(r);
    else
        SDL_UpdateWindowSurfaceRects(window_, &r, 1);
}

bool Presenter::present(const Vga& vga)
{
    SDL_Surface* win = target();
    if (!win || !win->format) return false;
    // The picture is drawn 32 bits a pixel: straight into the window's surface when it has
    // that depth (any true-colour X display), else into a copy blitted over (16-bit displays).
    SDL_Surface* s = win;
    if (win->format->BytesPerPixel != 4) {
        if (!scratch_ || scratch_->w != win->w || scratch_->h != win->h) {
            if (scratch_) SDL_FreeSurface(scratch_);
            scratch_ = SDL_CreateRGBSurfaceWithFormat(0, win->w, win->h, 32, SDL_PIXELFORMAT_XRGB8888);
            if (!scratch_) return false;
        }
        s = scratch_;
    }
    if (s->w != surf_w_ || s->h != surf_h_ || s->format->format != surf_format_) {
        surf_w_ = s->w;
        surf_h_ = s->h;
        surf_format_ = s->format->format;
        rect_ = screen_rect(s->w, s->h, aspect_);
        columns_ = column_samples(rect_.w);
        // Window row by window row, each showing its screen row; the rows are in order.
        int row = 0;
        for (int y = 0; y <= kScreenHeight; ++y) {
            while (row < rect_.h && source_row(row, rect_.h) < y) ++row;
            rows_from_[static_cast<std::size_t>(y)] = row;
        }
        line_.assign(static_cast<std::size_t>(rect_.w), 0);
        full_ = true;
    }
    const bool new_colours = palette_changed(vga);
    if (full_ || new_colours) map_palette(s->format, vga);

    // The part of the screen that changed: rows first..last, window columns col0..col1-1
    // (a window column that blends two screen columns changes with either).
    int first = 0, last = kScreenHeight - 1;
    int col0 = 0, col1 = rect_.w;
    if (!full_ && !new_colours) {
        first = first_changed_row(vga);
        if (first == kScreenHeight) {
            sent_ = Rect{};
            shown_generation_ = vga.palette_generation();
            shown_writes_ = vga.frame.writes();
            return true;
        }
        while (last > first && !row_changed(vga, last)) --last;
        int left = 0, right = 0;
        changed_columns(vga, shown_, first, last, left, right);
        const auto column = [this](int j) { return columns_[static_cast<std::size_t>(j)]; };
        const auto last_read = [&column](int j) { return column(j).weight == 256 ? column(j).src : column(j).src + 1; };
        // The window columns read screen columns in order: the ones wholly left of the change
        // and right of it are found by halving, not one by one across a wide window.
        const auto index = [this](auto it) { return static_cast<int>(it - columns_.begin()); };
        col0 = index(std::partition_point(columns_.begin(), columns_.end(),
                                          [left](const ColumnSample& c) { return c.src + 1 < left; }));
        while (col0 < col1 && last_read(col0) < left) ++col0;
        col1 = std::max(col0, index(std::partition_point(columns_.begin(), columns_.end(),
                                                         [right](const ColumnSample& c) { return c.src <= right; })));
    }

    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    if (full_) SDL_FillRect(s, nullptr, pack(s->format, 0, 0, 0));
    draw_rows(s, vga, first, last, col0, col1);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);

    if (full_) {
        if (s != win) SDL_BlitSurface(s, nullptr, win, nullptr);
        send(SDL_Rect{0, 0, s->w, s->h});
        sent_ = Rect{0, 0, s->w, s->h};
    } else {
        sent_ = Rect{};
        // The window rows that show screen rows first..last.
        const int top = rows_from_[static_cast<std::size_t>(first)];
        const int bottom = rows_from_[static_cast<std::size_t>(last) + 1] - 1;
        if (bottom >= top && col1 > col0) {
            SDL_Rect band{rect_.x + col0, rect_.y + top, col1 - col0, bottom - top + 1};
            if (s != win) {
                SDL_Rect to = band;
                SDL_BlitSurface(s, &band, win, &to);
            }
            send(band);
            sent_ = Rect{band.x, band.y, band.w, band.h};
        }
    }
    // Rows outside first..last are the same already.
    const auto from = static_cast<std::size_t>(first) * kScreenWidth;
    const auto to = static_cast<std::size_t>(last + 1) * kScreenWidth;
    std::copy(vga.frame.begin() + static_cast<std::ptrdiff_t>(from),
              vga.frame.begin() + static_cast<std::ptrdiff_t>(to), shown_.begin() + static_cast<std::ptrdiff_t>(from));
    shown_dac_ = vga.dac();
    shown_generation_ = vga.palette_generation();
    shown_writes_ = vga.frame.writes();
    full_ = false;
    return true;
}

void Presenter::draw_rows(SDL_Surface* s, const Vga& vga, int first, int last, int col0, int col1)
{
    // Window columns col0..col1-1 of the picture, clipped to the surface.
    const int x0 = std::max(rect_.x + col0, 0);
    const int x1 = std::min(rect_.x + col1, s->w);
    if (x1 <= x0) return;
    const auto j0 = static_cast<std::size_t>(x0 - rect_.x), j1 = static_cast<std::size_t>(x1 - rect_.x);
    const SDL_PixelFormat* f = s->format;
    for (int sy = first; sy <= last; ++sy) {
        // The window rows of this screen row, clipped to the surface: one line made, copied to each.
        const int wy0 = std::max(rect_.y + rows_from_[static_cast<std::size_t>(sy)], 0);
        const int wy1 = std::min(rect_.y + rows_from_[static_cast<std::size_t>(sy) + 1], s->h);
        if (wy1 <= wy0) continue;
        const std::uint8_t* src = vga.frame.row(sy).data();
        for (std::size_t j = j0; j < j1; ++j) {
            const ColumnSample& c = columns_[j];
            if (c.weight == 256) {
                line_[j] = pixel_[src[c.src]];
                continue;
            }
            const auto& a = rgb_[src[c.src]];
            const auto& b = rgb_[src[std::min(c.src + 1, kScreenWidth - 1)]];
            unsigned wa = static_cast<unsigned>(c.weight), wb = 256 - wa;
            line_[j] = pack(f, (a[0] * wa + b[0] * wb + 128) >> 8, (a[1] * wa + b[1] * wb + 128) >> 8,
                            (a[2] * wa + b[2] * wb + 128) >> 8);
        }
        for (int wy = wy0; wy < wy1; ++wy) {
            auto* dst =
                reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                 static_cast<std::size_t>(wy) * static_cast<std::size_t>(s->pitch));
            std::memcpy(dst + x0, line_.data() + j0, (j1 - j0) * sizeof(std::uint32_t));
        }
    }
}

}  // namespace marvo::desktop
