#include "platform/desktop/scaling.h"

#include <algorithm>

namespace marvo::desktop {

namespace {

constexpr int kW = 320, kH = 200;

// The width of a picture `h` rows high in the monitor's 4:3 shape, rounded.
int monitor_width(int h) { return (h * 4 + 1) / 3; }

Rect centred(int win_w, int win_h, int w, int h) { return Rect{(win_w - w) / 2, (win_h - h) / 2, w, h}; }

}  // namespace

Size picture_size(Aspect aspect, int scale)
{
    return aspect == Aspect::Square ? Size{kW * scale, kH * scale} : Size{kW * scale, kH * scale * 6 / 5};
}

Rect screen_rect(int win_w, int win_h, Aspect aspect)
{
    win_w = std::max(win_w, 1);
    win_h = std::max(win_h, 1);
    // The largest whole scale that fits: every screen column the same whole number of
    // window columns, so letter strokes stay sharp.
    const Size one = picture_size(aspect, 1);
    const int s = std::min(win_w / one.w, win_h / one.h);
    if (s >= 1) {
        const Size p = picture_size(aspect, s);
        return centred(win_w, win_h, p.w, p.h);
    }
    // Smaller than the 1x picture (a fullscreen on a tiny display): fit the shape as well as it goes.
    if (aspect == Aspect::Square) {
        int w = std::min(win_w, win_h * kW / kH);
        int h = std::max(1, w * kH / kW);
        return centred(win_w, win_h, std::max(w, 1), std::min(h, win_h));
    }
    int h = std::min(win_h, win_w * 3 / 4);
    h = std::max(h, 1);
    return centred(win_w, win_h, std::max(1, std::min(win_w, monitor_width(h))), h);
}

Size initial_window_size(int usable_w, int usable_h, Aspect aspect)
{
    int s = 1;
    while (picture_size(aspect, s + 1).w <= usable_w && picture_size(aspect, s + 1).h <= usable_h) ++s;
    return picture_size(aspect, s);
}

std::vector<ColumnSample> column_samples(int dest_w, int src_w)
{
    std::vector<ColumnSample> out;
    if (dest_w <= 0 || src_w <= 0) return out;
    out.reserve(static_cast<std::size_t>(dest_w));
    // In units of 1 / (dest_w * 256) of the picture width, window column j spans
    // [j * src_w * 256, (j + 1) * src_w * 256) and screen column c spans
    // [c * dest_w * 256, (c + 1) * dest_w * 256).
    const long long scale = 256;
    for (int j = 0; j < dest_w; ++j) {
        if (dest_w < src_w) {
            // Shrinking (a window smaller than the screen): take the column under the centre.
            int c = static_cast<int>((2LL * j + 1) * src_w / (2LL * dest_w));
            out.push_back(ColumnSample{c, 256});
            continue;
        }
        long long start = static_cast<long long>(j) * src_w * scale;
        long long end = start + static_cast<long long>(src_w) * scale;
        int c = static_cast<int>(start / (static_cast<long long>(dest_w) * scale));
        long long c_end = static_cast<long long>(c + 1) * dest_w * scale;
        if (end <= c_end || c + 1 >= src_w) {
            out.push_back(ColumnSample{c, 256});
            continue;
        }
        long long inside = c_end - start;  // the part in column c
        int w = static_cast<int>((inside * 256 + (end - start) / 2) / (end - start));
        out.push_back(ColumnSample{c, std::clamp(w, 0, 256)});
    }
    return out;
}

Point window_to_screen(const Rect& picture, int wx, int wy)
{
    if (picture.w <= 0 || picture.h <= 0) return Point{};
    auto cell = [](int v, int origin, int size, int n) {
        long long d = static_cast<long long>(v) - origin;
        if (d < 0) return 0;
        return static_cast<int>(std::min<long long>(d * n / size, n - 1));
    };
    return Point{cell(wx, picture.x, picture.w, kW), cell(wy, picture.y, picture.h, kH)};
}

Point screen_to_window(const Rect& picture, int x, int y)
{
    return Point{picture.x + static_cast<int>((2LL * x + 1) * picture.w / (2LL * kW)),
                 picture.y + static_cast<int>((2LL * y + 1) * picture.h / (2LL * kH))};
}

int source_row(int dest_row, int dest_h, int src_h)
{
    if (dest_h <= 0) return 0;
    long long r = (2LL * dest_row + 1) * src_h / (2LL * dest_h);
    return static_cast<int>(std::clamp<long long>(r, 0, src_h - 1));
}

}  // namespace marvo::desktop
