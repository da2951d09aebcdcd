// picc: turns the text art of the built-in pictures into image blocks the game carries
// (a little-endian width word, a height word, then the pixels row by row).
//
//   picc [--font FONT.txt] OUT.cpp  FUNCTION ART.pic WIDTHxHEIGHT INDICES  [FUNCTION ART.pic WIDTHxHEIGHT INDICES ...]
//
// Each group makes `std::span<const std::uint8_t> marvo::assets::FUNCTION()`. WIDTHxHEIGHT is
// the size the game expects of the picture and INDICES the colour indices it may use
// (`0,238-251`); a picture of another size, with a pixel left undrawn or with an index
// outside the list stops the build with the file, the line and the reason.
//
// The art (see the top of each .pic file): `key C INDEX` gives character C a colour index
// (`key C keep`: C leaves the pixel as it is, for letters drawn over a box);
// `fill C` paints the whole picture with C first; `at X Y` starts a block whose rows
// follow, one character per pixel, until an empty line or the next directive. `#` starts
// a comment line.
//
// Shapes and words, drawn over what is there in the order they come: `frame X1 Y1 X2 Y2 C`
// (an outline), `box X1 Y1 X2 Y2 C` (filled), `line X1 Y1 X2 Y2 C`; `text X Y C WORDS`
// writes the rest of the line (UTF-8) in the message font given with --font, its first
// column at X and the font's top row at Y, the glyphs' pixels in C and their gaps left as
// they are; `centre X1 X2 Y C WORDS` centres the words on columns X1 to X2.
// `spacing tight` (until `spacing normal`) sets each glyph one column closer to the one
// before wherever no pixel of the one would then touch a pixel of the other side by side or
// above and below (corners may meet),
// and `wordspace N` makes a space N columns wide: for labels on small buttons.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kamenicky.h"

namespace {

struct Error {
    std::string where;
    std::string why;
};

[[noreturn]] void fail(const std::string& file, int line, const std::string& why)
{
    throw Error{file + ":" + std::to_string(line), why};
}

int to_int(const std::string& s, const std::string& file, int line)
{
    std::size_t used = 0;
    int v = 0;
    try {
        v = std::stoi(s, &used);
    } catch (...) {
        fail(file, line, "not a number: '" + s + "'");
    }
    if (used != s.size() || v < 0) fail(file, line, "not a number: '" + s + "'");
    return v;
}

std::set<int> parse_indices(const std::string& list)
{
    std::set<int> out;
    std::stringstream ss(list);
    std::string part;
    while (std::getline(ss, part, ',')) {
        auto dash = part.find('-');
        int lo = to_int(part.substr(0, dash), "indices", 0);
        int hi = dash == std::string::npos ? lo : to_int(part.substr(dash + 1), "indices", 0);
        if (lo > hi || hi > 255) fail("indices", 0, "bad range '" + part + "'");
        for (int i = lo; i <= hi; ++i) out.insert(i);
    }
    return out;
}

// The message font's glyphs from its text art: `glyph CODE WIDTH`, then 8 rows of # and .
struct Font {
    bool loaded = false;
    bool tight = false;
    int wordspace = -1;  // the font's own space

    std::array<int, 256> width{};
    std::array<std::vector<std::string>, 256> rows;
};

Font read_font(const std::string& file)
{
    std::ifstream in(file);
    if (!in) fail(file, 0, "cannot open the font");
    Font f;
    f.loaded = true;
    f.width.fill(8);
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.rfind("glyph ", 0) != 0) continue;
        std::stringstream ws(text.substr(6));
        std::string code;
        int width = 0;
        ws >> code >> width;
        const int c = static_cast<int>(std::stoul(code, nullptr, 16)) & 255;
        f.width[static_cast<std::size_t>(c)] = width;
        auto& rows = f.rows[static_cast<std::size_t>(c)];
        for (int r = 0; r < 8 && std::getline(in, text); ++r) {
            ++line;
            if (!text.empty() && text.back() == '\r') text.pop_back();
            rows.push_back(text);
        }
    }
    return f;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<int> pixels;  // -1 while undrawn
};

// The key of a character that leaves the pixel under it as it is.
constexpr int kKeep = -2;

int key_of(const std::map<char, int>& keys, const std::string& c, const std::string& file, int line)
{
    if (c.size() != 1 || !keys.count(c[0])) fail(file, line, "'" + c + "' is not a character with a key");
    if (keys.at(c[0]) == kKeep) fail(file, line, "'" + c + "' keeps what is there and cannot draw a shape");
    return keys.at(c[0]);
}

