// logogen: draws the maker's logo animation the game plays at start-up and writes it with
// our FLI writer, as an FLI file and as the C++ source the program carries.
//
//   logogen OUT.fli OUT.cpp
//
// On a black screen, under a night sky: a few stars are out from the first frame and more
// come out one by one, two rules grow from the middle, a crescent moon is drawn, then
// "MARVO LEX" stroke by stroke in moonlight blue; a warm glow rises behind the letters like
// a lit window, and the picture rests. 320 x 200, 181 frames at speed 4 (about 10 s). The
// palette is fixed in frame 1 (16 moonlight levels times 12 glow levels); every later frame
// is a line-delta chunk or nothing, and the build stops if the writer would have chosen
// otherwise.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/fli/fli_format.h"

namespace {

using marvo::fli::Picture;

constexpr int W = 320, H = 200;
constexpr int kFrames = 181;
constexpr int kSpeed = 4;
constexpr int kInkLevels = 16, kGlowLevels = 12;
constexpr int kFirstStars = 3;  // out in the first frame

struct Point {
    double x, y;
};
struct Segment {
    Point a, b;
    int letter = 0;  // which letter of the word it belongs to
};

// Six-bit colour of a moonlight level and a glow level together: the blue of the ink over
// the amber of the glow, clipped.
std::array<std::uint8_t, 768> palette()
{
    std::array<std::uint8_t, 768> p{};
    for (int b = 0; b < kInkLevels; ++b)
        for (int w = 0; w < kGlowLevels; ++w) {
            const double t = b / double(kInkLevels - 1), u = w / double(kGlowLevels - 1);
            const double ink = 0.55 * t + 0.45 * t * t * t;
            const double glow = std::pow(u, 1.4);
            const double rgb[3] = {ink * 42 + glow * 63, ink * 52 + glow * 38, ink * 63 + glow * 10};
            const int index = b * kGlowLevels + w;
            for (int c = 0; c < 3; ++c)
                p[3 * index + c] = static_cast<std::uint8_t>(std::clamp(std::lround(rgb[c]), 0L, 63L));
        }
    return p;
}

double distance(Point p, Segment s)
{
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (s.a.x + t * dx), p.y - (s.a.y + t * dy));
}

// The picture being drawn: how much moonlight ink and how much glow each pixel holds.
struct Canvas {
    std::vector<double> ink = std::vector<double>(W * H, 0.0);
    std::vector<double> glow = std::vector<double>(W * H, 0.0);

