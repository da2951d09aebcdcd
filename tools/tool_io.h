// How marvolex-tool reads its inputs and writes its outputs, so that every command fails the
// same clear way: a folder or an unreadable device given as a file, a full disk, an output
// that is one of the inputs. Messages name the file and the reason; nothing an author made is
// lost: outputs are written beside their place and renamed over it only when whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace marvo::tool {

// The whole file, or nullopt after a message "FILE: reason" on standard error.
std::optional<std::string> read_input(const std::filesystem::path& file);
std::optional<std::vector<std::uint8_t>> read_input_bytes(const std::filesystem::path& file);

// All of standard input, or nullopt after a message when reading failed (a folder, say).
std::optional<std::string> read_standard_input();

// Writes `bytes` as `file`: into a temporary file beside it, flushed to disk, then renamed
// over it, keeping an existing file's permissions (through a symbolic link, its target is
// replaced). Refuses an output that is the same file as one of `inputs`. On any failure the
// old file stays as it was, the temporary is removed and a message "FILE: reason" is printed.
bool write_output(const std::filesystem::path& file, const std::string& bytes,
                  const std::vector<std::filesystem::path>& inputs = {});

// True when the two names are one file (the same device and inode), whatever the spelling.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

// Where an output is made before it replaces `file`: beside it, so the rename stays on one
// file system. The caller writes it, then calls `replace_with_temporary`.
struct Temporary {
    std::filesystem::path path;
    std::filesystem::path target;  // the file it will replace (a link's target, resolved)
};
std::optional<Temporary> make_temporary(const std::filesystem::path& file);
bool write_temporary(const Temporary& t, const std::string& bytes);
bool replace_with_temporary(const Temporary& t);
void discard_temporary(const Temporary& t);

}  // namespace marvo::tool
