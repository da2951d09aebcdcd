/*
 * Turns font text art into glyph masks, sets and enlarges text with them, and supplies the palette
 * and dither helpers for pictures. A Font is indexed by Kamenický byte, so UTF-8 text has to pass
 * through `kam` before `text_mask` looks up its glyphs; the mask that comes back can go through
 * `scale2x` as often as needed. Bad font art or text ends in a std::runtime_error.
 */
#include "art.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/kamenicky.h"
#include "tools/gen/art_text.h"

namespace screens_gen {

namespace {

// Line numbers count from 1; 0 means the file as a whole.
[[noreturn]] void fail(const std::string& file, int line, const std::string& why)
{
    throw std::runtime_error(file + ":" + std::to_string(line) + ": " + why);
}

std::vector<std::string> read_lines(const std::string& path)
{
    auto lines = marvo::gen::read_art_lines(path);
    if (!lines) fail(path, 0, "cannot open");
    return std::move(*lines);
}

// Both fonts: `glyph CODE [WIDTH] [name]` and 8 rows; `fixed_width` 0 reads the width.
Font read_font(const std::string& path, int fixed_width)
{
    const auto lines = read_lines(path);
    Font f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const int lineno = static_cast<int>(i) + 1;
        // Blank and `//` lines are skipped only between glyphs. Inside the 8 rows an empty line is
        // a blank row, and a `//` line is an error.
        if (l.empty() || l.rfind("//", 0) == 0) continue;
        std::istringstream head(l);
        std::string word, code_text;
        head >> word >> code_text;
        int width = fixed_width;
        // A missing or unreadable width ends up as 0, which the next check refuses.
        if (fixed_width == 0) head >> width;
        if (word != "glyph" || code_text.empty() || width <= 0 || width > 10)
            fail(path, lineno, "expected a glyph header, found \"" + l + "\"");
        const auto code = marvo::gen::glyph_code(code_text);
        if (!code) fail(path, lineno, "bad glyph code");
        const auto c = static_cast<std::size_t>(*code);
        if (f.drawn[c]) fail(path, lineno, "glyph drawn twice");
        f.drawn[c] = true;
        f.advance[c] = width;
        f.glyph[c] = Mask(width, 8);
        for (int row = 0; row < 8; ++row) {
            // Advances the outer loop's index, so the search for the next header resumes after the
            // eighth row.
            ++i;
            if (i >= lines.size()) fail(path, lineno, "glyph has fewer than 8 rows");
            const std::string& r = lines[i];
            // A shorter row is accepted: its missing pixels stay off.
            if (static_cast<int>(r.size()) > width) fail(path, static_cast<int>(i) + 1, "row wider than the glyph");
            for (std::size_t x = 0; x < r.size(); ++x) {
                if (r[x] == '#')
                    f.glyph[c].set(static_cast<int>(x), row);
                else if (r[x] != '.')
                    fail(path, static_cast<int>(i) + 1, "rows hold only `#` and `.`");
            }
        }
    }
    return f;
}

}  // namespace

Font read_intro_font(const std::string& path) { return read_font(path, 8); }
Font read_message_font(const std::string& path) { return read_font(path, 0); }

std::string kam(std::string_view utf8)
{
    auto r = marvo::kamenicky::from_utf8(utf8);
    if (r.error) throw std::runtime_error("text has a character outside the code page: " + std::string(utf8));
    return r.bytes;
}

// Measures the text first to size the mask, then draws it; both passes must use the same
// `width_of`, or glyphs would miss their places.
Mask text_mask(const Font& f, std::string_view text, int extra, bool ink_width)
{
    auto width_of = [&](std::uint8_t c) {
        if (!ink_width) return f.advance[c];
        int right = -1;
        const Mask& g = f.glyph[c];
        for (int x = 0; x < g.w; ++x)
            for (int y = 0; y < g.h; ++y)
                if (g.at(x, y)) right = std::max(right, x);
        // Blank columns left of the ink count too: ink ending in column 5 gives 7, six columns and
        // a gap. A glyph without ink, such as a space, gets 4.
        return right < 0 ? 4 : right + 2;
    };
    int total = 0;
    for (char ch : text) {
        // Codes above 127 may be negative as plain char, so the cast must come before indexing.
        const auto c = static_cast<std::uint8_t>(ch);
        if (!f.drawn[c]) throw std::runtime_error("no glyph for a character of \"" + std::string(text) + "\"");
        total += width_of(c) + extra;
    }
    // No `extra` follows the last glyph: two advances of 8 with `extra` 1 total 18 and make a mask
    // 17 wide. The max keeps empty text from asking for a negative width.
    Mask m(std::max(0, total - extra), 8);
    int pen = 0;
    for (char ch : text) {
        const auto c = static_cast<std::uint8_t>(ch);
        const Mask& g = f.glyph[c];
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < g.w; ++x)
                if (g.at(x, y)) m.set(pen + x, y);
        pen += width_of(c) + extra;
    }
    return m;
}

Mask scale2x(const Mask& m)
{
    Mask out(m.w * 2, m.h * 2);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            // Neighbours above, right, left and below; beyond the border they read as off.
            const bool p = m.at(x, y), a = m.at(x, y - 1), b = m.at(x + 1, y), c = m.at(x - 1, y), d = m.at(x, y + 1);
            bool e1 = p, e2 = p, e3 = p, e4 = p;
            // A corner takes its two neighbours' value when they agree and the opposite sides
            // differ. With above and left on, right and below off, an off pixel gets its top left
            // quarter filled.
            if (c == a && c != d && a != b) e1 = a;
            if (a == b && a != c && b != d) e2 = b;
            if (d == c && d != b && c != a) e3 = c;
            if (b == d && b != a && d != c) e4 = d;
            out.set(2 * x, 2 * y, e1);
            out.set(2 * x + 1, 2 * y, e2);
            out.set(2 * x, 2 * y + 1, e3);
            out.set(2 * x + 1, 2 * y + 1, e4);
        }
    return out;
}

// Components are clamped, so 70 is stored as 63; `index` is not checked and must be 0..255.
void Picture::colour(int index, int r, int g, int b)
{
    auto six = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 63)); };
    pal[static_cast<std::size_t>(3 * index)] = six(r);
    pal[static_cast<std::size_t>(3 * index + 1)] = six(g);
    pal[static_cast<std::size_t>(3 * index + 2)] = six(b);
}

void Picture::ramp(int first, int last, int r0, int g0, int b0, int r1, int g1, int b1)
{
    for (int i = first; i <= last; ++i) {
        // A single entry takes the first colour, which avoids dividing by zero. Going from 10 to 4
        // over four entries gives 10, 8, 6, 4.
        const double t = last == first ? 0.0 : double(i - first) / (last - first);
        auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
        colour(i, mix(r0, r1), mix(g0, g1), mix(b0, b1));
    }
}

// The pattern repeats every 4 pixels. Callers add threshold / 16 before truncating, so a level of
// 2.5 becomes 3 on the half of the pixels with thresholds of 8 or more.
int bayer(int x, int y)
{
    static constexpr int k[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return k[y & 3][x & 3];
}

}  // namespace screens_gen
