// marvolex-tool pics pack | unpack | list | sheet: the room picture file MARVODAT.FIL, the
// indexed PNG files (001.png, 002.png ...) the rooms are drawn in, and a contact sheet of a
// whole file for authors to review.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/assets.h"
#include "game/data/fonts.h"
#include "game/graphics/grey.h"
#include "game/graphics/palette.h"
#include "game/graphics/room_picture.h"
#include "platform/screenshot.h"
#include "platform/vga.h"
#include "tools/datagen/picture_pack.h"
#include "tools/tool_command.h"
#include "tools/tool_io.h"

namespace marvo::tool {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kHelp =
    "usage: marvolex-tool pics pack DIR -o FILE   build a picture file from DIR/001.png, 002.png ...\n"
    "       marvolex-tool pics pack PNG... -o FILE\n"
    "                                             build it from exactly the pictures named\n"
    "       marvolex-tool pics unpack FILE DIR    write every picture of FILE back as DIR/NNN.png\n"
    "       marvolex-tool pics list FILE          each picture's number, width, height and packed size\n"
    "       marvolex-tool pics sheet FILE -o SHEET.png [--mono] [--scale N]\n"
    "                                             every picture of FILE on one PNG, labelled with its\n"
    "                                             number; --mono in the grey of a mono monitor, --scale\n"
    "                                             N enlarges every pixel to N x N (1..8)\n"
    "The PNG files are indexed (a palette of up to 256 colours), the file name is the picture\n"
    "number. A picture has at most 11,228 pixels and must pack into 10,000 bytes: the packing\n"
    "counts runs of one colour along the rows, so flat areas pack well and dithering badly.\n"
    "The interface colours (0, 8, 12, 23 and 234..255) are written into every palette; a\n"
    "picture whose pixels use one of those indices for another colour is refused.\n";

// The folder's pictures: every file named by its number (001.png ...); other files are left.
int pack_folder(const fs::path& dir, const fs::path& out)
{
    // With an error code the iterator does not throw for a folder that cannot be opened; it starts
    // at its end. Such a folder therefore ends in the "no pictures" message below.
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (picture_number(entry.path())) files.push_back(entry.path());
    if (files.empty()) {
        std::fprintf(stderr, "pics pack: no pictures (001.png, 002.png ...) in %s\n", dir.string().c_str());
        return kFound;
    }
    return pack_pictures(files, out);
}

// pack DIR -o FILE, or pack PNG... -o FILE (exactly the pictures named).
int pack_command(const Args& args)
{
    // kUsage from here prints nothing by itself; it tells cmd_pics to show the help text.
    std::optional<fs::path> out;
    std::vector<fs::path> in;
    for (std::size_t k = 1; k < args.size(); ++k) {
        if (args[k] == "-o" && k + 1 < args.size() && !out)
            out = args[++k];
        else
            in.emplace_back(args[k]);
    }
    if (!out || in.empty()) return kUsage;
    std::error_code ec;
    // Only a single input can be a folder. Two or more are always taken as picture files, even if
    // one of them is a folder.
    if (in.size() == 1 && fs::is_directory(in[0], ec)) return pack_folder(in[0], *out);
    // A lone name that is neither a folder nor a PNG is most likely a mistyped folder, so it gets
    // a plain message here and is not handed on as a picture.
    if (in.size() == 1 && in[0].extension() != ".png" && in[0].extension() != ".PNG") {
        std::fprintf(stderr, "pics pack: %s is not a folder\n", in[0].string().c_str());
        return kFound;
    }
    return pack_pictures(in, *out);
}

// A picture of the file: its unpacked record, or why it cannot be shown. Empty entries
// (size 0) are gaps in the numbering.
struct Entry {
    // Callers test empty first, then broken. Only when neither applies do unpacked and size
    // describe a picture.
    bool empty = false;
    // Set before the record is examined, so it holds the size from the index even when the record
    // turns out to be broken.
    std::size_t packed_size = 0;
    // The 256 palette colours come first, three bytes each, and the pixels start at
    // kPictureHeader, row after row with no padding.
    Bytes unpacked;
    PictureSize size;
    // The reason as text for the user; an empty string means that nothing is wrong.
    std::string broken;
};

// Reads a little-endian number of up to four bytes, highest byte first: the bytes 34 12 give 0x12,
// then 0x12 << 8 | 0x34 = 0x1234. There is no range check, so the caller must know that the bytes
// are there.
std::uint32_t le(const Bytes& b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k) v = v << 8 | b[at + static_cast<std::size_t>(k)];
    return v;
}

