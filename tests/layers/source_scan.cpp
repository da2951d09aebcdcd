/*
 * Turns source text into what the layer tests need: the includes with their line numbers, and code
 * in which a search for host calls cannot be misled by comments or literals. scan_source blanks
 * the text and collects the includes; its results, keyed by path, form the SourceTree that
 * resolve_include and reached_headers walk without touching the disk. find_host_call takes the
 * blanked code, not raw text. host_header_allowed stands apart and judges a single header name for
 * one top folder.
 */
#include "tests/layers/source_scan.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <regex>
#include <set>

namespace marvo::layers {

namespace {

// Blanks comments (always) and string and character literals (in `code` only), keeping line
// breaks so that positions keep their lines.
void blank(const std::string& text, std::string& without_comments, std::string& code)
{
    // Both copies keep the length of the text and are only overwritten in place, so one index
    // means the same spot in all three. Literals survive in without_comments because the name in
    // #include "x.h" looks like one.
    without_comments = text;
    code = text;
    std::size_t i = 0, n = text.size();
    auto blank_both = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < n; ++k)
            if (text[k] != '\n') without_comments[k] = code[k] = ' ';
    };
    auto blank_code = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < n; ++k)
            if (text[k] != '\n') code[k] = ' ';
    };
    while (i < n) {
        char c = text[i];
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            std::size_t e = text.find('\n', i);
            if (e == std::string::npos) e = n;
            // Stops before the newline, which the main loop then steps over as ordinary text.
            blank_both(i, e);
            i = e;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            std::size_t e = text.find("*/", i + 2);
            // An unclosed comment runs to the end of the text.
            e = e == std::string::npos ? n : e + 2;
            blank_both(i, e);
            i = e;
        } else if (c == 'R' && i + 1 < n && text[i + 1] == '"' &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_'))) {
            std::size_t open = text.find('(', i + 2);
            if (open == std::string::npos) break;
            // The delimiter between the quote and the parenthesis is part of the ending:
            // R"ab(x)ab" closes only at )ab", so quotes and parentheses inside do not end it
            // early.
            std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            std::size_t e = text.find(close, open);
            e = e == std::string::npos ? n : e + close.size();
            blank_code(i + 2, e - 1);
            i = e;
        } else if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1]))))) {
            // A quote after a digit separates digits (1'000), it starts no literal.
            std::size_t k = i + 1;
            while (k < n && text[k] != c && text[k] != '\n') k += text[k] == '\\' ? 2 : 1;
            // The quotes themselves stay. An escape skips two characters, so \" does not close the
            // literal; k may then pass the end, which blank_code's own bound allows for.
            blank_code(i + 1, k);
            i = k + 1;
        } else {
            ++i;
        }
    }
}

}  // namespace

ScannedSource scan_source(const std::string& text)
{
    ScannedSource out;
    std::string without_comments;
    blank(text, without_comments, out.code);
    static const std::regex include_line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    int line = 1;
    std::size_t start = 0;
    // <= lets a last line without a newline be read, and an empty text gives one empty line. After
    // the last line start becomes size + 1, which ends the loop.
    while (start <= without_comments.size()) {
        std::size_t end = without_comments.find('\n', start);
        if (end == std::string::npos) end = without_comments.size();
        std::smatch m;
        std::string l = without_comments.substr(start, end - start);
        // Group 1 is the opening mark, which tells <vector> from "pc.h"; group 2 is the name
        // between the marks.
        if (std::regex_search(l, m, include_line)) out.includes.push_back({m[2].str(), m[1].str() == "<", line});
        ++line;
        start = end + 1;
    }
    return out;
}

