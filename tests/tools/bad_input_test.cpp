// Every subcommand of marvolex-tool given what a hostile or careless user gives it: a folder
// where a file belongs, a full disk for its output, its own input as its output. Each time a
// clear "FILE: reason", an exit status that says it failed, and no input file changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/screenshot.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

struct Case {
    const char* what;
    std::string command;  // run in the scratch folder; "TOOL" is the tool
    int status;
    std::string message;  // found in standard error
};

// The command in a subshell of its own, so its redirections win over the runner's.
std::string with_tool(std::string c)
{
    for (auto at = c.find("TOOL"); at != std::string::npos; at = c.find("TOOL", at)) c.replace(at, 4, MARVO_TOOL);
    return "( " + c + " )";
}

// The scratch folder: a script, a picture folder with one picture, a picture file, a driver,
// and an empty folder to give where files belong.
struct Scene {
    TempDir dir;
    Scene()
    {
        fs::copy_file(MARVO_SCRIPT_FIXTURE, dir.path / "s.txt");
        fs::copy_file(MARVO_SCRIPT_FIXTURE, dir.path / "s.dot");
        fs::create_directories(dir.path / "folder");
        fs::create_directories(dir.path / "pics");
        // A picture of 100 x 100 in runs of four pixels, each row in other colours: it packs
        // well, and its PNG is larger than the half kilobyte a limited file may have.
        marvo::IndexedImage img;
        img.width = 100;
        img.height = 100;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) img.pixels.push_back(static_cast<std::uint8_t>(30 + (x / 4 + y * 7) % 200));
        for (int k = 0; k < 256; ++k)
            img.palette.push_back({static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(255 - k), 40});
        EXPECT_TRUE(marvo::write_png_indexed(dir.path / "pics" / "001.png", img));
        EXPECT_EQ(run("TOOL pics pack pics -o p.fil").status, 0);
        EXPECT_EQ(run("TOOL driver write d.bgi").status, 0);
        // Two frames of an animation, the animation, and inputs named as an output folder's
        // files would be (u/001.png is a picture file, fd/001.png an animation).
        img.width = 320;
        img.height = 200;
        img.pixels.resize(320 * 200);
        for (std::size_t i = 0; i < img.pixels.size(); ++i)
            img.pixels[i] = static_cast<std::uint8_t>(30 + (i % 320 / 4 * 3 + i / 320 * 5) % 200);
        EXPECT_TRUE(marvo::write_png_indexed(dir.path / "frame.png", img));
        img.pixels[1000] = 0;
        EXPECT_TRUE(marvo::write_png_indexed(dir.path / "frame2.png", img));
        const auto encoded = run("TOOL fli encode frame.png frame2.png -o anim.fli --speed 5");
        EXPECT_EQ(encoded.status, 0) << encoded.err;
        EXPECT_EQ(run("mkdir u fd && cp p.fil u/001.png && cp anim.fli fd/001.png").status, 0);
    }
    test_support::ProcessResult run(const std::string& command) const
    {
        return test_support::run_with_input(with_tool(command), "", dir.path.string());
    }
    // Every file's bytes, to see that nothing the author had was touched.
    std::vector<std::pair<std::string, std::string>> contents() const
    {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& e : fs::recursive_directory_iterator(dir.path))
            if (e.is_regular_file())
                out.emplace_back(fs::relative(e.path(), dir.path).string(),
                                 dir.read(fs::relative(e.path(), dir.path).string()));
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST(ToolUnderBadInput, EveryCommandFailsClearlyAndChangesNoInput)
{
    const Case cases[] = {
        // A folder given as the file to read.
        {"text from a folder", "TOOL text from-utf8 < folder", 1, "<stdin>: cannot read: Is a directory"},
        {"text to UTF-8 from a folder", "TOOL text to-utf8 < folder", 1, "<stdin>: cannot read: Is a directory"},
        {"script check", "TOOL script check folder", 1, "folder: is a folder, not a file"},
        {"script show", "TOOL script show folder text 1", 1, "folder: is a folder, not a file"},
        {"script map", "TOOL script map folder -o m.dot", 1, "folder: is a folder, not a file"},
        {"script build", "TOOL script build folder -o b.cpp", 1, "folder: is a folder, not a file"},
        {"script preview", "TOOL script preview folder 1 -o v.png", 1, "folder: is a folder, not a file"},
        {"pics list", "TOOL pics list folder", 1, "folder: is a folder, not a file"},
        {"pics unpack", "TOOL pics unpack folder out", 1, "folder: is a folder, not a file"},
        {"pics pack of a folder named like a picture", "mkdir -p q/002.png && TOOL pics pack q -o q.fil", 1,
         "q/002.png: is a folder, not a PNG file"},
        {"driver check", "TOOL driver check folder", 1, "folder: is a folder, not a file"},
        // A folder, or a device, given as the file to write.
        {"driver write into a folder", "TOOL driver write folder", 1, "folder: is a folder; the output must be a file"},
        {"pics unpack into a file", "TOOL pics unpack p.fil s.txt", 1, "s.txt: cannot make this folder"},
        // A full disk for standard output or the output file.
        {"text to a full disk", "echo abc | TOOL text from-utf8 > /dev/full", 1, "cannot write the output"},
        {"script show to a full disk", "TOOL script show s.txt text 1 > /dev/full", 1, "cannot write the output"},
        {"pics list to a full disk", "TOOL pics list p.fil > /dev/full", 1, "cannot write the output"},
        {"driver check to a full disk", "TOOL driver check d.bgi > /dev/full", 1, "cannot write the output"},
        {"script map into a folder", "mkdir m.dot && TOOL script map s.txt -o m.dot", 1,
         "m.dot: is a folder; the output must be a file"},
        {"script build onto a device", "TOOL script build s.txt -o /dev/full", 1, "/dev/full: is not an ordinary file"},
        {"pics pack onto a device", "TOOL pics pack pics -o /dev/full", 1, "/dev/full: is not an ordinary file"},
        {"driver write onto a device", "TOOL driver write /dev/full", 1, "/dev/full: is not an ordinary file"},
        // The input named again as the output, also by another spelling.
        {"script build into its source", "TOOL script build s.txt -o ./s.txt", 1, "./s.txt: is also the script read"},
        {"script map into its source", "TOOL script map s.dot -o s.dot", 1, "s.dot: is also the script read"},
        {"script preview into its source", "TOOL script preview s.txt 1 -o s.txt", 1, "s.txt: is also the script read"},
        {"pics pack into one of its pictures", "TOOL pics pack pics -o pics/001.png", 1,
         "pics/001.png: is also an input"},
        {"pics sheet into its picture file", "TOOL pics sheet p.fil -o ./p.fil", 1, "./p.fil: is also an input"},
        {"fli encode into one of its frames", "TOOL fli encode frame.png frame2.png -o ./frame2.png --speed 5", 1,
         "./frame2.png: is also an input"},
        {"pics unpack over its own file", "TOOL pics unpack u/001.png u", 1, "u/001.png: is also an input"},
        {"fli decode over its own file", "TOOL fli decode fd/001.png -o ./fd", 1, "./fd/001.png: is also an input"},
        // Folders and missing files named, with the reason.
        {"fli info of a folder", "TOOL fli info folder", 1, "folder: is a folder, not a file"},
        {"fli decode of a folder", "TOOL fli decode folder -o out", 1, "folder: is a folder, not a file"},
        {"fli info of a missing file", "TOOL fli info none.fli", 1, "none.fli: cannot open: No such file or directory"},
        {"fli encode of a folder", "TOOL fli encode folder -o e.fli --speed 5", 1, "folder: error: is a folder"},
        // Endless inputs: refused after the most their format can hold, not read to the end of memory.
        {"script check of /dev/zero", "TOOL script check /dev/zero", 1,
         "/dev/zero: too large: more than the 1,048,576"},
        {"save show of /dev/zero", "TOOL save show /dev/zero", 1, "/dev/zero: too large: more than the 65,536"},
        {"fli info of /dev/zero", "TOOL fli info /dev/zero", 1, "/dev/zero: too large: more than the 67,108,864"},
        {"text from /dev/zero", "TOOL text to-utf8 < /dev/zero", 1, "<stdin>: too large"},
        {"driver check of /dev/zero", "TOOL driver check /dev/zero", 1, "/dev/zero: too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        const auto before = scene.contents();
        const auto r = scene.run(c.command);
        EXPECT_EQ(r.status, c.status) << c.command << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.command << "\n" << r.err;
        EXPECT_EQ(r.err.find("terminate called"), std::string::npos) << r.err;
        EXPECT_EQ(scene.contents(), before) << "an input changed: " << c.command;
    }
}

// Every command that writes a file or a folder of files, run once to make its output and
// again with files limited to 512 bytes (`ulimit -f 1`: the write fails as on a full disk,
// for root too). The tool is not shielded from the limit's signal: it must ignore it itself.
TEST(ToolUnderBadInput, AFailedWriteLeavesTheOldOutputWhole)
{
    struct Output {
        const char* what;
        std::string command;  // writes into the folder out/
        std::string message;
    };
    const Output cases[] = {
        {"script build", "TOOL script build s.txt -o out/b.cpp", "out/b.cpp: cannot write: File too large"},
        {"pics pack", "TOOL pics pack pics -o out/p.fil", "out/p.fil: cannot write: File too large"},
        {"pics sheet", "TOOL pics sheet p.fil -o out/sheet.png --scale 4",
         "out/sheet.png: cannot write: File too large"},
        {"fli encode", "TOOL fli encode frame.png frame2.png -o out/anim.fli --speed 5",
         "out/anim.fli: cannot write: File too large"},
        {"script preview", "TOOL script preview s.txt 1 -o out/v.png", "out/v.png: cannot write: File too large"},
        {"pics unpack", "TOOL pics unpack p.fil out", "out/001.png: cannot write: File too large"},
        {"fli decode", "TOOL fli decode anim.fli -o out", "out/001.png: cannot write: File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        ASSERT_EQ(scene.run("mkdir out && " + c.command).status, 0);
        const auto before = scene.contents();
        const auto listing = scene.run("ls -A out").out;
        const auto r = scene.run("ulimit -f 1; " + c.command);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(scene.contents(), before) << "an old output changed";
        EXPECT_EQ(scene.run("ls -A out").out, listing) << "a temporary file or folder stayed";
    }
    // The hidden folder a killed unpack left is removed by the next one, once its process is gone.
    {
        Scene scene;
        const auto gone = scene.run("sh -c 'echo $$'");
        const std::string stale = "out/.marvolex-tool." + std::to_string(std::stol(gone.out)) + ".new";
        ASSERT_EQ(scene.run("mkdir -p " + stale + " && : > " + stale + "/001.png").status, 0);
        EXPECT_EQ(scene.run("TOOL pics unpack p.fil out").status, 0);
        EXPECT_EQ(scene.run("ls -A out").out, "001.png\n");
    }
    // A folder made for the output is gone again when nothing could be written into it.
    Scene scene;
    const auto r = scene.run("ulimit -f 1; TOOL pics unpack p.fil fresh");
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(fs::exists(scene.dir.path / "fresh"));
}

TEST(ToolUnderBadInput, AnOutputThroughALinkReplacesTheLinksTarget)
{
    Scene scene;
    ASSERT_EQ(scene.run("mkdir real && : > real/VGA256.BGI && ln -s real/VGA256.BGI link.bgi").status, 0);
    ASSERT_EQ(scene.run("TOOL driver write link.bgi").status, 0);
    EXPECT_TRUE(fs::is_symlink(scene.dir.path / "link.bgi"));
    EXPECT_EQ(scene.dir.read("real/VGA256.BGI"), scene.dir.read("d.bgi"));

    // An input named through a link is still that input.
    ASSERT_EQ(scene.run("ln -s frame.png l.png").status, 0);
    const std::string frame = scene.dir.read("frame.png");
    const auto r = scene.run("TOOL fli encode frame.png -o l.png --speed 5");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("l.png: is also an input"), std::string::npos) << r.err;
    EXPECT_EQ(scene.dir.read("frame.png"), frame);
}

// A file the reader cannot use, said plainly and in few lines.
struct Broken {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // written first: name, bytes
    std::string command;                                     // then run; "TOOL" is the tool
    std::optional<int> status;                               // the status, when it matters
    std::vector<std::string> said;                           // each found in standard error
    std::size_t fewer_lines_than = 0;                        // 0: any number of lines
    std::vector<std::string> unsaid;                         // none found in standard error
    const char* left = nullptr;                              // a file the command leaves
};

// A PNG of a few bytes whose header claims 16384 x 16384.
std::string huge_png_header()
{
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x40\0\0\0\x40\0\x08\x03\0\0\0", 29);
    return png + std::string(120, '\0');
}

// 200,000 bytes of no script at all.
std::string noise()
{
    std::string bytes(200'000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x80 + (i * 7919 % 0x7F));
    return bytes;
}

// A picture file of one picture whose record is a palette and a 0 x 0 size, unpacked: marker
// 1 is never used by the zeros, so no packing marker item follows.
std::string zero_size_picture_file()
{
    const std::string packed = std::string(1, '\x01') + std::string(772, '\0');
    const std::uint32_t offset = 8, size = static_cast<std::uint32_t>(packed.size());
    return std::string("\x00\x00", 2) +
           std::string{static_cast<char>(offset),   0, 0, 0, static_cast<char>(size & 0xFF),
                       static_cast<char>(size >> 8)} +
           packed;
}

TEST(ToolUnderBadInput, ClearerMessagesForBrokenFiles)
{
    const Broken cases[] = {
        {"an index that claims 65,536 pictures in a file of four bytes: said once, with the count",
         {{"big.fil", std::string("\xFF\xFF\x00\x00", 4)}},
         "TOOL pics list big.fil",
         1,
         {"the index claims 65536 pictures, but the file ends after 0 of its entries"},
         3},
        {"a PNG refused from its header alone",
         {{"huge/001.png", huge_png_header()}},
         "TOOL pics pack huge -o huge.fil",
         1,
         {"16384 x 16384 is 268,435,456 pixels"}},
        {"noise: a few dozen errors, then a count",
         {{"noise.txt", noise()}},
         "TOOL script check noise.txt",
         1,
         {"more errors"},
         60},
        {"a sound driver followed by zeros is not a sound driver file",
         {},
         "cp d.bgi long.bgi && head -c 50000 /dev/zero >> long.bgi && TOOL driver check long.bgi",
         1,
         {"this one has 50000 more after the driver"}},
        {"megabytes of them are more than a driver file can be",
         {},
         "cp d.bgi long.bgi && head -c 5050000 /dev/zero >> long.bgi && TOOL driver check long.bgi",
         1,
         {"long.bgi: too large: more than the 65,536 bytes"}},
        {"a picture record of 0 x 0 pixels is named as such",
         {{"zero.fil", zero_size_picture_file()}},
         "TOOL pics unpack zero.fil zout",
         1,
         {"the picture is 0 x 0 pixels"}},
        {"a file of gigabytes (sparse: it takes no room) is refused from its size, before a byte is read",
         {},
         "truncate -s 3G big.sav && TOOL save show big.sav; TOOL pics list big.sav; rm -f big.sav",
         std::nullopt,
         {"big.sav: too large: more than the 65,536 bytes such a file may have (it has 3,221,225,472)",
          "big.sav: too large: more than the 655,753,218 bytes"}},
        {"an animation cut short in its last frame: the frames before it written, the missing one said",
         {},
         "head -c $(( $(wc -c < anim.fli) - 100 )) anim.fli > cut.fli && TOOL fli decode cut.fli -o cut",
         1,
         {"cut.fli: error: the file ends after frame 1 of the 2 its header claims"},
         0,
         {},
         "cut/001.png"},
        {"an SVG map written where a folder stands: the folder is named, not Graphviz",
         {},
         "TOOL script map s.txt -o folder.svg; mkdir f.svg; TOOL script map s.txt -o f.svg",
         std::nullopt,
         {"f.svg: is a folder; the output must be a file"},
         0,
         {"installed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        for (const auto& [name, bytes] : c.files) {
            fs::create_directories((scene.dir.path / name).parent_path());
            scene.dir.write(name, bytes);
        }
        const auto r = scene.run(c.command);
        if (c.status) {
            EXPECT_EQ(r.status, *c.status) << r.err;
        }
        for (const auto& m : c.said) EXPECT_NE(r.err.find(m), std::string::npos) << m << "\n" << r.err.substr(0, 2000);
        for (const auto& m : c.unsaid) EXPECT_EQ(r.err.find(m), std::string::npos) << m << "\n" << r.err;
        if (c.fewer_lines_than) {
            EXPECT_LT(static_cast<std::size_t>(std::count(r.err.begin(), r.err.end(), '\n')), c.fewer_lines_than)
                << r.err.substr(0, 2000);
        }
        if (c.left) {
            EXPECT_TRUE(fs::exists(scene.dir.path / c.left)) << c.left;
        }
    }
}

}  // namespace
