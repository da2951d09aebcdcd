/*
 * Turns the emulated screen and indexed pictures into PNG data with libpng, and reads PNG files
 * back. Writing has two stages: the picture is encoded into a byte vector, and only a complete
 * result goes on to replace_file. Full reads share one routine, which takes a callback that checks
 * or converts the pixel layout, while the size alone is read straight from the header. libpng
 * reports errors by jumping back to a setjmp point, where the shared routines free its structures
 * and return failure.
 */
#include "platform/screenshot.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/files.h"

namespace marvo {

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

void set_error(std::string* error, const std::string& text)
{
    if (error) *error = text;
}

// libpng hands over its output piece by piece; the I/O pointer is the vector that encode_png
// registered.
void append_bytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Memory needs no flushing, but a null callback would make libpng use its default, which treats
// the I/O pointer as a FILE*.
void flush_nothing(png_structp) {}

// A PNG made in memory with libpng; `setup` sets the header fields, rows are given ready.
template <class Setup>
std::optional<std::vector<std::uint8_t>> encode_png(int h, const std::uint8_t* rows, std::size_t stride, Setup setup,
                                                    std::string* error)
{
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        // Also covers the half-made case, where png exists and info does not; libpng skips the
        // null one.
        png_destroy_write_struct(&png, &info);
        set_error(error, "out of memory");
        return std::nullopt;
    }
    // setjmp returns 0 on the first pass. An error in a later libpng call, those inside setup
    // included, comes back here with a nonzero value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        set_error(error, "the picture could not be encoded");
        return std::nullopt;
    }
    png_set_write_fn(png, &out, append_bytes, flush_nothing);
    // Must run before png_write_info, which writes out the header and palette set here.
    setup(png, info);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, rows + static_cast<std::size_t>(y) * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Every PNG goes to the disk the one safe way: whole, or not at all.
bool write_encoded(const std::filesystem::path& p, const std::optional<std::vector<std::uint8_t>>& bytes,
                   std::string* error)
{
    // The encoder has already set the reason, so it is left alone.
    if (!bytes) return false;
    std::string why;
    if (replace_file(p, *bytes, &why)) return true;
    set_error(error, why);
    return false;
}

// A PNG to read; nothing, with the reason, when it cannot be opened or is a folder.
FilePtr open_input(const std::filesystem::path& p, std::string* error)
{
    FilePtr f(std::fopen(p.c_str(), "rb"));
    if (!f) {
        set_error(error, std::strerror(errno));
        return f;
    }
    // On Linux, fopen opens a folder for reading and only the reads fail, which would be reported
    // as a file that is not a PNG.
    struct stat st {};
    if (::fstat(::fileno(f.get()), &st) == 0 && S_ISDIR(st.st_mode)) {
        set_error(error, "is a folder, not a file");
        f.reset();
    }
    return f;
}

}  // namespace

std::vector<std::uint8_t> screen_rgb(const Vga& vga)
{
    std::vector<std::uint8_t> rgb(kFrameBytes * 3);
    for (std::size_t i = 0; i < kFrameBytes; ++i) {
        Rgb6 c = vga.colour(vga.frame[i]);
        rgb[3 * i] = six_to_eight(c.r);
        rgb[3 * i + 1] = six_to_eight(c.g);
        rgb[3 * i + 2] = six_to_eight(c.b);
    }
    return rgb;
}

std::optional<std::vector<std::uint8_t>> encode_png_rgb(int w, int h, const std::vector<std::uint8_t>& rgb,
                                                        std::string* error)
{
    // encode_png trusts its row pointer, so the size is checked here: 320 x 200 needs 192000
    // bytes. The cast comes first so that the product is computed in size_t; surplus bytes are
    // ignored.
    if (w <= 0 || h <= 0 || rgb.size() < static_cast<std::size_t>(w) * h * 3) {
        set_error(error, "bad picture size");
        return std::nullopt;
    }
    return encode_png(
        h, rgb.data(), static_cast<std::size_t>(w) * 3,
        [&](png_structp png, png_infop info) {
            png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                         PNG_FILTER_TYPE_DEFAULT);
        },
        error);
}

bool write_png_rgb(const std::filesystem::path& p, int w, int h, const std::vector<std::uint8_t>& rgb,
                   std::string* error)
{
    return write_encoded(p, encode_png_rgb(w, h, rgb, error), error);
}

bool write_screen_png(const Vga& vga, const std::filesystem::path& p, std::string* error)
{
    return write_png_rgb(p, kScreenWidth, kScreenHeight, screen_rgb(vga), error);
}