    // A soft pen of radius `r` along the segment from its start to `part` of its length.
    void stroke(Segment s, double part, double r, double strength = 1.0)
    {
        const Segment drawn{s.a, {s.a.x + (s.b.x - s.a.x) * part, s.a.y + (s.b.y - s.a.y) * part}};
        const int x0 = std::max(0, int(std::floor(std::min(drawn.a.x, drawn.b.x) - r - 1)));
        const int x1 = std::min(W - 1, int(std::ceil(std::max(drawn.a.x, drawn.b.x) + r + 1)));
        const int y0 = std::max(0, int(std::floor(std::min(drawn.a.y, drawn.b.y) - r - 1)));
        const int y1 = std::min(H - 1, int(std::ceil(std::max(drawn.a.y, drawn.b.y) + r + 1)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double d = distance({x + 0.5, y + 0.5}, drawn);
                const double v = strength * std::clamp(r + 0.5 - d, 0.0, 1.0);
                ink[y * W + x] = std::max(ink[y * W + x], v);
            }
    }
    void dot(int x, int y, double v)
    {
        if (x >= 0 && x < W && y >= 0 && y < H) ink[y * W + x] = std::max(ink[y * W + x], v);
    }

    Picture picture(const std::array<std::uint8_t, 768>& pal) const
    {
        Picture p;
        p.palette = pal;
        for (int i = 0; i < W * H; ++i) {
            const int b = int(std::lround(std::clamp(ink[i], 0.0, 1.0) * (kInkLevels - 1)));
            const int w = int(std::lround(std::clamp(glow[i], 0.0, 1.0) * (kGlowLevels - 1)));
            p.pixels[i] = static_cast<std::uint8_t>(b * kGlowLevels + w);
        }
        return p;
    }
};

// The letters in a unit box (y down), stroke by stroke in the order a hand would draw them.
std::vector<Segment> letter(char c)
{
    switch (c) {
    case 'M': return {{{0, 1}, {0, 0}}, {{0, 0}, {0.5, 0.62}}, {{0.5, 0.62}, {1, 0}}, {{1, 0}, {1, 1}}};
    case 'A': return {{{0, 1}, {0.5, 0}}, {{0.5, 0}, {1, 1}}, {{0.2, 0.62}, {0.8, 0.62}}};
    case 'R':
        return {{{0, 1}, {0, 0}},          {{0, 0}, {0.72, 0}},       {{0.72, 0}, {1, 0.24}},
                {{1, 0.24}, {0.72, 0.48}}, {{0.72, 0.48}, {0, 0.48}}, {{0.42, 0.48}, {1, 1}}};
    case 'V': return {{{0, 0}, {0.5, 1}}, {{0.5, 1}, {1, 0}}};
    case 'O':
        return {{{0.3, 0}, {0.7, 0}}, {{0.7, 0}, {1, 0.3}}, {{1, 0.3}, {1, 0.7}}, {{1, 0.7}, {0.7, 1}},
                {{0.7, 1}, {0.3, 1}}, {{0.3, 1}, {0, 0.7}}, {{0, 0.7}, {0, 0.3}}, {{0, 0.3}, {0.3, 0}}};
    case 'L': return {{{0, 0}, {0, 1}}, {{0, 1}, {0.9, 1}}};
    case 'E': return {{{0, 0}, {0, 1}}, {{0, 0}, {0.95, 0}}, {{0, 0.5}, {0.7, 0.5}}, {{0, 1}, {0.95, 1}}};
    case 'X': return {{{0, 0}, {1, 1}}, {{1, 0}, {0, 1}}};
    default: return {};
    }
}

// "MARVO LEX" placed on the screen: every stroke in drawing order.
std::vector<Segment> word_strokes()
{
    constexpr double kLetterW = 24, kLetterH = 40, kGap = 8, kSpace = 14, kTop = 80;
    const std::string word = "MARVO LEX";
    double width = 0;
    for (char c : word) width += c == ' ' ? kSpace : kLetterW + kGap;
    width -= kGap;
    double x = (W - width) / 2;
    std::vector<Segment> out;
    int n = 0;
    for (char c : word) {
        if (c == ' ') {
            x += kSpace;
            continue;
        }
        for (Segment s : letter(c))
            out.push_back(
                {{x + s.a.x * kLetterW, kTop + s.a.y * kLetterH}, {x + s.b.x * kLetterW, kTop + s.b.y * kLetterH}, n});
        x += kLetterW + kGap;
        ++n;
    }
    return out;
}

// The crescent: an outer arc and an inner one, as short straight strokes.
std::vector<Segment> moon_strokes()
{
    const Point c{270, 36};
    std::vector<Segment> out;
    auto arc = [&](Point centre, double r, double from, double to) {
        constexpr int kSteps = 10;
        for (int i = 0; i < kSteps; ++i) {
            const double a0 = from + (to - from) * i / kSteps, a1 = from + (to - from) * (i + 1) / kSteps;
            out.push_back({{centre.x + r * std::cos(a0), centre.y + r * std::sin(a0)},
                           {centre.x + r * std::cos(a1), centre.y + r * std::sin(a1)}});
        }
    };
    const double pi = std::acos(-1.0);
    arc(c, 14, -0.62 * pi, 0.62 * pi);                 // the lit outer edge, top to bottom
    arc({c.x - 7, c.y}, 11.6, 0.42 * pi, -0.42 * pi);  // the inner edge, back up
    return out;
}

std::vector<Point> stars()
{
    std::vector<Point> out;
    std::uint32_t s = 1998;
    auto next = [&] { return (s = s * 1664525u + 1013904223u) >> 8; };
    while (out.size() < 14) {
        const double x = 8 + next() % 304, y = 6 + next() % 60;
        if (std::hypot(x - 270, y - 36) < 24) continue;  // not on the moon
        out.push_back({x, y});
    }
    return out;
}

std::vector<Picture> draw()
{
    const auto pal = palette();
    Canvas canvas;
    std::vector<Picture> frames;
    auto shot = [&] { frames.push_back(canvas.picture(pal)); };
    auto hold = [&](int n) {
        for (int i = 0; i < n; ++i) frames.push_back(frames.back());
    };

    // The first picture, with the whole palette, already has a few stars out, so the
    // screen shows the sky from the first frame on; then one star comes a frame, some
    // brighter with a faint cross.
    int k = 0;
    for (Point p : stars()) {
        const double v = 0.45 + 0.1 * (k % 4);
        canvas.dot(int(p.x), int(p.y), v);
        if (k % 5 == 2)
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                canvas.dot(int(p.x) + dx, int(p.y) + dy, 0.25);
        ++k;
        if (k >= kFirstStars) shot();
    }
    for (int i = 1; i <= 6; ++i) {  // the two rules grow from the middle
        const double half = 132.0 * i / 6;
        canvas.stroke({{160, 66}, {160 - half, 66}}, 1, 0.5, 0.7);
        canvas.stroke({{160, 66}, {160 + half, 66}}, 1, 0.5, 0.7);
        canvas.stroke({{160, 134}, {160 - half, 134}}, 1, 0.5, 0.7);
        canvas.stroke({{160, 134}, {160 + half, 134}}, 1, 0.5, 0.7);
        shot();
    }
    const auto moon = moon_strokes();
    for (std::size_t i = 0; i < moon.size(); ++i) {  // five strokes a frame
        canvas.stroke(moon[i], 1, 0.9, 0.9);
        if (i % 5 == 4) shot();
    }
    const auto word = word_strokes();
    for (const Segment& s : word)  // every stroke of the letters in three steps
        for (int step = 1; step <= 3; ++step) {
            canvas.stroke(s, step / 3.0, 1.3);
            shot();
        }
    hold(4);
    // The glow comes on behind the letters one after another, like windows being lit:
    // strongest at the strokes, fading over some 7 pixels, each letter in three steps.
    constexpr int kLetters = 8;
    for (int l = 0; l < kLetters; ++l) {
        std::vector<double> near(W * H, 1e9);
        for (int y = 56; y < 144; ++y)
            for (int x = 0; x < W; ++x)
                for (const Segment& s : word)
                    if (s.letter == l) near[y * W + x] = std::min(near[y * W + x], distance({x + 0.5, y + 0.5}, s));
        for (int step = 1; step <= 3; ++step) {
            const double level = 0.62 * std::sin(step / 3.0 * std::acos(-1.0) / 2);
            for (int i = 0; i < W * H; ++i)
                if (near[i] < 22) canvas.glow[i] = std::max(canvas.glow[i], level * std::exp(-near[i] / 6.0));
            shot();
        }
    }
    if (frames.size() > std::size_t(kFrames)) throw std::runtime_error("the logo needs more than 181 frames");
    hold(kFrames - static_cast<int>(frames.size()));  // and the picture rests
    return frames;
}

// Checks what the writer made of the frames: frame 1 one colour packet and a byte run, every
// later frame a line-delta chunk or nothing, every frame below 64 KB.
void check(const marvo::fli::Bytes& file)
{
    marvo::fli::Layout layout;
    std::string error;
    if (!marvo::fli::read_layout(file, layout, error)) throw std::runtime_error(error);
    for (int f = 0; f < kFrames; ++f) {
        const auto& fr = layout.frames[static_cast<std::size_t>(f)];
        std::string kinds;
        for (const auto& c : fr.chunks) kinds += (kinds.empty() ? "" : " ") + marvo::fli::chunk_name(c.type);
        const bool ok = f == 0 ? kinds == "COLOR BRUN" : (kinds.empty() || kinds == "LC");
        if (!ok || fr.size >= 0x10000 || !fr.notes.empty())
            throw std::runtime_error("frame " + std::to_string(f + 1) + " came out as " + kinds + " of " +
                                     std::to_string(fr.size) + " bytes");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: logogen OUT.fli OUT.cpp\n", stderr);
        return 2;
    }
    try {
        const auto frames = draw();
        const marvo::fli::Bytes file = marvo::fli::encode(frames, kSpeed);
        check(file);
        std::ofstream fli(argv[1], std::ios::binary | std::ios::trunc);
        fli.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        std::ofstream cpp(argv[2], std::ios::trunc);
        cpp << "// Made by logogen from tools/gen/logogen.cpp; do not edit.\n"
               "#include \"game/data/animation.h\"\n\nnamespace marvo::assets {\n\nnamespace {\n"
               "constexpr std::uint8_t kLogo["
            << file.size() << "] = {";
        for (std::size_t i = 0; i < file.size(); ++i) cpp << (i % 24 ? "" : "\n") << unsigned(file[i]) << ',';
        cpp << "\n};\n}  // namespace\n\nstd::span<const std::uint8_t> logo_animation() { return kLogo; }\n\n"
               "}  // namespace marvo::assets\n";
        if (!fli || !cpp) throw std::runtime_error("cannot write the output files");
        std::printf("logogen: %d frames, %zu bytes\n", kFrames, file.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "logogen: %s\n", e.what());
        return 1;
    }
    return 0;
}