void plot(Picture& p, int x, int y, int v, const std::string& file, int line)
{
    if (x < 0 || y < 0 || x >= p.width || y >= p.height)
        fail(file, line, "(" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the picture");
    p.pixels[static_cast<std::size_t>(y) * p.width + x] = v;
}

// The words after the directive's numbers, as the code page's bytes.
std::string words_of(std::stringstream& ws, const std::string& file, int line)
{
    std::string rest;
    std::getline(ws, rest);
    const auto first = rest.find_first_not_of(' ');
    rest = first == std::string::npos ? std::string() : rest.substr(first);
    if (rest.empty()) fail(file, line, "no words to write");
    auto k = marvo::kamenicky::from_utf8(rest);
    if (k.error) fail(file, line, "a character the code page does not have");
    return k.bytes;
}

bool ink(const Font& font, unsigned char c, int col, int row)
{
    const auto& rows = font.rows[c];
    if (row < 0 || row >= static_cast<int>(rows.size()) || col < 0 ||
        col >= static_cast<int>(rows[static_cast<std::size_t>(row)].size()))
        return false;
    return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == '#';
}

int advance(const Font& font, unsigned char c)
{
    return c == ' ' && font.wordspace >= 0 ? font.wordspace : font.width[c];
}

// Where each glyph starts, relative to the first; the last entry is the whole width.
std::vector<int> glyph_starts(const Font& font, const std::string& s)
{
    std::vector<int> at{0};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        int next = at.back() + advance(font, c);
        if (font.tight && i + 1 < s.size() && c != ' ') {
            // One column closer when no pixel of the next glyph would touch this one.
            const auto d = static_cast<unsigned char>(s[i + 1]);
            bool touches = false;
            for (int row = 0; row < 8 && !touches; ++row)
                for (int col = 0; col < font.width[d] && !touches; ++col) {
                    if (!ink(font, d, col, row)) continue;
                    const int x = next - 1 + col - at.back();  // in this glyph's columns
                    if (ink(font, c, x, row) || ink(font, c, x - 1, row) || ink(font, c, x, row - 1) ||
                        ink(font, c, x, row + 1))
                        touches = true;
                }
            if (!touches) --next;
        }
        at.push_back(next);
    }
    return at;
}

// The columns the words' pixels take: their width without the blank after the last glyph.
int words_width(const Font& font, const std::string& s)
{
    const std::vector<int> at = glyph_starts(font, s);
    int right = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        for (int col = 0; col < font.width[static_cast<unsigned char>(s[i])]; ++col)
            for (int row = 0; row < 8; ++row)
                if (ink(font, static_cast<unsigned char>(s[i]), col, row)) right = std::max(right, at[i] + col + 1);
    return right;
}

void draw_words(Picture& p, const Font& font, int x, int y, int v, const std::string& s, const std::string& file,
                int line)
{
    const std::vector<int> at = glyph_starts(font, s);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto& rows = font.rows[static_cast<unsigned char>(s[i])];
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                if (rows[r][c] == '#') plot(p, x + at[i] + static_cast<int>(c), y + static_cast<int>(r), v, file, line);
    }
}

void draw_shape(Picture& p, const std::map<char, int>& keys, Font& font, const std::string& word, std::stringstream& ws,
                const std::string& file, int line)
{
    auto number = [&] {
        std::string n;
        ws >> n;
        return to_int(n, file, line);
    };
    if (word == "spacing") {
        std::string how;
        ws >> how;
        if (how != "tight" && how != "normal") fail(file, line, "expected: spacing tight | normal");
        font.tight = how == "tight";
        return;
    }
    if (word == "wordspace") {
        font.wordspace = number();
        return;
    }
    if (word == "text" || word == "centre") {
        if (!font.loaded) fail(file, line, "words need the font (--font)");
        const int x1 = number();
        const int x2 = word == "centre" ? number() : x1;
        const int y = number();
        std::string c;
        ws >> c;
        const int v = key_of(keys, c, file, line);
        const std::string s = words_of(ws, file, line);
        const int w = words_width(font, s);
        // Words wider than their columns stand out of them evenly on both sides.
        const int room = x2 - x1 + 1 - w;
        const int x = word == "centre" ? x1 + (room >= 0 ? room / 2 : -((-room + 1) / 2)) : x1;
        draw_words(p, font, x, y, v, s, file, line);
        return;
    }
    const int x1 = number(), y1 = number(), x2 = number(), y2 = number();
    std::string c;
    ws >> c;
    const int v = key_of(keys, c, file, line);
    if (word == "line") {
        // Bresenham, both ends included.
        int x = x1, y = y1;
        const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
        const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            plot(p, x, y, v, file, line);
            if (x == x2 && y == y2) break;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
        return;
    }
    if (x1 > x2 || y1 > y2) fail(file, line, "the corners must be top left, then bottom right");
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (word == "box" || x == x1 || x == x2 || y == y1 || y == y2) plot(p, x, y, v, file, line);
}

