/*
 * Turns numbered PNG files into one picture file: a count word, an index with an entry per number,
 * then the packed records. pack_pictures first sorts the paths by number, then has each PNG made
 * into a raw record and run-length packed. Problems are reported as they are found and the work
 * goes on, so one run names them for all the files. The output is laid out and written only if
 * nothing was refused.
 */
#include "tools/datagen/picture_pack.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>

#include "game/data/assets.h"
#include "game/graphics/room_picture.h"
#include "platform/screenshot.h"
#include "tools/tool_command.h"
#include "tools/tool_io.h"

namespace marvo::tool {

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The run-length packing: a marker byte the picture uses least, then items.
Bytes pack_record(const Bytes& unpacked)
{
    std::array<std::size_t, 256> uses{};
    for (auto b : unpacked) ++uses[b];
    // Among equally rare values the lowest wins. A value that does not occur at all is the best
    // marker, because then no single byte has to be escaped.
    const auto marker = static_cast<std::uint8_t>(std::min_element(uses.begin(), uses.end()) - uses.begin());
    Bytes out{marker};
    for (std::size_t i = 0; i < unpacked.size();) {
        const std::uint8_t v = unpacked[i];
        std::size_t run = 1;
        while (i + run < unpacked.size() && unpacked[i + run] == v && run < 255) ++run;
        // A packed run takes three bytes, so a run of four is the first to gain. The marker's own
        // value is packed even when it stands alone, since a bare one would read as the start of a
        // run. With marker 7, the bytes 5 5 5 5 5 9 become 7, then 7 5 5, then 9. The count is one
        // byte, so 600 equal bytes are split into runs of 255, 255 and 90.
        if (v == marker || run >= 4)
            out.insert(out.end(), {marker, static_cast<std::uint8_t>(run), v});
        else
            out.insert(out.end(), run, v);
        i += run;
    }
    return out;
}

// One PNG as an unpacked record (palette, width, height, pixels), or the reason it is refused.
std::optional<Bytes> picture_record(const fs::path& file, std::string& why)
{
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined counts as no folder here
    // and goes on to the PNG reader.
    if (fs::is_directory(file, ec)) {
        why = "is a folder, not a PNG file";
        return std::nullopt;
    }
    // The size the header claims is checked before anything is decoded: a small file may
    // claim a huge picture.
    int w = 0, h = 0;
    if (!read_png_size(file, w, h, &why)) return std::nullopt;
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (pixels > kMaxPicturePixels) {
        why = std::to_string(w) + " x " + std::to_string(h) + " is " + thousands(pixels) + " pixels, more than the " +
              thousands(kMaxPicturePixels) + " a picture may have";
        return std::nullopt;
    }
    IndexedImage img;
    if (!read_png_indexed(file, img, &why)) return std::nullopt;
    // The record is sized by the header's width and height, and the copy of the decoded pixels at
    // the end relies on that size.
    Bytes rec(kPictureHeader + pixels, 0);
    // Colour components drop from eight bits to six, so 255 becomes 63. Entries that the PNG's
    // palette lacks stay black for now.
    for (std::size_t k = 0; k < img.palette.size() && k < 256; ++k)
        for (std::size_t c = 0; c < 3; ++c) rec[3 * k + c] = static_cast<std::uint8_t>(img.palette[k][c] >> 2);

    std::array<bool, 256> used{};
    for (auto p : img.pixels) used[p] = true;
    for (const auto& ic : assets::interface_colours()) {
        std::uint8_t* e = &rec[3 * std::size_t{ic.index}];
        // The interface colours overwrite their entries below. That would recolour pixels that use
        // such an index for something else, so the picture is refused unless the six-bit colours
        // already agree. An index no pixel uses is simply taken over.
        if (used[ic.index] && (e[0] != ic.r || e[1] != ic.g || e[2] != ic.b)) {
            why = "its pixels use index " + std::to_string(ic.index) + " for the colour (" + std::to_string(e[0]) +
                  ", " + std::to_string(e[1]) + ", " + std::to_string(e[2]) + "), but index " +
                  std::to_string(ic.index) + " is the interface colour (" + std::to_string(ic.r) + ", " +
                  std::to_string(ic.g) + ", " + std::to_string(ic.b) + ") (six-bit components)";
            return std::nullopt;
        }
        e[0] = ic.r;
        e[1] = ic.g;
        e[2] = ic.b;
        // Marking the entry as used keeps the loop over unused entries from replacing the
        // interface colour.
        used[ic.index] = true;
    }
    // The entries nobody uses carry bright colours, for the pointer's XOR cross to show.
    for (std::size_t k = 0; k < 256; ++k) {
        if (used[k]) continue;
        const auto c = assets::unused_entry_colour(static_cast<std::uint8_t>(k));
        rec[3 * k] = c.r;
        rec[3 * k + 1] = c.g;
        rec[3 * k + 2] = c.b;
    }
    // The palette fills bytes 0 to 767; width and height follow, low byte first, so a width of 320
    // is stored as 64, 1.
    rec[768] = static_cast<std::uint8_t>(img.width & 0xFF);
    rec[769] = static_cast<std::uint8_t>(img.width >> 8);
    rec[770] = static_cast<std::uint8_t>(img.height & 0xFF);
    rec[771] = static_cast<std::uint8_t>(img.height >> 8);
    std::copy(img.pixels.begin(), img.pixels.end(), rec.begin() + kPictureHeader);
    return rec;
}

void put16(Bytes& b, std::size_t at, std::uint32_t v)
{
    // Stores the low 16 bits, low byte first. Higher bits are dropped, so callers split wider
    // values themselves, and both bytes must already exist in b.
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8 & 0xFF);
}

}  // namespace

