// packc OUT.FIL PNG...: the build's picture packer. Packs exactly the pictures named (the ones
// the build drew from the rooms' sources), never what else lies in their folder, so a picture
// whose source is gone is gone from the file (as `marvolex-tool pics pack PNG... -o OUT`).
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/files.h"
#include "tools/datagen/picture_pack.h"
#include "tools/tool_command.h"

int main(int argc, char** argv)
{
    marvo::ignore_file_size_signal();
    if (argc < 3) {
        std::fputs("usage: packc OUT.FIL PICTURE.png...\n", stderr);
        return marvo::tool::kUsage;
    }
    const std::vector<std::filesystem::path> pictures(argv + 2, argv + argc);
    return marvo::tool::pack_pictures(pictures, argv[1]);
}
