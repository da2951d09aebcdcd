#include "tools/datagen/script_build.h"

#include <cstdio>
#include <sstream>

#include "tools/script/checker.h"
#include "tools/script/script_source.h"
#include "tools/tool_command.h"
#include "tools/tool_io.h"

namespace marvo::tool {

namespace {

std::string generated_source(const std::string& file, const std::vector<std::uint8_t>& bytes)
{
    std::ostringstream o;
    o << "// Made by the script build from " << file << "; edit that file, not this one.\n"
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

// A file of binary noise has an error every few bytes: past this many, they are counted.
constexpr std::size_t kShownDiagnostics = 50;

}  // namespace

bool report(const std::string& file, const std::vector<Diagnostic>& diagnostics)
{
    std::size_t more_errors = 0, more_warnings = 0;
    for (std::size_t i = 0; i < diagnostics.size(); ++i) {
        if (i < kShownDiagnostics) {
            std::fprintf(stderr, "%s\n", format_diagnostic(file, diagnostics[i]).c_str());
        } else {
            const bool error = has_errors(std::vector<Diagnostic>{diagnostics[i]});
            ++(error ? more_errors : more_warnings);
        }
    }
    if (more_errors + more_warnings > 0)
        std::fprintf(stderr, "%s: %zu more errors and %zu more warnings not shown\n", file.c_str(), more_errors,
                     more_warnings);
    return !has_errors(diagnostics);
}

int build_script_data(const std::string& file, const std::string& out)
{
    const auto source = read_input(file, kMaxSourceBytes);
    if (!source) return kFound;
    // A script with errors leaves no output behind for the build to take for a good one
    // (the caller has refused an output that is the script).
    if (!report(file, check_script(*source))) {
        std::remove(out.c_str());
        return kFound;
    }
    const ScriptSource src = convert_script_source(*source);
    return write_output(out, generated_source(file, scramble_script(src.text)), {file}) ? kOk : kFound;
}

}  // namespace marvo::tool
