// Packing indexed PNG pictures (001.png, 002.png ...) into the room picture file MARVODAT.FIL:
// shared by `marvolex-tool pics pack` and the build's packer.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace marvo::tool {

// The picture number a file name gives (007.png is picture 7), or nullopt when the name is
// not digits and ".png".
std::optional<unsigned> picture_number(const std::filesystem::path& p);

// Packs exactly the pictures named, each under the number its name gives; numbers no file
// gives stay empty entries. Every refusal is reported naming the file; nothing is written
// then. Returns the exit status (kOk or kFound).
int pack_pictures(const std::vector<std::filesystem::path>& files, const std::filesystem::path& out);

// 12345 as "12,345", for the messages.
std::string thousands(std::size_t n);

}  // namespace marvo::tool
