// marvolex-tool fli info | decode | encode: FLI animations, such as the logo the game plays
// at start-up. `decode` shows by default what the game's own player shows; `info` says
// where that would differ from a decoder that follows the format.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/screens/fli_frame.h"
#include "platform/screenshot.h"
#include "platform/vga.h"
#include "tools/fli/fli_format.h"
#include "tools/tool_command.h"
#include "tools/tool_io.h"

namespace marvo::tool {

namespace {

namespace fs = std::filesystem;

constexpr const char* kHelp =
    "usage: marvolex-tool fli info FILE                       the header, every frame's chunks, and\n"
    "                                                         what the game's player shows differently\n"
    "       marvolex-tool fli decode FILE -o DIR [--standard] every frame as DIR/001.png, 002.png ...\n"
    "       marvolex-tool fli encode FRAMES... -o FILE --speed N\n"
    "decode writes indexed PNGs as the game's player decodes the file; with --standard, as the\n"
    "FLI format reads (chunk sizes, colour packets that skip from the previous one). encode takes\n"
    "indexed PNGs of 320 x 200 (colours rounded to the VGA's six bits) and writes an FLI file\n"
    "that plays each frame N retraces (N/70 s) after the one before.\n";

// A comma goes before a digit when the number of digits left, that one included, is a multiple of
// three. For 11228 this happens at i = 2, where 5 - 2 = 3, giving "11,228". The test i > 0 keeps
// 123 from becoming ",123".
std::string thousands(std::size_t n)
{
    const std::string digits = std::to_string(n);
    std::string s;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) s.push_back(',');
        s.push_back(digits[i]);
    }
    return s;
}