std::string thousands(std::size_t n)
{
    std::string s = std::to_string(n);
    // Working from the right keeps the positions still to come valid: 1234567 becomes 1234,567 and
    // then 1,234,567. Stopping above 0 avoids a comma in front of 123.
    for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<std::size_t>(i), ",");
    return s;
}

std::optional<unsigned> picture_number(const fs::path& p)
{
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string stem = p.stem().string();
    // Five digits at most keep the conversion from overflowing. Leading zeros do not count, so
    // 1.png and 001.PNG both give 1, and the range is left for pack_pictures to check.
    if (ext != ".png" || stem.empty() || stem.size() > 5 ||
        !std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return static_cast<unsigned>(std::stoul(stem));
}

int pack_pictures(const std::vector<fs::path>& list, const fs::path& out)
{
    // The map's order matters later: its last key is the highest picture number.
    std::map<unsigned, fs::path> files;
    bool refused = false;
    for (const auto& path : list) {
        const auto n = picture_number(path);
        if (!n) {
            std::fprintf(stderr, "%s: a picture file is named by its number, as 001.png\n", path.string().c_str());
            refused = true;
        } else if (*n == 0 || *n > 0x10000) {
            // The file stores the highest number less one in 16 bits, so 65536, stored as 65535,
            // is the last that fits.
            std::fprintf(stderr, "%s: picture numbers run from 1 to 65536\n", path.string().c_str());
            refused = true;
        } else if (!files.emplace(*n, path).second) {
            // emplace leaves the first path in place when the number is taken, so the lookup here
            // names the earlier file.
            std::fprintf(stderr, "%s: picture %u is also %s\n", path.string().c_str(), *n, files[*n].string().c_str());
            refused = true;
        }
    }
    if (files.empty() && !refused) {
        std::fprintf(stderr, "pics pack: no pictures to pack into %s\n", out.string().c_str());
        return kFound;
    }

    std::map<unsigned, Bytes> packed;
    for (const auto& [n, file] : files) {
        std::string why;
        const auto rec = picture_record(file, why);
        if (!rec) {
            std::fprintf(stderr, "%s: %s\n", file.string().c_str(), why.c_str());
            refused = true;
            continue;
        }
        Bytes p = pack_record(*rec);
        if (p.size() > kMaxPackedRecord) {
            std::fprintf(stderr,
                         "%s: packs to %s bytes, more than the %s a record may have (runs of one colour pack "
                         "well, dithering and noise do not)\n",
                         file.string().c_str(), thousands(p.size()).c_str(), thousands(kMaxPackedRecord).c_str());
            refused = true;
            continue;
        }
        packed.emplace(n, std::move(p));
    }
    // Past this point the list is not empty and each file in it has a packed record, which the use
    // of rbegin below depends on.
    if (refused) {
        std::fprintf(stderr, "pics pack: %s not written\n", out.string().c_str());
        return kFound;
    }

    const unsigned count = files.rbegin()->first;  // pictures 1..count; missing ones stay empty
    const std::size_t index_end = 2 + kPictureIndexEntry * count;
    Bytes file(index_end, 0);
    put16(file, 0, count - 1);
    for (unsigned n = 1; n <= count; ++n) {
        const std::size_t entry = 2 + kPictureIndexEntry * (n - 1);
        const auto it = packed.find(n);
        // A number without a picture points at the end of the index, and its length stays 0 from
        // the initial fill. With pictures 1 and 3, the count word is 2, entry 2 is empty, and
        // entry 3 starts where record 1 ends. The offset is taken before the record is appended,
        // while the file's size is still the record's start.
        const std::uint32_t offset = static_cast<std::uint32_t>(it == packed.end() ? index_end : file.size());
        put16(file, entry, offset & 0xFFFF);
        // Offsets need 32 bits, so they are stored as two words, the low one first.
        put16(file, entry + 2, offset >> 16);
        if (it == packed.end()) continue;
        // The length has a single word, so kMaxPackedRecord must not be raised above 65535.
        put16(file, entry + 4, static_cast<std::uint32_t>(it->second.size()));
        file.insert(file.end(), it->second.begin(), it->second.end());
    }
    std::vector<fs::path> inputs;
    for (const auto& [n, f] : files) inputs.push_back(f);
    return write_output(out, std::string(file.begin(), file.end()), inputs) ? kOk : kFound;
}

}  // namespace marvo::tool
