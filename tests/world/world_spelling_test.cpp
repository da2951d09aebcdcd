// Every text, object name and description of the game's script goes through hunspell
// with the Czech dictionary; the only words it may not know are those of the allow list
// beside this test, each with its reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>

#include "game/script/objects.h"
#include "game/script/text_lookup.h"
#include "platform/kamenicky.h"
#include "tests/world/world_script.h"

namespace marvo::world_test {
namespace {

// The numbers of all text records, in script order, comments skipped.
std::vector<std::uint16_t> text_numbers(const ScriptStore& s)
{
    std::vector<std::uint16_t> out;
    const auto& b = s.buffer;
    for (std::size_t i = 2; i <= s.length; ++i) {
        if (b[i] == '{') {
            while (i <= s.length && b[i] != '}') ++i;
            continue;
        }
        if (b[i] != '@') continue;
        std::uint32_t v = 0;
        for (std::size_t p = i + 1; p <= s.length && b[p] >= '0' && b[p] <= '9'; ++p) v = v * 10 + (b[p] - '0');
        out.push_back(static_cast<std::uint16_t>(v));
    }
    return out;
}

// Everything the player reads, as UTF-8 lines: the texts, the names, the descriptions.
std::string player_texts()
{
    ScriptStore s = load_game_script();
    std::string out;
    TextBuffer buffer{};
    for (std::uint16_t n : text_numbers(s)) {
        EXPECT_TRUE(lookup_text(s, n, buffer)) << "text " << n;
        std::string text;
        for (std::size_t i = 2; i < buffer.size() && buffer[i] != ';'; ++i) text += static_cast<char>(buffer[i]);
        out += kamenicky::to_utf8(text) + "\n";
    }
    World w;
    clear_world_tables(w);
    load_objects(s, w);
    for (unsigned n = 1; n <= kObjectCount; ++n) {
        out += kamenicky::to_utf8(w.name_of(n)) + "\n";
        lookup_description(s, static_cast<std::uint16_t>(n));
        const std::uint16_t c = description_count(s);
        std::string d(s.description.begin() + 2, s.description.begin() + 2 + (c > 1 ? c - 1 : 0));
        out += kamenicky::to_utf8(d) + "\n";
    }
    return out;
}

std::string run(const std::string& command)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char chunk[4096];
    while (std::size_t n = std::fread(chunk, 1, sizeof chunk, p)) out.append(chunk, n);
    pclose(p);
    return out;
}

std::set<std::string> lines_of(const std::string& text)
{
    std::set<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.insert(line);
    return out;
}

// The allow list: one word a line, then its reason; '#' starts a comment line.
std::set<std::string> allowed_words()
{
    std::set<std::string> out;
    std::istringstream in(read_file(MARVO_WORLD_ALLOW));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::string word = line.substr(0, line.find(' '));
        EXPECT_NE(line.find(' '), std::string::npos) << "'" << word << "' is allowed without a reason";
        out.insert(word);
    }
    return out;
}

TEST(WorldSpelling, HunspellKnowsEveryWordOrTheAllowListExplainsIt)
{
    const auto dir = std::filesystem::temp_directory_path() / ("marvo-world-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto probe = dir / "probe.txt";
    std::ofstream(probe) << "kůň\nkůňx\n";
    const std::string probe_out = run("hunspell -d cs_CZ -i utf-8 -l '" + probe.string() + "' 2>&1");
    if (probe_out != "kůňx\n") {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "hunspell with the Czech dictionary (hunspell, hunspell-cs) is not usable: " << probe_out;
    }

    const auto texts = dir / "texts.txt";
    std::ofstream(texts) << player_texts();
    const auto unknown = lines_of(run("hunspell -d cs_CZ -i utf-8 -l '" + texts.string() + "'"));
    std::filesystem::remove_all(dir);

    const auto allowed = allowed_words();
    for (const std::string& word : unknown)
        EXPECT_TRUE(allowed.count(word)) << "hunspell does not know '" << word << "'";
    for (const std::string& word : allowed)
        EXPECT_TRUE(unknown.count(word)) << "'" << word << "' is allowed but no longer needed";
}

}  // namespace
}  // namespace marvo::world_test
