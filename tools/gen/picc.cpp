// picc: turns the text art of the built-in pictures into image blocks the game carries
// (a little-endian width word, a height word, then the pixels row by row).
//
//   picc OUT.cpp  FUNCTION ART.pic WIDTHxHEIGHT INDICES  [FUNCTION ART.pic WIDTHxHEIGHT INDICES ...]
//
// Each group makes `std::span<const std::uint8_t> marvo::assets::FUNCTION()`. WIDTHxHEIGHT is
// the size the game expects of the picture and INDICES the colour indices it may use
// (`0,238-251`); a picture of another size, with a pixel left undrawn or with an index
// outside the list stops the build with the file, the line and the reason.
//
// The art (see the top of each .pic file): `key C INDEX` gives character C a colour index;
// `fill C` paints the whole picture with C first; `at X Y` starts a block whose rows
// follow, one character per pixel, until an empty line or the next directive. `#` starts
// a comment line.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

struct Picture {
    int width = 0, height = 0;
    std::vector<int> pixels;  // -1 while undrawn
};

Picture read_art(const std::string& file, int width, int height, const std::set<int>& allowed)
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
        if (word == "key" || word == "fill" || word == "at" || text.empty()) in_block = false;
        if (in_block) {
            int y = by + row++;
            if (y >= height) fail(file, line, "row below the picture's " + std::to_string(height) + " rows");
            if (bx + static_cast<int>(text.size()) > width)
                fail(file, line, "row runs past the picture's " + std::to_string(width) + " columns");
            for (std::size_t i = 0; i < text.size(); ++i) {
                auto k = keys.find(text[i]);
                if (k == keys.end()) fail(file, line, std::string("character '") + text[i] + "' has no key");
                p.pixels[static_cast<std::size_t>(y) * width + bx + static_cast<int>(i)] = k->second;
            }
            continue;
        }
        if (text.empty()) continue;
        if (word == "key") {
            std::string c, index;
            ws >> c >> index;
            if (c.size() != 1 || index.empty()) fail(file, line, "expected: key CHARACTER INDEX");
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
    out << "    " << (p.width & 255) << ", " << (p.width >> 8) << ", " << (p.height & 255) << ", " << (p.height >> 8) << ",";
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
    if (argc < 6 || (argc - 2) % 4 != 0) {
        std::fprintf(stderr, "usage: picc OUT.cpp FUNCTION ART.pic WIDTHxHEIGHT INDICES ...\n");
        return 2;
    }
    std::ostringstream out;
    out << "// Made by picc from the text art in game/data/pictures/. Do not edit.\n";
    out << "#include \"game/data/pictures.h\"\n\nnamespace marvo::assets {\n\n";
    try {
        for (int i = 2; i < argc; i += 4) {
            std::string function = argv[i], file = argv[i + 1], size = argv[i + 2];
            auto x = size.find('x');
            if (x == std::string::npos) fail(file, 0, "size must be WIDTHxHEIGHT, not '" + size + "'");
            int w = to_int(size.substr(0, x), file, 0), h = to_int(size.substr(x + 1), file, 0);
            write_picture(out, function, read_art(file, w, h, parse_indices(argv[i + 3])));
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