// Takes a picture index counted from 0, while the user sees it counted from 1. The checks run from
// the index to the record to the unpacked picture, since each step relies on the one before.
// Nothing is printed here: problems come back in broken, so that each command can report them in
// its own way.
Entry read_entry(const Bytes& file, unsigned i)
{
    Entry e;
    const std::size_t at = 2 + kPictureIndexEntry * i;
    if (at + kPictureIndexEntry > file.size()) {
        e.broken = "the index is cut short";
        return e;
    }
    // An index entry starts with four bytes of file offset, followed by two bytes of packed size.
    const std::uint32_t offset = le(file, at, 4);
    const std::uint32_t size = le(file, at + 4, 2);
    e.packed_size = size;
    // A gap is recognised by its size alone; its offset is not looked at.
    if (size == 0) {
        e.empty = true;
        return e;
    }
    if (size > kMaxPackedRecord) {
        e.broken = "the record is " + thousands(size) + " bytes, more than " + thousands(kMaxPackedRecord);
        return e;
    }
    // Written as a subtraction because offset + size could wrap in 32 bits: 0xFFFFFFF0 + 0x20
    // would become 0x10 and pass. The first test ensures that file.size() - offset does not go
    // below zero.
    if (offset > file.size() || size > file.size() - offset) {
        e.broken = "the record runs past the end of the file";
        return e;
    }
    // The buffer starts at the largest size a record may unpack to, which is the limit the
    // unpacker works within. It is cut down to the real length afterwards, so that picture_size
    // sees only bytes that were unpacked.
    std::vector<std::uint8_t> out(kMaxUnpackedRecord);
    const auto n = unpack_picture_record(std::span(file).subspan(offset, size), out);
    if (!n) {
        e.broken =
            "an item is cut short or the record unpacks to more than " + thousands(kMaxUnpackedRecord) + " bytes";
        return e;
    }
    out.resize(*n);
    const auto s = picture_size(out);
    // A width or height of zero is told apart from a record with no readable picture, so that the
    // message can name the size found.
    if (s && (s->width == 0 || s->height == 0)) {
        e.broken = "the picture is " + std::to_string(s->width) + " x " + std::to_string(s->height) +
                   " pixels: there is nothing to show";
        return e;
    }
    if (!s) {
        e.broken =
            "the record holds no whole palette and image, or more than " + thousands(kMaxPicturePixels) + " pixels";
        return e;
    }
    e.size = *s;
    e.unpacked = std::move(out);
    return e;
}

// The largest picture file: the index of 65,536 pictures and each of them packed as large as
// a record may be.
constexpr std::size_t kMaxPictureFileBytes = 2 + (kPictureIndexEntry + kMaxPackedRecord) * 0x10000;

std::optional<Bytes> read_file(const fs::path& p)
{
    auto b = read_input_bytes(p, kMaxPictureFileBytes);
    // The first word is read without further checks, and indexed_pictures subtracts 2 from the
    // file size. A shorter file would be read past its end and would make that subtraction wrap.
    if (b && b->size() < 2) {
        std::fprintf(stderr, "%s: too short for a picture file\n", p.string().c_str());
        return std::nullopt;
    }
    return b;
}

// The number of pictures whose index entries the file holds whole; the rest of the
// pictures its first word claims are reported once, not one line each.
unsigned indexed_pictures(const fs::path& in, const Bytes& file)
{
    // The first word holds the highest picture index, not the count, so 0 means one picture and
    // 0xFFFF means 65,536. The sum needs more than 16 bits.
    const unsigned claimed = le(file, 0, 2) + 1;
    // The division rounds down, so an entry that is only partly in the file is not counted.
    const unsigned whole =
        static_cast<unsigned>(std::min<std::size_t>(claimed, (file.size() - 2) / kPictureIndexEntry));
    if (whole < claimed)
        std::fprintf(stderr, "%s: the index claims %u pictures, but the file ends after %u of its entries\n",
                     in.string().c_str(), claimed, whole);
    return whole;
}

