// The main menu's picture: the title over a moonlit night sky, a villa with warm lit
// windows on a hill under the moon, pine forest in silhouette, three framed buttons in
// the middle at the arrow's rows, and a line of small print along the bottom.
#include <algorithm>
#include <cmath>

#include "art.h"

namespace screens_gen {

namespace {

// Palette entries of the menu picture. 104-111 belong to the arrow, which the game draws.
enum : int {
    kSky = 1,
    kSkyLevels = 47,  // 1..47, dark at the top, hazy round the moon
    kMoon = 48,       // 48..55, shadow to light
    kStar = 56,       // 56..59, brightest first
    kFarHill = 64,
    kFarHillRim = 65,
    kForest = 72,
    kForestRim = 73,
    kVilla = 80,
    kVillaRim = 81,
    kVillaDark = 82,
    kWallGlow = 83,
    kWindow = 96,
    kWindowEdge = 97,
    kMullion = 98,
    kTitle = 112,  // 112..139, one entry a row of the title
    kTitleOutline = 140,
    kTitleShadow = 141,
    kTitleHighlight = 142,
    kButtonEdge = 144,
    kBevelLight = 145,
    kBevelDark = 146,
    kButtonInner = 147,
    kFace = 148,  // 148..151, top to bottom
    kLabel = 152,
    kLabelShadow = 153,
    kSmallPrint = 160,
};

constexpr int kMoonX = 272, kMoonY = 62, kMoonR = 15;
constexpr int kTitleTop = 12;
// The buttons stand right of the arrow (x = 70, 20 wide) at its three rows.
constexpr int kButtonX = 96, kButtonW = 128, kButtonH = 26;
constexpr int kArrowRows[3] = {76, 111, 146};
constexpr int kStripTop = 187;  // the black strip with the small print

void palette(Picture& p)
{
    // Sky: navy at the top, lighter towards the horizon and the moon's haze.
    for (int i = 0; i < kSkyLevels; ++i) {
        const double t = double(i) / (kSkyLevels - 1);
        const double t2 = t * t;
        p.colour(kSky + i, static_cast<int>(1 + 20 * t2), static_cast<int>(2 + 23 * t2 + 2 * t),
                 static_cast<int>(7 + 22 * t + 9 * t2));
    }
    p.ramp(kMoon, kMoon + 7, 38, 40, 44, 63, 63, 56);
    p.colour(kStar, 63, 63, 60);
    p.colour(kStar + 1, 46, 48, 56);
    p.colour(kStar + 2, 30, 32, 44);
    p.colour(kStar + 3, 18, 20, 32);
    p.colour(kFarHill, 5, 7, 15);
    p.colour(kFarHillRim, 12, 15, 26);
    p.colour(kForest, 1, 3, 6);
    p.colour(kForestRim, 10, 14, 22);
    p.colour(kVilla, 3, 3, 8);
    p.colour(kVillaRim, 20, 22, 32);
    p.colour(kVillaDark, 6, 7, 14);
    p.colour(kWallGlow, 16, 9, 4);
    p.colour(kWindow, 63, 52, 22);
    p.colour(kWindowEdge, 56, 34, 8);
    p.colour(kMullion, 30, 16, 4);
    // The arrow: orange, from its dark outline to the moonlit top faces.
    const int arrow[8][3] = {{16, 5, 1},  {34, 12, 2},  {44, 18, 3},  {52, 24, 4},
                             {58, 31, 6}, {62, 39, 10}, {63, 47, 18}, {63, 57, 36}};
    for (int i = 0; i < 8; ++i) p.colour(104 + i, arrow[i][0], arrow[i][1], arrow[i][2]);
    // The title: moonlit silver above its middle, warm as a lit window below it.
    p.ramp(kTitle, kTitle + 12, 60, 62, 63, 26, 31, 46);
    p.ramp(kTitle + 13, kTitle + 27, 9, 9, 20, 60, 44, 18);
    p.colour(kTitleOutline, 1, 1, 4);
    p.colour(kTitleShadow, 0, 0, 1);
    p.colour(kTitleHighlight, 63, 63, 63);
    p.colour(kButtonEdge, 0, 0, 2);
    p.colour(kBevelLight, 36, 40, 54);
    p.colour(kBevelDark, 8, 9, 18);
    p.colour(kButtonInner, 14, 17, 32);
    p.ramp(kFace, kFace + 3, 10, 12, 26, 4, 5, 13);
    p.colour(kLabel, 62, 58, 46);
    p.colour(kLabelShadow, 0, 0, 0);
    p.colour(kSmallPrint, 26, 28, 38);
}

void sky(Picture& p)
{
    for (int y = 0; y < Picture::H; ++y)
        for (int x = 0; x < Picture::W; ++x) {
            const double d = std::hypot(x - kMoonX, (y - kMoonY) * 1.1);
            double t = 0.08 + 0.5 * std::pow(std::min(1.0, y / 160.0), 1.4);
            if (d > kMoonR) t += 0.62 * std::exp(-(d - kMoonR) / 26.0);
            t = std::clamp(t, 0.0, 1.0);
            const int level = std::min(kSkyLevels - 1, static_cast<int>(t * (kSkyLevels - 1) + bayer(x, y) / 16.0));
            p.at(x, y) = static_cast<std::uint8_t>(kSky + level);
        }
}

void stars(Picture& p)
{
    Random r(0x5EED1998);
    for (int n = 0; n < 140; ++n) {
        const int x = r.below(Picture::W), y = r.below(130);
        const int kind = r.below(10);
        if (std::hypot(x - kMoonX, y - kMoonY) < 44) continue;
        const int brightness = kind == 0 ? 0 : kind < 4 ? 1 : kind < 7 ? 2 : 3;
        p.put(x, y, kStar + brightness);
        if (kind == 0) {  // a bright one twinkles
            p.put(x - 1, y, kStar + 3);
            p.put(x + 1, y, kStar + 3);
            p.put(x, y - 1, kStar + 3);
            p.put(x, y + 1, kStar + 3);
        }
    }
}

void moon(Picture& p)
{
    // The logo's crescent, lit from the right, with a few darker seas; the sky shows
    // through where the earth's shadow covers the disc.
    struct Sea {
        double x, y, r;
    };
    const Sea seas[] = {{-5, -4, 5}, {4, 3, 4}, {-2, 6, 3}, {6, -6, 2.5}};
    for (int y = kMoonY - kMoonR; y <= kMoonY + kMoonR; ++y)
        for (int x = kMoonX - kMoonR; x <= kMoonX + kMoonR; ++x) {
            const double dx = x - kMoonX, dy = y - kMoonY;
            const double d = std::hypot(dx, dy);
            if (d > kMoonR + 0.3 || std::hypot(dx + 8, dy) < kMoonR * 0.85) continue;
            double light = 0.75 + 0.35 * (dx - dy) / (2 * kMoonR) - 0.3 * std::pow(d / kMoonR, 4);
            for (const Sea& s : seas)  // soft-edged, darkest in the middle
                light -= 0.2 * std::clamp(1.3 - std::hypot(dx - s.x, dy - s.y) / s.r, 0.0, 1.0);
            const int level = std::clamp(static_cast<int>(light * 8 + bayer(x, y) / 16.0), 0, 7);
            p.at(x, y) = static_cast<std::uint8_t>(kMoon + level);
        }
}

bool is_sky(int index) { return index >= kSky && index < kSky + kSkyLevels; }
bool is_skyish(int index) { return is_sky(index) || (index >= kStar && index <= kStar + 3); }

// Fills from `top(x)` down to the bottom, with a moonlit rim one pixel deep where the
// fill meets the sky.
template <class Top>
void ridge(Picture& p, Top top, int fill, int rim)
{
    for (int x = 0; x < Picture::W; ++x) {
        const int t = static_cast<int>(std::lround(top(x)));
        for (int y = std::max(0, t); y < Picture::H; ++y) {
            if (y == t && is_skyish(p.at(x, y)))
                p.at(x, y) = static_cast<std::uint8_t>(rim);
            else
                p.at(x, y) = static_cast<std::uint8_t>(fill);
        }
    }
}

void pine(Picture& p, int cx, int base, int height, double half)
{
    const int top = base - height;
    for (int y = top; y <= base; ++y) {
        const double d = double(y - top) / height;
        const double tier = d * 4 - std::floor(d * 4);
        const double w = half * d * (0.55 + 0.45 * tier) + 0.4;
        for (int x = static_cast<int>(std::floor(cx - w)); x <= static_cast<int>(std::ceil(cx + w)); ++x) {
            if (std::abs(x - cx) > w) continue;
            if (!p.inside(x, y)) continue;
            const bool edge = !p.inside(x, y - 1) || is_skyish(p.at(x, y - 1)) || p.at(x, y - 1) == kFarHill ||
                              p.at(x, y - 1) == kFarHillRim;
            p.at(x, y) = static_cast<std::uint8_t>(edge ? kForestRim : kForest);
        }
    }
    for (int y = base; y < base + 4; ++y) p.put(cx, y, kForest);
}

struct Box {
    int x0, y0, x1, y1;
};

void fill(Picture& p, Box b, int index)
{
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) p.put(x, y, index);
}

// A roof or spire: a triangle from the eaves (x0..x1 at row `eaves`) up to the apex.
void gable(Picture& p, int x0, int x1, int eaves, int apex_y)
{
    const double cx = (x0 + x1) / 2.0, half = (x1 - x0) / 2.0;
    for (int y = apex_y; y <= eaves; ++y) {
        const double w = half * (y - apex_y) / double(eaves - apex_y);
        for (int x = static_cast<int>(std::floor(cx - w)); x <= static_cast<int>(std::ceil(cx + w)); ++x)
            if (std::abs(x - cx) <= w + 0.25) p.put(x, y, kVilla);
    }
}

void villa(Picture& p)
{
    // The hill it stands on.
    auto hill = [](int x) { return 170 - 24 * std::exp(-std::pow((x - 262) / 40.0, 2)); };
    ridge(p, hill, kForest, kForestRim);

    fill(p, {242, 126, 290, 150}, kVilla);  // the house
    gable(p, 236, 296, 126, 110);           // its roof
    fill(p, {279, 108, 283, 120}, kVilla);  // chimney
    fill(p, {226, 116, 244, 150}, kVilla);  // the tower
    gable(p, 223, 247, 116, 98);            // its spire
    fill(p, {234, 94, 235, 98}, kVilla);    // and its finial
    fill(p, {290, 138, 306, 150}, kVilla);  // a low wing with a flat roof
    fill(p, {288, 136, 308, 137}, kVilla);

    // Moonlight on every edge that faces the sky.
    for (int y = 1; y < Picture::H; ++y)
        for (int x = 0; x < Picture::W; ++x)
            if (p.at(x, y) == kVilla && is_skyish(p.at(x, y - 1))) p.at(x, y) = kVillaRim;

    // Windows: lit ones warm, with a soft glow on the wall round them; the rest dark.
    struct Window {
        Box b;
        bool lit;
    };
    const Window windows[] = {
        {{231, 122, 237, 129}, true},  {{231, 136, 237, 143}, false}, {{247, 131, 252, 137}, true},
        {{257, 131, 262, 137}, false}, {{270, 131, 275, 137}, true},  {{280, 131, 285, 137}, true},
        {{247, 141, 252, 147}, false}, {{270, 141, 275, 147}, true},  {{280, 141, 285, 147}, false},
        {{294, 141, 302, 146}, true},  {{262, 140, 266, 150}, true},  // the last one is the door
    };
    for (const Window& w : windows) {
        if (!w.lit) continue;
        for (int y = w.b.y0 - 2; y <= w.b.y1 + 2; ++y)
            for (int x = w.b.x0 - 2; x <= w.b.x1 + 2; ++x)
                if (p.inside(x, y) && p.at(x, y) == kVilla) p.at(x, y) = kWallGlow;
    }
    for (const Window& w : windows) {
        if (!w.lit) {
            fill(p, w.b, kVillaDark);
            continue;
        }
        fill(p, w.b, kWindowEdge);
        fill(p, {w.b.x0 + 1, w.b.y0 + 1, w.b.x1 - 1, w.b.y1 - 1}, kWindow);
        const int mx = (w.b.x0 + w.b.x1) / 2, my = (w.b.y0 + w.b.y1) / 2;
        if (w.b.y1 - w.b.y0 < 8) {  // windows have a cross, the door has none
            fill(p, {mx, w.b.y0 + 1, mx, w.b.y1 - 1}, kMullion);
            fill(p, {w.b.x0 + 1, my, w.b.x1 - 1, my}, kMullion);
        }
    }
    // The light from the door falls on the path.
    for (int y = 151; y <= 156; ++y)
        for (int x = 262 - (y - 151) / 2; x <= 266 + (y - 151) / 2; ++x)
            if ((x + y) % 2 == 0) p.put(x, y, kWallGlow);
}

void forest(Picture& p)
{
    Random r(0xF0E57);
    // Tall pines at the left edge, framing the picture.
    const int tall[][3] = {{8, 186, 92}, {30, 188, 74}, {-4, 190, 64}, {52, 190, 58}, {70, 192, 40}};
    for (const auto& t : tall) pine(p, t[0], t[1], t[2], t[2] * 0.2);
    // A low line of woods across the whole width, kept lower under the villa.
    for (int x = 60; x < Picture::W; x += 5 + r.below(5)) {
        const bool near_villa = x > 214 && x < 312;
        const int base = 186 + r.below(4);
        const int h = near_villa ? 8 + r.below(10) : 16 + r.below(18);
        pine(p, x, base, h, h * 0.28);
    }
}

void small_print(Picture& p, const Font& message)
{
    fill(p, {0, kStripTop, Picture::W - 1, Picture::H - 1}, 0);
    const Mask m = text_mask(message, kam("(c) 2026 Tým Marvo Lex  -  šipkami vyber, Enter potvrdí"), 0, false);
    const int x0 = (Picture::W - m.w) / 2;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.at(x, y)) p.put(x0 + x, kStripTop + 3 + y, kSmallPrint);
}