std::optional<std::vector<std::uint8_t>> encode_png_indexed(const IndexedImage& img, std::string* error)
{
    if (img.width <= 0 || img.height <= 0 || img.pixels.size() < static_cast<std::size_t>(img.width) * img.height ||
        img.palette.empty() || img.palette.size() > 256) {
        set_error(error, "bad indexed picture");
        return std::nullopt;
    }
    std::vector<png_color> pal(img.palette.size());
    for (std::size_t i = 0; i < pal.size(); ++i)
        pal[i] = png_color{img.palette[i][0], img.palette[i][1], img.palette[i][2]};
    return encode_png(
        img.height, img.pixels.data(), static_cast<std::size_t>(img.width),
        [&](png_structp png, png_infop info) {
            // The depth is 8 even for a small palette, so one byte is one pixel and the rows can
            // be passed as they lie in img.pixels.
            png_set_IHDR(png, info, img.width, img.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                         PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            png_set_PLTE(png, info, pal.data(), static_cast<int>(pal.size()));
        },
        error);
}

bool write_png_indexed(const std::filesystem::path& p, const IndexedImage& img, std::string* error)
{
    return write_encoded(p, encode_png_indexed(img, error), error);
}

namespace {

// Reads the header and rows of a PNG; `configure` may add transformations and reject the file.
template <class Configure>
bool read_png(const std::filesystem::path& p, int& w, int& h, std::vector<std::uint8_t>& data, int channels,
              Configure configure, std::string* error)
{
    FilePtr f = open_input(p, error);
    if (!f) return false;
    unsigned char sig[8];
    if (std::fread(sig, 1, 8, f.get()) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
        set_error(error, "not a PNG file");
        return false;
    }
    std::vector<png_bytep> rows;  // before setjmp, so a jump back skips no destructor
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        set_error(error, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        set_error(error, "damaged PNG file");
        return false;
    }
    png_init_io(png, f.get());
    // The signature has already been read from the file, so libpng must be told not to expect
    // those 8 bytes again.
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    // The callback needs the header just read, and its transformations must be requested before
    // png_read_update_info, which works out the resulting row size. It sets its own error text
    // when it refuses a file.
    if (!configure(png, info)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_read_update_info(png, info);
    // The caller's w and h are overwritten here, before the last checks, so they mean nothing when
    // the result is false.
    w = static_cast<int>(png_get_image_width(png, info));
    h = static_cast<int>(png_get_image_height(png, info));
    // The row size must match exactly, because libpng writes straight into data: a 100-pixel RGB
    // row is 300 bytes, and one of 400 with alpha left in would run past its slot. The side limit
    // keeps the buffer within 16384 x 16384 x channels.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384 ||
        png_get_rowbytes(png, info) != static_cast<std::size_t>(w) * channels) {
        png_destroy_read_struct(&png, &info, nullptr);
        set_error(error, "unsupported PNG layout");
        return false;
    }
    data.assign(static_cast<std::size_t>(w) * h * channels, 0);
    rows.resize(static_cast<std::size_t>(h));
    // The rows point into one continuous buffer, so data must not be resized until the image has
    // been read.
    for (int y = 0; y < h; ++y) rows[y] = data.data() + static_cast<std::size_t>(y) * w * channels;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

bool read_png_rgb(const std::filesystem::path& p, int& w, int& h, std::vector<std::uint8_t>& rgb)
{
    return read_png(
        p, w, h, rgb, 3,
        [](png_structp png, png_infop info) {
            // These steps bring grey, palette, 16-bit and alpha pictures to three 8-bit channels,
            // the only layout read_png accepts when channels is 3.
            int ct = png_get_color_type(png, info);
            if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
            if (ct == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
            if (ct == PNG_COLOR_TYPE_GRAY || ct == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
            if (ct == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
            if (ct & PNG_COLOR_MASK_ALPHA) png_set_strip_alpha(png);
            // Expanding a palette that has transparency entries adds an alpha channel, although
            // the colour type showed none; it is dropped to keep 3 bytes a pixel.
            if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_strip_alpha(png);
            png_set_interlace_handling(png);
            return true;
        },
        nullptr);
}

// Reads just 24 bytes and never decodes the pixels, so success does not mean that the picture is
// intact. On failure w and h keep their old values.
bool read_png_size(const std::filesystem::path& p, int& w, int& h, std::string* error)
{
    // The width and height stand at bytes 16..23, in the header chunk that must come first.
    FilePtr f = open_input(p, error);
    if (!f) return false;
    unsigned char head[24];
    // Bytes 0..7 are the signature, 8..11 the chunk length and 12..15 the chunk type.
    if (std::fread(head, 1, sizeof head, f.get()) != sizeof head || png_sig_cmp(head, 0, 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0) {
        set_error(error, "not a PNG file");
        return false;
    }
    // PNG numbers are stored high byte first: 00 00 01 40 gives 256 + 64 = 320. The bytes are
    // widened before shifting so that a high first byte cannot overflow an int.
    auto be32 = [&](int at) {
        return std::uint32_t{head[at]} << 24 | std::uint32_t{head[at + 1]} << 16 | std::uint32_t{head[at + 2]} << 8 |
               head[at + 3];
    };
    if (be32(16) > 0x7FFFFFFF || be32(20) > 0x7FFFFFFF) {
        set_error(error, "damaged PNG file");
        return false;
    }
    w = static_cast<int>(be32(16));
    h = static_cast<int>(be32(20));
    return true;
}

bool read_png_indexed(const std::filesystem::path& p, IndexedImage& img, std::string* error)
{
    // Drops the caller's old picture at once; after a failure img may hold part of the new one.
    img = IndexedImage{};
    bool ok = read_png(
        p, img.width, img.height, img.pixels, 1,
        [&](png_structp png, png_infop info) {
            if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
                set_error(error, "not an indexed (palette) PNG");
                return false;
            }
            // Spreads packed pixels to one byte each without scaling them, so index 5 stays 5. A
            // 4-bit row 100 pixels wide would otherwise be 50 bytes and fail the row size check.
            if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
            png_set_interlace_handling(png);
            png_colorp pal = nullptr;
            int n = 0;
            if (png_get_PLTE(png, info, &pal, &n) == 0 || n <= 0) {
                set_error(error, "PNG without palette");
                return false;
            }
            // The entries are copied because pal points to memory that libpng owns and frees with
            // its structures.
            img.palette.resize(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) img.palette[i] = {pal[i].red, pal[i].green, pal[i].blue};
            return true;
        },
        error);
    if (ok) {
        // The indices are known only after decoding. With 16 colours 15 passes and 16 is refused,
        // so after a true result each pixel can index the palette directly.
        for (auto px : img.pixels)
            if (px >= img.palette.size()) {
                set_error(error, "pixel index beyond the palette");
                return false;
            }
    }
    return ok;
}

}  // namespace marvo