// Pads to three digits: 7 becomes 007.png and 1234 becomes 1234.png. The buffer also has room for
// the ten digits of the largest 32-bit number.
std::string file_name(unsigned number)
{
    char name[16];
    std::snprintf(name, sizeof name, "%03u.png", number);
    return name;
}

// Broken pictures are reported and skipped while the others are still unpacked, and the status is
// then kFound. A failure to encode or add a picture is different: it returns before the commit.
int unpack(const fs::path& in, const fs::path& dir)
{
    const auto file = read_file(in);
    if (!file) return kFound;
    // Every picture is written before any replaces a file of the folder: a full disk or an
    // output that is the input leaves the folder as it was.
    OutputFolder folder(dir, {in});
    if (!folder.open()) return kFound;
    int status = kOk;
    const unsigned count = indexed_pictures(in, *file);
    // A cut index makes the command fail in the end, yet the pictures whose entries are whole are
    // still unpacked.
    if (count < le(*file, 0, 2) + 1u) status = kFound;
    for (unsigned i = 0; i < count; ++i) {
        const Entry e = read_entry(*file, i);
        // A gap gets no file, and the pictures after it keep their own numbers.
        if (e.empty) continue;
        if (!e.broken.empty()) {
            std::fprintf(stderr, "%s: picture %u: %s\n", in.string().c_str(), i + 1, e.broken.c_str());
            status = kFound;
            continue;
        }
        IndexedImage img;
        img.width = e.size.width;
        img.height = e.size.height;
        img.pixels.assign(e.unpacked.begin() + kPictureHeader,
                          e.unpacked.begin() +
                              static_cast<std::ptrdiff_t>(kPictureHeader + std::size_t{e.size.width} * e.size.height));
        // The palette is stored as VGA colours of six bits. The mask drops the upper two bits,
        // which the VGA ignores as well, before the value is widened for the PNG.
        for (std::size_t k = 0; k < 256; ++k)
            img.palette.push_back({six_to_eight(e.unpacked[3 * k] & 63), six_to_eight(e.unpacked[3 * k + 1] & 63),
                                   six_to_eight(e.unpacked[3 * k + 2] & 63)});
        const auto png = encode_png_indexed(img);
        if (!png || !folder.add(file_name(i + 1), *png)) {
            std::fprintf(stderr, "pics unpack: nothing written into %s\n", dir.string().c_str());
            return kFound;
        }
    }
    // The commit comes last, and its failure outweighs the status gathered so far.
    return folder.commit() ? status : kFound;
}

// Broken records appear in the table itself, on standard output, so that the list has a line for
// every indexed picture that is not a gap. One of them, or a cut index, makes the status kFound.
int list(const fs::path& in)
{
    const auto file = read_file(in);
    if (!file) return kFound;
    const unsigned count = indexed_pictures(in, *file);
    int status = count < le(*file, 0, 2) + 1u ? kFound : kOk;
    std::printf("picture  width  height  packed\n");
    for (unsigned i = 0; i < count; ++i) {
        const Entry e = read_entry(*file, i);
        if (e.empty) continue;
        if (!e.broken.empty()) {
            std::printf("%7u  broken: %s\n", i + 1, e.broken.c_str());
            status = kFound;
            continue;
        }
        std::printf("%7u  %5u  %6u  %6zu\n", i + 1, unsigned{e.size.width}, unsigned{e.size.height}, e.packed_size);
    }
    return status;
}

// The contact sheet: the pictures in rows of eight, each with its number under it in the
// message font, on dark grey. A broken record is a red cell.
constexpr int kSheetColumns = 8;
constexpr int kSheetGap = 4;
// Room for the number: the text starts 2 pixels below the cell and its glyphs are 8 high, so 10 of
// the 11 rows are used.
constexpr int kSheetLabel = 11;

