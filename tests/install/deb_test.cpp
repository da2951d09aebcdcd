// `cpack -G DEB`: a package of section games with its dependencies computed, unpacked into a
// scratch root (dpkg -x) with the install's layout under /usr, and lintian finding no error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/install/install_support.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using install_test::quote;
using test_support::run_with_input;
using test_support::TempDir;

TEST(DebianPackage, HoldsTheInstallUnderUsrWithItsDependenciesAndPassesLintian)
{
    // Without these two tools no package can be built or read, so the whole test is skipped.
    // GTEST_SKIP returns from the test function.
    for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps"})
        if (!test_support::have_program(tool)) GTEST_SKIP() << tool << " missing (scripts/install-deps.sh --test)";
    TempDir scratch;
    // -B puts the package into the scratch directory, which goes away with the test, while the
    // settings come from the build tree.
    const auto made = run_with_input(std::string(MARVO_CPACK) + " -G DEB --config " +
                                         quote(std::string(MARVO_BUILD_DIR) + "/CPackConfig.cmake") + " -B " +
                                         quote((scratch.path / "out").string()),
                                     "");
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const fs::path deb = scratch.path / "out" / ("marvolex_" MARVO_PROJECT_VERSION "_amd64.deb");
    ASSERT_TRUE(fs::exists(deb)) << made.out;

    // dpkg-deb -f prints the field's value and a line end, which is why the expected strings end
    // in a newline.
    auto field = [&](const std::string& name) {
        auto r = run_with_input("dpkg-deb -f " + quote(deb.string()) + " " + name, "");
        return r.out;
    };
    EXPECT_EQ(field("Package"), "marvolex\n");
    EXPECT_EQ(field("Section"), "games\n");
    EXPECT_EQ(field("Version"), MARVO_PROJECT_VERSION "\n");
    // Depends lists package names together with version conditions, so the checks look for each
    // name inside the text.
    const std::string depends = field("Depends");
    // Computed from what the programs link: the C++ run time, libpng, ncursesw, SDL2.
    for (const char* lib : {"libc6", "libstdc++6", "libpng16-16", "libncursesw6"})
        EXPECT_NE(depends.find(lib), std::string::npos) << lib << " in " << depends;
    // SDL2 is linked by the desktop program alone, so it is expected only in a build that has one.
    if (MARVO_DESKTOP_BUILT) {
        EXPECT_NE(depends.find("libsdl2-2.0-0"), std::string::npos) << depends;
    }

    // dpkg -x only unpacks the files. Nothing is installed or configured, so the test needs no
    // root rights and leaves the system as it was.
    const fs::path root = scratch.path / "root";
    const auto x = run_with_input("dpkg -x " + quote(deb.string()) + " " + quote(root.string()), "");
    ASSERT_EQ(x.status, 0) << x.err;
    // The expected paths are relative to the install prefix, which in the package is /usr.
    for (const auto& f : install_test::expected_files(MARVO_DESKTOP_BUILT))
        EXPECT_TRUE(fs::is_regular_file(root / "usr" / f)) << "/usr/" << f;
    // Checked apart because the compressed changelog belongs to the package and is not among
    // expected_files.
    EXPECT_TRUE(fs::is_regular_file(root / "usr/share/doc/marvolex/changelog.gz"));
    // The unpacked programs find their data in /usr/share/marvolex as they would installed.
    const auto v = run_with_input(quote((root / "usr/bin/marvolex-headless").string()) + " --version", "");
    EXPECT_EQ(v.status, 0);

    // This tool and the next are optional: when one is missing, only its own check is left out and
    // the test goes on.
    if (test_support::have_program("desktop-file-validate"))
        for (const auto& entry : install_test::menu_entries()) {
            const auto d = run_with_input(
                "desktop-file-validate " + quote((root / "usr/share/applications" / entry.file).string()), "");
            EXPECT_EQ(d.status, 0) << entry.file << ": " << d.out << d.err;
        }
    // --no-net keeps the result from depending on a network connection.
    if (test_support::have_program("appstreamcli")) {
        const auto a = run_with_input("appstreamcli validate --no-net " +
                                          quote((root / "usr/share/metainfo/" MARVO_APP_ID ".metainfo.xml").string()),
                                      "");
        EXPECT_EQ(a.status, 0) << a.out << a.err;
    }
    // lintian comes last because skipping ends the test. The checks above have run by then, and a
    // failure among them still makes the test fail.
    if (!test_support::have_program("lintian")) GTEST_SKIP() << "lintian missing (scripts/install-deps.sh --test)";
    // Errors fail the test; warnings and notes are shown.
    const auto l = run_with_input("lintian --tag-display-limit 0 " + quote(deb.string()), "");
    // lintian starts each error line with E:, and a limit of 0 shows every occurrence of a tag, so
    // the failure text is complete.
    EXPECT_EQ(l.out.find("E: "), std::string::npos) << l.out;
    EXPECT_EQ(l.status, 0) << l.out << l.err;
    if (!l.out.empty()) std::cout << "lintian:\n" << l.out;
}

}  // namespace
