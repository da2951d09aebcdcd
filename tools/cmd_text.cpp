// marvolex-tool text to-utf8 | from-utf8: standard input to standard output.
#include <cstdio>
#include <string>

#include "platform/kamenicky.h"
#include "tools/tool_command.h"
#include "tools/tool_io.h"

namespace marvo::tool {

namespace {

// Converts all of standard input between Kamenický and UTF-8 in one piece, in the direction that
// the single argument names. Input is read whole, up to a size limit, before conversion starts.
// Going to UTF-8 has no failure path here, while the other way may report a character without a
// code, which is described on standard error.
constexpr const char* kHelp =
    "usage: marvolex-tool text to-utf8     Kamenický bytes on standard input, UTF-8 on standard output\n"
    "       marvolex-tool text from-utf8   UTF-8 on standard input, Kamenický bytes on standard output\n"
    "from-utf8 stops at the first character that the Kamenický code page does not have,\n"
    "names it with its line and column, and exits with 1.\n";

// The length is passed explicitly, so zero bytes in the text do not end the output early.
void write_all_stdout(const std::string& s) { std::fwrite(s.data(), 1, s.size(), stdout); }

}  // namespace

int cmd_text(const Args& args)
{
    if (wants_help(args)) {
        std::fputs(kHelp, stdout);
        return kOk;
    }
    if (args.size() != 1 || (args[0] != "to-utf8" && args[0] != "from-utf8")) {
        std::fputs(kHelp, stderr);
        return kUsage;
    }
    const auto read = read_standard_input(kMaxSourceBytes);
    if (!read) return kFound;
    const std::string& in = *read;
    if (args[0] == "to-utf8") {
        write_all_stdout(kamenicky::to_utf8(in));
        return kOk;
    }
    auto r = kamenicky::from_utf8(in);
    // What was converted is written before the error is looked at, so a failing run can still
    // leave output, and only the exit status and the message tell it from a full one.
    write_all_stdout(r.bytes);
    if (r.error) {
        std::string shown;
        // U+FFFD, the Unicode replacement character, is reported as a bad byte, since showing the
        // character itself would not help to find it.
        if (r.error->character == 0xFFFD) {
            shown = "a byte that is not UTF-8";
        } else {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(r.error->character));
            shown = "'";
            kamenicky::append_utf8(shown, r.error->character);
            shown += "' (" + std::string(code) + ")";
        }
        std::fprintf(stderr, "<stdin>:%zu:%zu: error: %s has no Kamenický code\n", r.error->line, r.error->column,
                     shown.c_str());
        return kFound;
    }
    return kOk;
}

}  // namespace marvo::tool
