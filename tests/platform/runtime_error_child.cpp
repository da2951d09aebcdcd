// A program that lets one unchecked file operation fail, and reports it as the game does.
#include <string_view>
#include <vector>

#include "platform/dos_file.h"
#include "platform/headless/headless_pc.h"
#include "platform/runtime_error.h"

// The argument picks the operation to fail; with none, or an unknown one, nothing is tried and the
// status is 0.
int main(int argc, char** argv)
{
    marvo::HeadlessPc pc;
    pc.set_echo_console(true);
    std::string_view what = argc > 1 ? argv[1] : "";
    try {
        marvo::DosFile f;
        std::uint8_t buf[2];
        if (what == "read-past-end") {
            f.open_read("short.bin");
            f.read(buf);
        } else if (what == "not-open") {
            f.read(buf);
        } else if (what == "disk-full") {
            f.create("/dev/full");
            std::vector<std::uint8_t> big(1 << 16, 1);
            f.write(big);
            // Inside the try as well, so an error that shows only at closing is still reported.
            f.close();
        }
    } catch (const marvo::RuntimeError& e) {
        // The report's result becomes the exit status.
        return marvo::report_runtime_error(pc, e);
    }
    return 0;
}
