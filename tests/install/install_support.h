// The install's expected layout and small file helpers for the install tests.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/read_text.h"

namespace install_test {

namespace fs = std::filesystem;

inline std::string quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Every file and folder under `root` (relative) with its bytes ("<dir>" for a folder):
// what a run may not change.
inline std::map<std::string, std::string> snapshot(const fs::path& root)
{
    std::map<std::string, std::string> out;
    if (!fs::exists(root)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string rel = fs::relative(e.path(), root).generic_string();
        out[rel] = e.is_regular_file() ? test_support::read_text(e.path()) : std::string("<dir>");
    }
    return out;
}

// The files the install puts under its prefix (the desktop game only when it is built).
inline std::vector<std::string> expected_files(bool desktop)
{
    std::vector<std::string> files = {
        "bin/marvolex-setup",
        "bin/marvolex-tool",
        "bin/marvolex-headless",
        "share/marvolex/VGA256.BGI",
        "share/marvolex/MARVODAT.FIL",
        "share/applications/" MARVO_APP_ID ".desktop",
        "share/applications/" MARVO_APP_ID "-setup.desktop",
        "share/metainfo/" MARVO_APP_ID ".metainfo.xml",
        "share/icons/hicolor/scalable/apps/marvolex.svg",
        "share/man/man6/marvolex.6.gz",
        "share/man/man6/marvolex-setup.6.gz",
        "share/man/man1/marvolex-tool.1.gz",
        "share/man/man1/marvolex-headless.1.gz",
        "share/doc/marvolex/README.md",
        "share/doc/marvolex/CHANGELOG.md",
        "share/doc/marvolex/LICENSE",
        "share/doc/marvolex/copyright",
    };
    for (const char* size : {"16", "22", "24", "32", "48", "64", "128", "256"})
        files.push_back(std::string("share/icons/hicolor/") + size + "x" + size + "/apps/marvolex.png");
    if (desktop) files.push_back("bin/marvolex");
    return files;
}

// The menu entries under share/applications, each with lines it must hold: the game, and its
// setup program in a terminal beside it in the games' menu.
struct MenuEntry {
    const char* file;
    std::vector<std::string> lines;
};
inline std::vector<MenuEntry> menu_entries()
{
    return {
        {MARVO_APP_ID ".desktop",
         {"Name=Marvo Lex\n", "Name[cs]=", "Comment=", "Comment[cs]=", "Exec=marvolex\n", "Icon=marvolex\n",
          "Terminal=false\n", "Categories=Game;AdventureGame;\n"}},
        {MARVO_APP_ID "-setup.desktop",
         {"Name=Marvo Lex Setup\n", "Name[cs]=Marvo Lex – nastavení\n", "Comment=", "Comment[cs]=",
          "Exec=marvolex-setup\n", "Icon=marvolex\n", "Terminal=true\n", "Categories=Game;AdventureGame;\n"}},
    };
}

}  // namespace install_test