// Rows of a mask that hold ink, as [first, last].
std::pair<int, int> ink_rows(const Mask& m)
{
    int first = m.h, last = -1;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.at(x, y)) {
                first = std::min(first, y);
                last = std::max(last, y);
            }
    return {first, last};
}

void title(Picture& p, const Font& intro)
{
    const Mask big = scale2x(scale2x(text_mask(intro, "MARVO LEX", 0, true)));
    const auto [first, last] = ink_rows(big);
    const int x0 = (Picture::W - big.w) / 2, y0 = kTitleTop - first;
    auto ink = [&](int x, int y) { return big.at(x - x0, y - y0); };
    for (int y = 0; y < kTitleTop + 40; ++y)
        for (int x = 0; x < Picture::W; ++x) {
            if (ink(x, y)) {
                const int row = std::clamp(y - kTitleTop, 0, 27);
                p.at(x, y) = static_cast<std::uint8_t>(!ink(x, y - 1) ? kTitleHighlight : kTitle + row);
                continue;
            }
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx)
                    near = std::abs(dx) + std::abs(dy) <= 3 && ink(x + dx, y + dy);
            if (near)
                p.at(x, y) = kTitleOutline;
            else if (ink(x - 3, y - 4) || ink(x - 2, y - 3))
                p.at(x, y) = kTitleShadow;
        }
    (void)last;
}