Picture read_art(const std::string& file, int width, int height, const std::set<int>& allowed, Font font)
{
    std::ifstream in(file);
    if (!in) fail(file, 0, "cannot open");
    Picture p{width, height, std::vector<int>(static_cast<std::size_t>(width) * height, -1)};
    std::map<char, int> keys;
    bool in_block = false;
    int bx = 0, by = 0, row = 0;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (!text.empty() && text[0] == '#') continue;
        std::stringstream ws(text);
        std::string word;
        ws >> word;
        const bool shape = word == "frame" || word == "box" || word == "line" || word == "text" || word == "centre" ||
                           word == "spacing" || word == "wordspace";
        if (word == "key" || word == "fill" || word == "at" || shape || text.empty()) in_block = false;
        if (in_block) {
            int y = by + row++;
            if (y >= height) fail(file, line, "row below the picture's " + std::to_string(height) + " rows");
            if (bx + static_cast<int>(text.size()) > width)
                fail(file, line, "row runs past the picture's " + std::to_string(width) + " columns");
            for (std::size_t i = 0; i < text.size(); ++i) {
                auto k = keys.find(text[i]);
                if (k == keys.end()) fail(file, line, std::string("character '") + text[i] + "' has no key");
                if (k->second == kKeep) continue;
                p.pixels[static_cast<std::size_t>(y) * width + bx + static_cast<int>(i)] = k->second;
            }
            continue;
        }
        if (text.empty()) continue;
        if (word == "key") {
            std::string c, index;
            ws >> c >> index;
            if (c.size() != 1 || index.empty()) fail(file, line, "expected: key CHARACTER INDEX");
            if (index == "keep") {
                keys[c[0]] = kKeep;
                continue;
            }
            int v = to_int(index, file, line);
            if (!allowed.count(v)) fail(file, line, "index " + std::to_string(v) + " may not be used in this picture");
            keys[c[0]] = v;
        } else if (word == "fill") {
            std::string c;
            ws >> c;
            if (c.size() != 1 || !keys.count(c[0])) fail(file, line, "expected: fill CHARACTER (with a key)");
            std::fill(p.pixels.begin(), p.pixels.end(), keys[c[0]]);
        } else if (word == "at") {
            std::string xs, ys;
            ws >> xs >> ys;
            bx = to_int(xs, file, line);
            by = to_int(ys, file, line);
            if (bx >= width || by >= height) fail(file, line, "block starts outside the picture");
            row = 0;
            in_block = true;
        } else if (shape) {
            draw_shape(p, keys, font, word, ws, file, line);
        } else {
            fail(file, line, "unknown directive '" + word + "'");
        }
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (p.pixels[static_cast<std::size_t>(y) * width + x] < 0)
                fail(file, line, "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is not drawn");
    return p;
}

void write_picture(std::ostream& out, const std::string& function, const Picture& p)
{
    out << "namespace {\nconstexpr std::uint8_t k_" << function << "[] = {\n";
    out << "    " << (p.width & 255) << ", " << (p.width >> 8) << ", " << (p.height & 255) << ", " << (p.height >> 8)
        << ",";
    for (std::size_t i = 0; i < p.pixels.size(); ++i) {
        if (i % 20 == 0) out << "\n   ";
        out << ' ' << p.pixels[i] << ',';
    }
    out << "\n};\n}  // namespace\n";
    out << "std::span<const std::uint8_t> " << function << "() { return k_" << function << "; }\n\n";
}

}  // namespace

int main(int argc, char** argv)
{
    std::string font_file;
    if (argc > 2 && std::string(argv[1]) == "--font") {
        font_file = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc < 6 || (argc - 2) % 4 != 0) {
        std::fprintf(stderr, "usage: picc [--font FONT.txt] OUT.cpp FUNCTION ART.pic WIDTHxHEIGHT INDICES ...\n");
        return 2;
    }
    std::ostringstream out;
    out << "// Made by picc from the text art in game/data/pictures/. Do not edit.\n";
    out << "#include \"game/data/pictures.h\"\n\nnamespace marvo::assets {\n\n";
    try {
        const Font font = font_file.empty() ? Font{} : read_font(font_file);
        for (int i = 2; i < argc; i += 4) {
            std::string function = argv[i], file = argv[i + 1], size = argv[i + 2];
            auto x = size.find('x');
            if (x == std::string::npos) fail(file, 0, "size must be WIDTHxHEIGHT, not '" + size + "'");
            int w = to_int(size.substr(0, x), file, 0), h = to_int(size.substr(x + 1), file, 0);
            write_picture(out, function, read_art(file, w, h, parse_indices(argv[i + 3]), font));
        }
    } catch (const Error& e) {
        std::fprintf(stderr, "%s: %s\n", e.where.c_str(), e.why.c_str());
        return 1;
    }
    out << "}  // namespace marvo::assets\n";
    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    if (!file) {
        std::fprintf(stderr, "%s: cannot write\n", argv[1]);
        return 1;
    }
    return 0;
}