// Draws light grey text straight into an RGB buffer with its upper left corner at x, y. Background
// pixels are left alone. Nothing is clipped, so the caller must leave room for the text.
void sheet_text(std::vector<std::uint8_t>& rgb, int sheet_w, int x, int y, const std::string& text)
{
    const auto font = assets::message_font();
    for (unsigned char c : text) {
        const std::size_t g = assets::kMessageGlyphBytes * c;
        // A glyph starts with its width, followed by one byte per column with the top row in bit
        // 0. A column byte of 0x05 sets rows 0 and 2. At most 10 columns are drawn.
        const int w = font[g];
        for (int col = 0; col < w && col < 10; ++col)
            for (int row = 0; row < 8; ++row)
                if (font[g + 1 + static_cast<std::size_t>(col)] >> row & 1) {
                    const std::size_t at = 3 * (static_cast<std::size_t>(y + row) * static_cast<std::size_t>(sheet_w) +
                                                static_cast<std::size_t>(x + col));
                    rgb[at] = rgb[at + 1] = rgb[at + 2] = 220;
                }
        // The pen moves by the glyph's own width, so the digits are spaced as the font lays them
        // out.
        x += w;
    }
}

// Works in two passes: the first reads every picture to find the largest width and height, and the
// second draws them in cells of that one size. Enlarging comes last, so everything before it
// counts in unscaled pixels.
int sheet(const fs::path& in, const fs::path& out, bool mono, int scale)
{
    const auto file = read_file(in);
    if (!file) return kFound;
    std::vector<std::pair<unsigned, Entry>> entries;
    // The starting values are the smallest cell, so that a sheet of tiny or broken pictures still
    // has cells that can be seen.
    int cell_w = 16, cell_h = 8;
    const unsigned top = le(*file, 0, 2);
    int status = kOk;
    for (unsigned i = 0; i <= top; ++i) {
        Entry e = read_entry(*file, i);
        if (e.empty) continue;
        if (!e.broken.empty()) {
            std::fprintf(stderr, "%s: picture %u: %s\n", in.string().c_str(), i + 1, e.broken.c_str());
            status = kFound;
        }
        cell_w = std::max(cell_w, int{e.size.width});
        cell_h = std::max(cell_h, int{e.size.height});
        // A broken picture is kept as well, since the second pass draws its cell and its number.
        // Gaps were dropped above and take no cell, which is why the number is stored with the
        // entry.
        entries.emplace_back(i + 1, std::move(e));
    }
    if (entries.empty()) {
        std::fprintf(stderr, "%s: no pictures\n", in.string().c_str());
        return kFound;
    }
    // With fewer than eight pictures the sheet is only as wide as it needs to be. There is at
    // least one entry here, so the division below is not by zero.
    const int columns = std::min<int>(kSheetColumns, static_cast<int>(entries.size()));
    // Rounds up so that a partly filled last row counts: 17 pictures in 8 columns give (17 + 7) /
    // 8 = 3 rows.
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    const int pitch_x = cell_w + kSheetGap, pitch_y = cell_h + kSheetLabel + kSheetGap;
    // The extra gap is the margin at the left and top; each pitch already includes the gap after
    // its cell. One cell of 16 x 8 makes a sheet of 4 + 20 = 24 by 4 + 23 = 27 pixels.
    const int w = kSheetGap + columns * pitch_x, h = kSheetGap + rows * pitch_y;
    std::vector<std::uint8_t> rgb(3 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 40);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const auto& [number, e] = entries[k];
        // Cells fill row by row: with 8 columns, k = 9 falls in column 1 of row 1.
        const int x0 = kSheetGap + static_cast<int>(k % columns) * pitch_x;
        const int y0 = kSheetGap + static_cast<int>(k / columns) * pitch_y;
        sheet_text(rgb, w, x0, y0 + cell_h + 2, std::to_string(number));
        // Only the red byte is raised to 160. Green and blue keep the background's 40, which makes
        // the cell red. The unpacked data must not be touched for such an entry.
        if (!e.broken.empty()) {
            for (int y = 0; y < cell_h; ++y)
                for (int x = 0; x < cell_w; ++x)
                    rgb[3 * (static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(w) +
                             static_cast<std::size_t>(x0 + x))] = 160;
            continue;
        }
        // A copy of the picture's first 768 bytes, so that turning it grey leaves the entry as it
        // was read.
        PaletteBlock pal{};
        std::copy_n(e.unpacked.begin(), pal.size(), pal.begin());
        if (mono) grey_palette(pal);
        for (int y = 0; y < e.size.height; ++y)
            for (int x = 0; x < e.size.width; ++x) {
                // A pixel is an index into the palette; its colour is the three bytes from 3 * p
                // on.
                const std::uint8_t p = e.unpacked[kPictureHeader + static_cast<std::size_t>(y) * e.size.width +
                                                  static_cast<std::size_t>(x)];
                const std::size_t at = 3 * (static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(w) +
                                            static_cast<std::size_t>(x0 + x));
                for (std::size_t c = 0; c < 3; ++c) rgb[at + c] = six_to_eight(pal[3 * std::size_t{p} + c] & 63);
            }
    }
    // Both directions grow by the scale, so scale 3 needs nine times the bytes.
    std::vector<std::uint8_t> big(rgb.size() * static_cast<std::size_t>(scale * scale));
    const int bw = w * scale;
    // Each target pixel takes the source pixel found by rounding down: at scale 3, columns 3, 4
    // and 5 all come from column 1. At scale 1 this is a plain copy.
    for (int y = 0; y < h * scale; ++y)
        for (int x = 0; x < bw; ++x)
            for (std::size_t c = 0; c < 3; ++c)
                big[3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(bw) + static_cast<std::size_t>(x)) +
                    c] = rgb[3 * (static_cast<std::size_t>(y / scale) * static_cast<std::size_t>(w) +
                                  static_cast<std::size_t>(x / scale)) +
                             c];
    const auto png = encode_png_rgb(bw, h * scale, big);
    // A sheet that was written still returns kFound if one of its pictures was broken; a failed
    // encoding or write returns kFound in any case.
    return png && write_output(out, *png, {in}) ? status : kFound;
}

