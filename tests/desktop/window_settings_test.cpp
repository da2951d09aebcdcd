/*
 * Checks the window settings as text, as a path and as a file on disk. The text tests pass strings
 * through the formatter and parser without touching the disk, the path test changes environment
 * variables of the whole process and puts them back, and the file test works in a temporary
 * folder.
 */
#include "platform/desktop/window_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/temp_dir.h"

namespace marvo::desktop {
namespace {

TEST(WindowSettings, ReadBackAsWritten)
{
    const WindowSettings cases[] = {
        {Size{960, 720}, Aspect::Monitor, false},
        {Size{700, 450}, Aspect::Square, true},
        {std::nullopt, Aspect::Monitor, true},
    };
    // Compares whole structs, so a field the formatter or the parser dropped would fail wherever
    // its value is not the default.
    for (const auto& s : cases)
        EXPECT_EQ(parse_window_settings(format_window_settings(s)), s) << format_window_settings(s);
}

// A file edited by hand or cut short: what is not understood is left to the defaults.
TEST(WindowSettings, WhatIsNotUnderstoodIsLeftOut)
{
    struct Case {
        const char* text;
        WindowSettings expected;
    };
    // Size counts only as a valid pair: one bad or missing number drops both, while shape and
    // fullscreen are judged on their own. So "9x0" is not read as 9, and the good height beside it
    // is lost too. Line ends may be \n or \r\n.
    const Case cases[] = {
        {"", {}},
        {"width 960\nheight 720\r\nshape square\nfullscreen 1\n", {Size{960, 720}, Aspect::Square, true}},
        {"width 960\n", {}},                             // no height
        {"width 100\nheight 100\n", {}},                 // below the 1x picture
        {"width 320\nheight 200\nshape monitor\n", {}},  // 1x square is too low for the monitor's shape
        {"width 320\nheight 200\nshape square\n", {Size{320, 200}, Aspect::Square, false}},
        {"width 99999\nheight 720\n", {}},
        {"width 9x0\nheight 720\nshape round\nfullscreen yes\n", {}},
        {"junk\n\nwidth  640\n", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_window_settings(c.text), c.expected) << c.text;
}

TEST(WindowSettings, TheFileIsInTheConfigurationFolder)
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // Copied before the first setenv, which may invalidate the pointers. The pointers themselves
    // are later tested only for null, to tell an unset variable from an empty one.
    const std::string old_xdg = xdg ? xdg : "", old_home = home ? home : "";
    ::setenv("XDG_CONFIG_HOME", "/x/config", 1);
    ::setenv("HOME", "/home/p", 1);
    EXPECT_EQ(window_settings_path(), std::filesystem::path("/x/config/marvolex/window.cfg"));
    ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
    EXPECT_EQ(window_settings_path(), std::filesystem::path("/home/p/.config/marvolex/window.cfg"));
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(window_settings_path(), std::filesystem::path("/home/p/.config/marvolex/window.cfg"));
    ::unsetenv("HOME");
    // With neither variable there is no folder to name, so the result is empty rather than a
    // relative path.
    EXPECT_EQ(window_settings_path(), std::nullopt);
    // Both variables are unset by now, so one that was unset at the start needs no step.
    if (xdg) ::setenv("XDG_CONFIG_HOME", old_xdg.c_str(), 1);
    if (home) ::setenv("HOME", old_home.c_str(), 1);
}

TEST(WindowSettings, WrittenIntoAFolderMadeForThem)
{
    test_support::TempDir dir;
    // Neither "config" nor "marvolex" exists in the new folder, so the write has to make both
    // levels.
    const auto file = dir.path / "config" / "marvolex" / "window.cfg";
    EXPECT_EQ(read_window_settings(file), WindowSettings{}) << "no file: the defaults";
    const WindowSettings s{Size{640, 480}, Aspect::Monitor, true};
    ASSERT_TRUE(write_window_settings(file, s));
    EXPECT_EQ(read_window_settings(file), s);
    // No file of this name may stay beside the finished one after a write.
    EXPECT_FALSE(std::filesystem::exists(dir.path / "config" / "marvolex" / "window.cfg.new"));
}

}  // namespace
}  // namespace marvo::desktop
