// marvolex-tool driver write FILE | check FILE: the graphics driver file VGA256.BGI.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/graphics/bgi_driver.h"
#include "tools/tool_command.h"

namespace marvo::tool {

namespace {

constexpr const char* kHelp =
    "usage: marvolex-tool driver write FILE   write the VGA256.BGI driver file\n"
    "       marvolex-tool driver check FILE   check a driver file and describe it\n";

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
    return "unknown";
}

}  // namespace

int cmd_driver(const Args& args)
{
    if (wants_help(args)) {
        std::fputs(kHelp, stdout);
        return kOk;
    }
    if (args.size() != 2 || (args[0] != "write" && args[0] != "check")) {
        std::fputs(kHelp, stderr);
        return kUsage;
    }
    if (args[0] == "write") {
        auto bytes = make_vga256_driver();
        std::ofstream out(args[1], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::fprintf(stderr, "%s: error: cannot write the driver file\n", args[1].c_str());
            return kFound;
        }
        return kOk;
    }
    std::ifstream in(args[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: error: cannot open\n", args[1].c_str());
        return kFound;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BgiDriverInfo info;
    auto p = check_bgi_driver(bytes, &info);
    if (p != BgiDriverProblem::None) {
        std::fprintf(stderr, "%s: error: %s\n", args[1].c_str(), problem_text(p));
        return kFound;
    }
    std::printf("%s: driver %s, %dx%dx%d, \"%s\"\n", args[1].c_str(), info.name.c_str(), info.width, info.height,
                info.colours, info.description.c_str());
    return kOk;
}

}  // namespace marvo::tool
