// marvolex-tool driver write FILE | check FILE: the graphics driver file VGA256.BGI.
#include <cstdio>
#include <vector>

#include "game/graphics/bgi_driver.h"
#include "tools/datagen/driver_file.h"
#include "tools/tool_command.h"
#include "tools/tool_io.h"

namespace {
// A driver is loaded into one 64 KB segment.
constexpr std::size_t kMaxDriverBytes = std::size_t{1} << 16;
}  // namespace

namespace marvo::tool {

namespace {

constexpr const char* kHelp =
    "usage: marvolex-tool driver write FILE   write the VGA256.BGI driver file\n"
    "       marvolex-tool driver check FILE   check a driver file and describe it\n";

// The wording completes a message of the form "FILE: error: ...". cmd_driver calls this only for a
// result other than None, so "sound" does not appear in its output.
const char* problem_text(BgiDriverProblem p)
{
    switch (p) {
    case BgiDriverProblem::None: return "sound";
    case BgiDriverProblem::TooShort: return "too short to be a driver file";
    case BgiDriverProblem::Signature: return "not a Marvo Lex driver file (wrong signature)";
    case BgiDriverProblem::Version: return "a driver file of another version";
    case BgiDriverProblem::Checksum: return "damaged (checksum does not match)";
    case BgiDriverProblem::Mode: return "its mode is not 320 x 200 x 256";
    }
    // Reached only when the value matches no case above. It keeps the function returning a
    // printable string if the enum gains a value that the switch lacks.
    return "unknown";
}

}  // namespace

// Returns kOk for help and for a driver that passes, kUsage for a wrong command line, and kFound
// when the file cannot be read or fails a check. For write, the status of write_driver_file is
// passed on.
int cmd_driver(const Args& args)
{
    if (wants_help(args)) {
        std::fputs(kHelp, stdout);
        return kOk;
    }
    // Both commands take exactly one file, so two arguments are required before args[1] is used
    // below.
    if (args.size() != 2 || (args[0] != "write" && args[0] != "check")) {
        std::fputs(kHelp, stderr);
        return kUsage;
    }
    if (args[0] == "write") {
        return write_driver_file(args[1]);
    }
    const auto bytes = read_input_bytes(args[1], kMaxDriverBytes);
    if (!bytes) return kFound;
    BgiDriverInfo info;
    auto p = check_bgi_driver(*bytes, &info);
    if (p != BgiDriverProblem::None) {
        std::fprintf(stderr, "%s: error: %s\n", args[1].c_str(), problem_text(p));
        return kFound;
    }
    // The game reads only the driver's own bytes; more after them means a damaged copy.
    const std::size_t size = make_vga256_driver().size();
    // Bytes past the driver do not fail check_bgi_driver, so they are caught here. The expected
    // length comes from building the driver afresh, which keeps this test in step with what that
    // function makes.
    if (bytes->size() > size) {
        std::fprintf(stderr, "%s: error: a driver file is %zu bytes, and this one has %zu more after the driver\n",
                     args[1].c_str(), size, bytes->size() - size);
        return kFound;
    }
    // info is printed only here, after every check has passed.
    std::printf("%s: driver %s, %dx%dx%d, \"%s\"\n", args[1].c_str(), info.name.c_str(), info.width, info.height,
                info.colours, info.description.c_str());
    return kOk;
}

}  // namespace marvo::tool