void button(Picture& p, const Font& message, int arrow_y, const char* label)
{
    const int y0 = arrow_y + 9 - kButtonH / 2, y1 = y0 + kButtonH - 1;
    const int x0 = kButtonX, x1 = kButtonX + kButtonW - 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const int in = std::min({x - x0, x1 - x, y - y0, y1 - y});
            const bool corner = (x == x0 || x == x1) && (y == y0 || y == y1);
            if (corner) continue;  // the outer corners are cut, the frame looks rounded
            int c;
            if (in == 0)
                c = kButtonEdge;
            else if (in == 1)
                c = (x - x0 == 1 || y - y0 == 1) ? kBevelLight : kBevelDark;
            else if (in == 2)
                c = kButtonInner;
            else
                c = kFace + std::min(3, static_cast<int>((y - y0 - 3) * 4.0 / (kButtonH - 6) + bayer(x, y) / 16.0));
            p.at(x, y) = static_cast<std::uint8_t>(c);
        }
    const Mask m = scale2x(text_mask(message, kam(label), 0, false));
    const auto [first, last] = ink_rows(m);
    // Small letters without ascenders stand in the middle of the button by their body.
    const int lx = x0 + (kButtonW - m.w) / 2, ly = y0 + (kButtonH - (last - first + 1)) / 2 - first;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.at(x, y)) {
                p.put(lx + x + 1, ly + y + 1, kLabelShadow);
            }
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.at(x, y)) p.put(lx + x, ly + y, kLabel);
}

}  // namespace

Picture draw_menu(const Font& intro, const Font& message)
{
    Picture p;
    palette(p);
    sky(p);
    stars(p);
    moon(p);
    ridge(
        p, [](int x) { return 160 + 6 * std::sin(x / 31.0) + 3 * std::sin(x / 11.0 + 1.3); }, kFarHill, kFarHillRim);
    villa(p);
    forest(p);
    small_print(p, message);
    title(p, intro);
    const char* labels[3] = {"informace", "hra", "konec"};
    for (int i = 0; i < 3; ++i) button(p, message, kArrowRows[i], labels[i]);
    return p;
}

}  // namespace screens_gen
