// How marvolex-tool reads its inputs and writes its outputs, so that every command fails the
// same clear way: a folder or an unreadable device given as a file, a file larger than its
// format can be, a full disk, an output that is one of the inputs. Messages name the file and
// the reason; nothing an author made is lost: every output goes through `replace_file`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/script/script_source.h"

namespace marvo::tool {

// The largest inputs: a script source (or any text), and an animation (the format's frame
// count and frame sizes allow gigabytes; the tools take what a 1,000-frame animation of
// whole pictures needs).
inline constexpr std::size_t kMaxSourceBytes = kMaxScriptSourceBytes;
inline constexpr std::size_t kMaxAnimationBytes = std::size_t{64} << 20;

// The whole file, or nullopt after a message "FILE: reason" on standard error. A file of
// more than `limit` bytes is refused as too large as soon as that is known (at once for a
// file whose size the system tells, after `limit` bytes for a device or a pipe).
std::optional<std::string> read_input(const std::filesystem::path& file, std::size_t limit);
std::optional<std::vector<std::uint8_t>> read_input_bytes(const std::filesystem::path& file, std::size_t limit);

// All of standard input (at most `limit` bytes), or nullopt after a message.
std::optional<std::string> read_standard_input(std::size_t limit);

// Writes `bytes` as `file` through `replace_file` (whole or not at all; through a symbolic
// link its target is replaced). Refuses an output that is the same file as one of `inputs`.
// On any failure a message "FILE: reason" is printed.
bool write_output(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                  const std::vector<std::filesystem::path>& inputs = {});
bool write_output(const std::filesystem::path& file, const std::string& bytes,
                  const std::vector<std::filesystem::path>& inputs = {});

// A scratch file beside `file` for a program that writes it by name (Graphviz), removed
// again by `discard_scratch`.
std::optional<std::filesystem::path> make_scratch(const std::filesystem::path& file);
void discard_scratch(const std::filesystem::path& scratch);

// A folder of outputs written as one: each file goes into a hidden folder inside `dir` and
// all are moved into place by `commit` only when every one was written; on any failure (or
// without a commit) nothing in `dir` changes, and a `dir` made for them is removed again.
class OutputFolder {
public:
    OutputFolder(std::filesystem::path dir, std::vector<std::filesystem::path> inputs);
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    // Makes the folder; false after a message.
    bool open();
    // The file NAME of the folder; false after a message when it cannot be written or it
    // would replace one of the inputs.
    bool add(const std::string& name, std::span<const std::uint8_t> bytes);
    // Moves every file into place; false after a message.
    bool commit();

private:
    std::filesystem::path dir_, staging_;
    std::vector<std::filesystem::path> inputs_;
    std::vector<std::string> names_;
    bool made_dir_ = false;
    bool committed_ = false;
};

}  // namespace marvo::tool
