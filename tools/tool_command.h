// marvolex-tool's subcommands. Each takes its own arguments (after the subcommand's name)
// and returns the exit status: 0 success, 1 errors found, 2 wrong usage.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace marvo::tool {

using Args = std::vector<std::string>;

constexpr int kOk = 0;
constexpr int kFound = 1;
constexpr int kUsage = 2;

int cmd_text(const Args& args);    // text to-utf8 | from-utf8
int cmd_driver(const Args& args);  // driver write FILE | check FILE
int cmd_script(const Args& args);  // script check | show | map | build | preview
int cmd_pics(const Args& args);    // pics pack | unpack | list
int cmd_save(const Args& args);    // save show FILE
int cmd_fli(const Args& args);     // fli info | decode | encode

// `script preview`, kept beside the text renderer's other tools.
int script_preview(const Args& args);
// `script solve FILE [--max-states N]`: the search for the end and for dead ends.
int script_solve(const Args& args);

bool wants_help(const Args& args);

}  // namespace marvo::tool

namespace marvo {
struct ScriptStore;
}

namespace marvo::tool {

// What `save show` prints about a file's bytes; `whole` when it can be loaded. Without a
// script the exits and names are not compared.
struct SaveReport {
    std::string text;
    bool whole = false;
};
SaveReport describe_saved_game(std::span<const std::uint8_t> bytes, ScriptStore* script);

}  // namespace marvo::tool
