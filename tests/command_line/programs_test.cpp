// Every built program as a user meets it on the command line, with no display: --help and
// --version on standard output with status 0, anything unknown refused with a usage line and
// status 2. And the version they print is the one at the top of CHANGELOG.md.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/process.h"

namespace {

// name=path pairs, separated by |, of the programs this build has.
std::vector<std::pair<std::string, std::string>> programs()
{
    std::vector<std::pair<std::string, std::string>> out;
    std::stringstream list(MARVO_CLI_PROGRAMS);
    for (std::string item; std::getline(list, item, '|');) {
        const auto eq = item.find('=');
        out.emplace_back(item.substr(0, eq), item.substr(eq + 1));
    }
    return out;
}

test_support::ProcessResult run(const std::string& path, const std::string& args)
{
    // No display and no terminal: the answers need neither.
    return test_support::run_with_input("env -u DISPLAY -u WAYLAND_DISPLAY TERM=dumb '" + path + "' " + args, "");
}

TEST(Programs, AnswerHelpOnStandardOutput)
{
    for (const auto& [name, path] : programs()) {
        const auto r = run(path, "--help");
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_EQ(r.out.rfind("usage: " + name, 0), 0u) << name << ": " << r.out;
        EXPECT_NE(r.out.find("--version"), std::string::npos) << name << ": " << r.out;
        EXPECT_EQ(r.err, "") << name;
    }
}

TEST(Programs, AnswerVersionWithTheProjectsVersion)
{
    for (const auto& [name, path] : programs()) {
        const auto r = run(path, "--version");
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_EQ(r.out, name + " " + MARVO_PROJECT_VERSION + "\n") << name;
        EXPECT_EQ(r.err, "") << name;
    }
}

TEST(Programs, RefuseAnythingElseWithAUsageLineAndTwo)
{
    for (const auto& [name, path] : programs()) {
        for (const char* args : {"--bogus", "extra", "--version extra"}) {
            const auto r = run(path, args);
            EXPECT_EQ(r.status, 2) << name << " " << args;
            EXPECT_EQ(r.out, "") << name << " " << args;
            EXPECT_NE(r.err.find("usage: " + name), std::string::npos) << name << " " << args << ": " << r.err;
        }
    }
}

TEST(Changelog, ItsLatestEntryIsTheProjectsVersionAndDate)
{
    std::ifstream in(MARVO_CHANGELOG);
    ASSERT_TRUE(in) << MARVO_CHANGELOG;
    const std::regex entry(R"(^## (\S+) \((\d{4}-\d{2}-\d{2})\)$)");
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, entry)) continue;
        EXPECT_EQ(m[1].str(), MARVO_PROJECT_VERSION) << "CHANGELOG.md's first entry";
        EXPECT_EQ(m[2].str(), MARVO_RELEASE_DATE) << "CHANGELOG.md's first entry";
        return;
    }
    ADD_FAILURE() << "CHANGELOG.md has no entry \"## VERSION (YYYY-MM-DD)\"";
}

}  // namespace