// Returns the first match in the text, or "" with line left untouched. The match can begin with
// the character before a leading ::, so callers should search within the result, not compare it
// whole.
std::string find_host_call(const std::string& code, int& line)
{
    // Files, the clock and sleep of the host, by every spelling the standard library and the
    // operating system give them. The game reaches them through the emulated PC only.
    static const std::regex calls(
        R"(std::(i|o)?fstream\b|\b(fopen|freopen|fdopen|tmpfile)\s*\()"
        R"(|(\bstd::filesystem|\bfs)::(remove|remove_all|rename|copy|copy_file|create_directory|create_directories)"
        R"(|directory_iterator|recursive_directory_iterator|exists|is_regular_file|is_directory|file_size|resize_file)"
        R"(|last_write_time|status|permissions|temp_directory_path|current_path)\b)"
        R"(|(?:^|[^\w:>])::(open|openat|creat|read|write|unlink|rename|stat|access)\s*\()"
        R"(|std::chrono\b|std::this_thread\b|\b(usleep|nanosleep|sleep|clock_gettime|gettimeofday)\s*\()"
        R"(|\bstd::(time|clock)\s*\(|\btime\s*\(\s*(nullptr|NULL|0)\s*\)|\bSDL_\w+)");
    std::smatch m;
    if (!std::regex_search(code, m, calls)) return "";
    line = 1 + static_cast<int>(std::count(code.begin(), code.begin() + m.position(0), '\n'));
    return m.str(0);
}

std::string resolve_include(const SourceTree& tree, const std::string& from, const std::string& name)
{
    // The includer's own folder wins over the project's top: "z.h" from game/b/y.h becomes
    // game/b/z.h when the tree has it. "" means neither place does.
    const std::size_t slash = from.rfind('/');
    if (slash != std::string::npos) {
        std::string beside = from.substr(0, slash + 1) + name;
        if (tree.count(beside)) return beside;
    }
    return tree.count(name) ? name : "";
}

std::vector<Reached> reached_headers(const SourceTree& tree, const std::string& file)
{
    std::vector<Reached> out;
    // Starting with the file itself keeps an include loop from listing it as one of its own
    // headers.
    std::set<std::string> seen = {file};
    // Each entry is a whole path from the file to a header still to be opened. Taking from the
    // front and adding at the back visits shorter paths first, so the first way found to a header
    // is a shortest one.
    std::deque<std::vector<std::string>> ways = {{file}};
    while (!ways.empty()) {
        const std::vector<std::string> way = ways.front();
        ways.pop_front();
        const auto source = tree.find(way.back());
        if (source == tree.end()) continue;
        for (const auto& inc : source->second.includes) {
            std::string path = inc.angle ? inc.name : resolve_include(tree, way.back(), inc.name);
            const bool resolved = inc.angle || !path.empty();
            // An unresolved name is kept as written, so the caller can report it; it is listed
            // once and not followed.
            if (!resolved) path = inc.name;
            // A host header is listed for each of our files that includes it, so a use that
            // is not allowed shows even when an allowed file reached the header first.
            const std::string key = inc.angle ? "<" + path + ">" + way.back() : path;
            if (!seen.insert(key).second) continue;
            // way ends at the file holding the include, so through.back() is the includer and the
            // header itself is not in it.
            out.push_back({path, inc.angle, resolved, way});
            // Only the project's own headers are opened further; a host header ends its way.
            if (!inc.angle && resolved) {
                ways.push_back(way);
                ways.back().push_back(path);
            }
        }
    }
    return out;
}

bool host_header_allowed(const std::string& root, const std::string& name)
{
    static const std::set<std::string> standard = {
        "algorithm",   "array",   "bit",         "cassert",       "cctype",
        "climits",     "cmath",   "compare",     "concepts",      "cstddef",
        "cstdint",     "cstring", "exception",   "functional",    "initializer_list",
        "iterator",    "limits",  "map",         "memory",        "numeric",
        "optional",    "set",     "span",        "stdexcept",     "string",
        "string_view", "tuple",   "type_traits", "unordered_map", "unordered_set",
        "utility",     "variant", "vector",      "deque"};
    // These are open to every folder; the lines below add a few for shared and setup. Any other
    // root, game included, gets this set alone, and an unlisted header is refused.
    if (standard.count(name)) return true;
    if (root == "shared") return name == "filesystem";
    if (root == "setup") return name == "filesystem" || name == "cstdio" || name == "iostream";
    return false;
}

}  // namespace marvo::layers