// Reads FILE and its layout; prints the reason and returns false when it is no FLI file.
bool load(const std::string& name, fli::Bytes& bytes, fli::Layout& layout)
{
    // A failed read returns without a message from this function; only a layout error is printed
    // here, with the reason that read_layout gives.
    auto read = read_input_bytes(name, kMaxAnimationBytes);
    if (!read) return false;
    bytes = std::move(*read);
    std::string error;
    if (!fli::read_layout(bytes, layout, error)) {
        std::fprintf(stderr, "%s: error: %s\n", name.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Where the game's player reads a frame otherwise than the format says.
void player_differences(const fli::Bytes& bytes, const fli::Frame& frame, std::vector<std::string>& notes)
{
    // The picture drawn into scratch is thrown away. Only the trace matters: it lists the chunks
    // as the player met them, to be compared one by one with the chunks that read_layout found.
    Vga scratch;
    FliFrameTrace trace;
    decode_fli_frame(scratch, bytes, frame.at, &trace);
    for (std::size_t i = 0; i < trace.chunks.size(); ++i) {
        const FliChunkTrace& t = trace.chunks[i];
        if (i < frame.chunks.size() && t.at != frame.chunks[i].at) {
            // The first chunk has no chunk before it, so i > 0 must be tested before looking at i
            // - 1.
            const bool after_lc = i > 0 && frame.chunks[i - 1].type == fli::kLc;
            notes.push_back("the player reads chunk " + std::to_string(i + 1) + " at offset " + std::to_string(t.at) +
                            ", the format at " + std::to_string(frame.chunks[i].at) +
                            (after_lc ? " (a chunk after a line-delta chunk: the player steps over one byte more)"
                                      : " (the chunk before it is not as long as its size says)"));
            // Once the two readings are at different offsets, the chunks after this one no longer
            // correspond, so further comparison would only repeat the same difference.
            return;
        }
        // An unknown type matters only if the player goes on to read something after it. When it
        // is the last chunk of the trace, no data is mistaken for a chunk and no note is made.
        if (t.type != kFliColor && t.type != kFliLc && t.type != kFliBlack && t.type != kFliBrun &&
            t.type != kFliCopy && i + 1 < trace.chunks.size())
            notes.push_back("the player steps over only the header of chunk " + std::to_string(i + 1) + " (" +
                            fli::chunk_name(t.type) + ") and reads its data as the next chunk");
        if (t.cut) {
            notes.push_back("the player ends the frame inside chunk " + std::to_string(i + 1) + " (" +
                            fli::chunk_name(t.type) + "): its data runs past the frame, the file or the screen");
            // The player stopped inside this chunk, so its packet count is not examined either.
            return;
        }
        if (t.type == kFliColor) {
            // The packet count is the word that follows the chunk's six-byte header.
            const unsigned packets = fli_word(bytes, t.at + 6);
            // With a single packet the two readings agree, because a skip counted from colour 0 is
            // the same number as an index. They can part only from the second packet on.
            if (packets > 1)
                notes.push_back("COLOR with " + std::to_string(packets) +
                                " packets: the player takes each packet's first byte as an index, the format as a "
                                "skip from the end of the packet before");
        }
    }
}

// Prints the header line, then one line per frame followed by its warnings, and last the total.
// Warnings do not change the status: kFound is returned only when the file cannot be loaded as an
// FLI file.
int info(const std::string& name)
{
    fli::Bytes bytes;
    fli::Layout layout;
    if (!load(name, bytes, layout)) return kFound;
    const fli::Header& h = layout.header;
    // The time of a frame is speed/70 s, rounded to the nearest millisecond by adding half the
    // divisor. Speed 7 gives 7035 / 70 = 100 ms, and speed 5 gives 5035 / 70 = 71 ms.
    std::printf("%s: FLI, %u x %u, %u bits, %u frames, speed %u (%u ms a frame), %s bytes\n", name.c_str(), h.width,
                h.height, h.depth, h.frames, h.speed, (h.speed * 1000u + 35u) / 70u, thousands(bytes.size()).c_str());
    int warnings = 0;
    for (const auto& n : layout.notes) {
        std::printf("warning: %s\n", n.c_str());
        ++warnings;
    }
    // One decoder serves the whole loop, because a delta frame changes the picture left by the
    // frame before it. A new decoder for each frame would lose that picture.
    fli::StandardDecoder standard;
    for (std::size_t f = 0; f < layout.frames.size(); ++f) {
        const fli::Frame& fr = layout.frames[f];
        // The header's count leaves out the ring frame, which leads from the last picture back to
        // the first. With 10 frames claimed, index 10 is the ring frame, and indices 0 to 9 are
        // ordinary frames.
        const bool ring = f == h.frames;
        std::string line = (ring ? std::string("ring frame") : "frame " + std::to_string(f + 1)) + " at " +
                           std::to_string(fr.at) + ": " + thousands(fr.size) + " bytes, ";
        if (fr.chunks.empty()) line += "no chunks";
        for (std::size_t c = 0; c < fr.chunks.size(); ++c)
            line += (c ? ", " : "") + fli::chunk_name(fr.chunks[c].type) + " " + thousands(fr.chunks[c].size);
        std::printf("%s\n", line.c_str());
        // A copy, so that the notes from decoding and from the player comparison can join those of
        // the layout without changing the layout itself.
        std::vector<std::string> notes = fr.notes;
        standard.decode(bytes, fr, notes);
        // The comparison with the player is left out for the ring frame; decode likewise stops at
        // the frame count.
        if (!ring) player_differences(bytes, fr, notes);
        for (const auto& n : notes) {
            std::printf("warning: %s %zu: %s\n", ring ? "ring frame" : "frame", f + 1, n.c_str());
            ++warnings;
        }
    }
    std::printf("%d warning%s\n", warnings, warnings == 1 ? "" : "s");
    return kOk;
}

// Adds one full-screen picture to the folder as an indexed PNG. The palette holds 256 colours of
// three six-bit values each, widened here to eight bits. Returns false if either the encoding or
// the adding fails, and the caller then gives up before the commit.
bool write_frame(OutputFolder& dir, std::size_t number, const std::uint8_t* pixels, const std::uint8_t* palette6)
{
    IndexedImage img;
    img.width = fli::kWidth;
    img.height = fli::kHeight;
    img.pixels.assign(pixels, pixels + fli::kPixels);
    for (int i = 0; i < 256; ++i)
        img.palette.push_back(
            {six_to_eight(palette6[3 * i]), six_to_eight(palette6[3 * i + 1]), six_to_eight(palette6[3 * i + 2])});
    char file[16];
    // Numbers are padded to three digits and grow beyond that when needed: frame 7 is 007.png and
    // frame 1234 is 1234.png.
    std::snprintf(file, sizeof file, "%03zu.png", number);
    const auto png = encode_png_indexed(img);
    return png && dir.add(file, *png);
}

// Both ways of decoding draw into one picture that carries over from frame to frame, and both
// count what they wrote against what the file claims. A file that ends early still has its good
// frames committed, but the status is kFound.
int decode(const std::string& name, const fs::path& dir, bool as_standard)
{
    fli::Bytes bytes;
    fli::Layout layout;
    if (!load(name, bytes, layout)) return kFound;
    // Every frame is written before any replaces a file of the folder: a full disk or an
    // output that is the input leaves the folder as it was.
    OutputFolder folder(dir, {name});
    if (!folder.open()) return kFound;
    std::size_t written = 0;
    std::size_t claimed = 0;
    if (as_standard) {
        fli::StandardDecoder standard;
        std::vector<std::string> notes;
        claimed = layout.header.frames;
        // Stops at the header's count, so the ring frame gets no PNG even though the layout lists
        // it.
        for (std::size_t f = 0; f < layout.frames.size() && f < layout.header.frames; ++f) {
            standard.decode(bytes, layout.frames[f], notes);
            // Numbering starts at 1, hence the increment before the call. A failure returns
            // without commit.
            if (!write_frame(folder, ++written, standard.picture().pixels.data(), standard.picture().palette.data()))
                return kFound;
        }
    } else {
        // The game's player: its frame count (at least 1), its walk from frame to frame.
        Vga vga;
        // The player finds its frames by walking: the first follows the file header, and each
        // decoded frame yields the offset of the next. The offsets in the layout are not used
        // here, because the player may arrive elsewhere.
        std::size_t at = kFliHeaderBytes;
        claimed = fli_frame_count(bytes);
        for (unsigned f = 0; f < fli_frame_count(bytes); ++f) {
            auto next = decode_fli_frame(vga, bytes, at);
            // No next offset means the player could not go on. This frame is not written, and the
            // comparison of written with claimed below reports the shortfall.
            if (!next) break;
            at = *next;
            std::array<std::uint8_t, 768> palette{};
            // The colours are read again after each frame, since a frame may change the palette as
            // well as the pixels. They stay six-bit here; write_frame widens them.
            for (int i = 0; i < 256; ++i) {
                const Rgb6 c = vga.colour(static_cast<std::uint8_t>(i));
                palette[3 * i] = c.r;
                palette[3 * i + 1] = c.g;
                palette[3 * i + 2] = c.b;
            }
            if (!write_frame(folder, ++written, vga.frame.data(), palette.data())) return kFound;
        }
    }
    if (!folder.commit()) return kFound;
    std::printf("%zu frames written to %s\n", written, dir.string().c_str());
    // Tested after the commit, so the frames that could be decoded remain in the folder for the
    // user to look at.
    if (written < claimed) {
        std::fprintf(stderr, "%s: error: the file ends after frame %zu of the %zu its header claims\n", name.c_str(),
                     written, claimed);
        return kFound;
    }
    return kOk;
}

// Turns the PNGs into pictures in the order given, then encodes them all at once. The first bad
// input ends the command before anything is written. The caller must have checked that speed and
// the number of frames each fit in 16 bits.
int encode(const std::vector<std::string>& inputs, const std::string& out, unsigned speed)
{
    std::vector<fli::Picture> frames;
    for (const auto& name : inputs) {
        IndexedImage img;
        std::string error;
        // The size first, from the header alone: a small file may claim a huge picture.
        int w = 0, h = 0;
        if (read_png_size(name, w, h, &error) && (w != fli::kWidth || h != fli::kHeight)) {
            std::fprintf(stderr, "%s: error: %d x %d pixels where 320 x 200 belong\n", name.c_str(), w, h);
            return kFound;
        }
        // This also catches a failed size read: error then holds the reason, and the test stops
        // before the whole picture is decoded.
        if (!error.empty() || !read_png_indexed(name, img, &error)) {
            std::fprintf(stderr, "%s: error: %s\n", name.c_str(), error.c_str());
            return kFound;
        }
        // Checked again on the decoded picture, because the copy below fills a pixel array of
        // fixed size and relies on exactly 320 x 200 pixels.
        if (img.width != fli::kWidth || img.height != fli::kHeight) {
            std::fprintf(stderr, "%s: error: %d x %d pixels where 320 x 200 belong\n", name.c_str(), img.width,
                         img.height);
            return kFound;
        }
        fli::Picture p;
        std::copy(img.pixels.begin(), img.pixels.end(), p.pixels.begin());
        // Eight-bit colours are rounded to the nearest of 64 levels: 255 gives (16065 + 127) / 255
        // = 63, and 128 gives 8191 / 255 = 32. A palette shorter than 256 colours sets only the
        // entries it has.
        for (std::size_t i = 0; i < img.palette.size() && i < 256; ++i)
            for (int c = 0; c < 3; ++c)
                p.palette[3 * i + c] = static_cast<std::uint8_t>((img.palette[i][c] * 63 + 127) / 255);
        frames.push_back(p);
    }
    // The cast keeps the value whole because cmd_fli accepts only speeds from 1 to 65535.
    const fli::Bytes bytes = fli::encode(frames, static_cast<std::uint16_t>(speed));
    if (!write_output(out, bytes, std::vector<fs::path>(inputs.begin(), inputs.end()))) return kFound;
    std::printf("%s: %zu frames, %s bytes\n", out.c_str(), frames.size(), thousands(bytes.size()).c_str());
    return kOk;
}

}  // namespace

// Gathers options and file names first, in whatever order they come, and only then matches them
// against the subcommand. An option that does not belong to the subcommand therefore leads to the
// usage text instead of being ignored.
int cmd_fli(const Args& args)
{
    if (wants_help(args)) {
        std::fputs(kHelp, stdout);
        return kOk;
    }
    auto usage = [] {
        std::fputs(kHelp, stderr);
        return kUsage;
    };
    if (args.empty()) return usage();
    std::vector<std::string> files;
    std::string out;
    bool as_standard = false;
    // A negative value means that no speed was given; info and decode require that.
    long speed = -1;
    for (std::size_t i = 1; i < args.size(); ++i) {
        // An -o or --speed with nothing after it fails its own test, falls through to the test for
        // a leading dash, and ends in the usage text.
        if (args[i] == "-o" && i + 1 < args.size())
            out = args[++i];
        else if (args[i] == "--standard")
            as_standard = true;
        else if (args[i] == "--speed" && i + 1 < args.size()) {
            try {
                speed = std::stol(args[++i]);
            } catch (const std::exception&) {
                // std::stol throws both for text that is not a number and for a number too large
                // for a long; either one is a usage error.
                return usage();
            }
        } else if (args[i].starts_with("-"))
            return usage();
        else
            files.push_back(args[i]);
    }
    if (args[0] == "info" && files.size() == 1 && out.empty() && !as_standard && speed < 0) return info(files[0]);
    if (args[0] == "decode" && files.size() == 1 && !out.empty() && speed < 0)
        return decode(files[0], out, as_standard);
    if (args[0] == "encode" && !files.empty() && !out.empty() && !as_standard) {
        // The speed is stored in 16 bits, and 0 is refused. A missing --speed is still -1 here, so
        // it gets this message too.
        if (speed < 1 || speed > 0xFFFF) {
            std::fputs("marvolex-tool fli encode: --speed N, N from 1 to 65535 retraces a frame\n", stderr);
            return kUsage;
        }
        // The frame count of an FLI header is a 16-bit word, so more frames could not be counted
        // in it.
        if (files.size() > 0xFFFF) {
            std::fputs("marvolex-tool fli encode: at most 65,535 frames\n", stderr);
            return kUsage;
        }
        return encode(files, out, static_cast<unsigned>(speed));
    }
    return usage();
}

}  // namespace marvo::tool
