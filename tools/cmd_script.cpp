// marvolex-tool script: check, show, map and build the game's script (preview is the text
// renderer's, in cmd_preview.cpp).
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "tools/script/checker.h"
#include "tools/script/script_show.h"
#include "tools/script/script_source.h"
#include "tools/tool_command.h"

extern char** environ;

namespace marvo::tool {

namespace {

constexpr const char* kUsageText =
    "usage: marvolex-tool script check FILE\n"
    "       marvolex-tool script show FILE text|description|room|object N\n"
    "       marvolex-tool script map FILE -o OUT.dot|OUT.svg|OUT.png\n"
    "       marvolex-tool script build FILE -o OUT.cpp\n"
    "       marvolex-tool script preview ...\n"
    "FILE is the script source in UTF-8 (game/data/marvolex.txt).\n";

int usage()
{
    std::fputs(kUsageText, stderr);
    return kUsage;
}

std::optional<std::string> read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "marvolex-tool script: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool write_file(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) std::fprintf(stderr, "marvolex-tool script: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

// Prints the diagnostics; true when there is no error among them.
bool report(const std::string& file, const std::vector<Diagnostic>& diagnostics)
{
    for (const auto& d : diagnostics) std::fprintf(stderr, "%s\n", format_diagnostic(file, d).c_str());
    return !has_errors(diagnostics);
}

// The script text as the engine reads it; characters without a code read as '?'.
std::optional<ScriptStore> load(const std::string& file)
{
    const auto source = read_file(file);
    if (!source) return std::nullopt;
    const ScriptSource src = convert_script_source(*source);
    if (script_end_index(src.text.size()) > kMaxScriptEnd) {
        std::fprintf(stderr, "%s: error: the script is too long for the length in bytes 0-1\n", file.c_str());
        return std::nullopt;
    }
    return make_script_store(src.text);
}

// The path after -o, and the one other argument.
bool split_output(const Args& args, std::string& file, std::string& out)
{
    if (args.size() != 4) return false;
    for (std::size_t i = 1; i < 4; ++i) {
        if (args[i] == "-o" && i + 1 < 4) {
            out = args[i + 1];
            file = args[i == 1 ? 3 : 1];
            return true;
        }
    }
    return false;
}

int check(const Args& args)
{
    if (args.size() != 2) return usage();
    const auto source = read_file(args[1]);
    if (!source) return kFound;
    return report(args[1], check_script(*source)) ? kOk : kFound;
}

int show(const Args& args)
{
    if (args.size() != 4) return usage();
    const std::string& what = args[2];
    if (what != "text" && what != "description" && what != "room" && what != "object") return usage();
    unsigned long n = 0;
    try {
        std::size_t used = 0;
        n = std::stoul(args[3], &used);
        if (used != args[3].size() || n > 0xFFFF) return usage();
    } catch (const std::exception&) {
        return usage();
    }
    auto store = load(args[1]);
    if (!store) return kFound;
    const auto shown = show_script_item(*store, what, static_cast<std::uint16_t>(n));
    if (!shown) {
        std::fprintf(stderr, "marvolex-tool script show: %s has no %s record %lu\n", args[1].c_str(),
                     what.c_str(), n);
        return kFound;
    }
    std::printf("%s\n", shown->c_str());
    return kOk;
}

bool ends_with(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Runs Graphviz's dot on `dot_file`; false when it is not installed or fails.
bool run_dot(const std::string& format, const std::string& dot_file, const std::string& out)
{
    std::string fmt = "-T" + format;
    std::string o = "-o" + out;
    std::string in = dot_file;
    char prog[] = "dot";
    char* argv[] = {prog, fmt.data(), o.data(), in.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "dot", nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int map(const Args& args)
{
    std::string file, out;
    if (!split_output(args, file, out)) return usage();
    auto store = load(file);
    if (!store) return kFound;
    const std::string dot = room_map_dot(*store);
    if (ends_with(out, ".dot")) return write_file(out, dot) ? kOk : kFound;
    const std::string format = ends_with(out, ".svg") ? "svg" : ends_with(out, ".png") ? "png" : "";
    if (format.empty()) return usage();
    const std::string tmp = out + ".dot.tmp";
    if (!write_file(tmp, dot)) return kFound;
    const bool ok = run_dot(format, tmp, out);
    std::remove(tmp.c_str());
    if (!ok) {
        std::fprintf(stderr, "marvolex-tool script map: Graphviz's dot did not make %s (is it installed?); "
                             "a .dot output needs no Graphviz\n", out.c_str());
        return kFound;
    }
    return kOk;
}

std::string generated_source(const std::string& file, const std::vector<std::uint8_t>& bytes)
{
    std::ostringstream o;
    o << "// Made by marvolex-tool script build from " << file << "; edit that file, not this one.\n"
      << "#include \"game/data/script_data.h\"\n\nnamespace marvo::assets {\n\nnamespace {\n\n"
      << "constexpr std::uint8_t kStoredScript[" << bytes.size() << "] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        o << (i % 20 == 0 ? "\n   " : "") << ' ' << static_cast<unsigned>(bytes[i]) << ',';
    }
    o << "\n};\n\n}  // namespace\n\n"
      << "std::span<const std::uint8_t> stored_script() { return kStoredScript; }\n\n"
      << "}  // namespace marvo::assets\n";
    return o.str();
}

int build(const Args& args)
{
    std::string file, out;
    if (!split_output(args, file, out)) return usage();
    const auto source = read_file(file);
    if (!source) return kFound;
    if (!report(file, check_script(*source))) {
        std::remove(out.c_str());
        return kFound;
    }
    const ScriptSource src = convert_script_source(*source);
    return write_file(out, generated_source(file, scramble_script(src.text))) ? kOk : kFound;
}

}  // namespace

int cmd_script(const Args& args)
{
    if (args.empty() || (wants_help(args) && args[0] != "preview")) {
        std::fputs(kUsageText, args.empty() ? stderr : stdout);
        return args.empty() ? kUsage : kOk;
    }
    const std::string& sub = args[0];
    if (sub == "preview") return script_preview(Args(args.begin() + 1, args.end()));
    if (sub == "check") return check(args);
    if (sub == "show") return show(args);
    if (sub == "map") return map(args);
    if (sub == "build") return build(args);
    return usage();
}

}  // namespace marvo::tool