// Parses the options in any order. Like pack_command, it returns kUsage without printing, and
// cmd_pics then shows the help text.
int sheet_command(const Args& args)
{
    std::optional<fs::path> in, out;
    bool mono = false;
    int scale = 1;
    for (std::size_t k = 1; k < args.size(); ++k) {
        if (args[k] == "--mono") {
            mono = true;
        } else if (args[k] == "-o" && k + 1 < args.size() && !out) {
            out = args[++k];
        } else if (args[k] == "--scale" && k + 1 < args.size()) {
            const std::string& v = args[++k];
            // The scale must be a single digit from 1 to 8, so "08", "10" and an empty value are
            // refused, and the digit can be converted by subtracting '0'.
            if (v.size() != 1 || v[0] < '1' || v[0] > '8') return kUsage;
            scale = v[0] - '0';
        } else if (!in && !args[k].empty() && args[k][0] != '-') {
            in = args[k];
        } else {
            // Unknown options end up here, as do a second input file, a second -o, and an option
            // whose value is missing.
            return kUsage;
        }
    }
    if (!in || !out) return kUsage;
    return sheet(*in, *out, mono, scale);
}

}  // namespace

int cmd_pics(const Args& args)
{
    if (wants_help(args)) {
        std::fputs(kHelp, stdout);
        return kOk;
    }
    if (!args.empty() && args[0] == "pack") {
        const int status = pack_command(args);
        // Any status but kUsage is final. kUsage falls through to the end, where the help goes to
        // standard error.
        if (status != kUsage) return status;
    }
    if (args.size() == 3 && args[0] == "unpack") return unpack(args[1], args[2]);
    if (args.size() == 2 && args[0] == "list") return list(args[1]);
    if (!args.empty() && args[0] == "sheet") {
        const int status = sheet_command(args);
        if (status != kUsage) return status;
    }
    std::fputs(kHelp, stderr);
    return kUsage;
}

}  // namespace marvo::tool
