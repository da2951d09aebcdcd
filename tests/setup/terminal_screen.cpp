/*
 * Turns the text of a captured tmux pane, escape sequences included, into a grid of cells, and the
 * grid into rows of plain text or of colour letters that tests can compare as strings.
 * parse_capture goes through the bytes once with a single Pen: apply_sgr changes the pen at each
 * colour sequence, and each character stored takes the attribute the pen has at that moment.
 * Attributes are kept in the PC's form, which is also what the letter table is keyed by.
 */
#include "tests/setup/terminal_screen.h"

#include <cstdlib>
#include <map>

namespace setup_test {

namespace {

// The terminal's colour numbers (red 1, blue 4) back to the PC's (blue 1, red 4).
constexpr int kPcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct Pen {
    int fg = -1, bg = -1;  // terminal colours 0..15, -1 default
    bool bold = false;

    int attr() const
    {
        // Untouched default colours stay distinct from an explicit light grey on black, which
        // gives 0x07.
        if (fg < 0 && bg < 0 && !bold) return -1;
        // Once anything is set, a missing foreground counts as light grey and a missing background
        // as black.
        int f = fg < 0 ? 7 : fg;
        if (bold && f < 8) f += 8;  // an 8-colour terminal shows the bright colours as bold
        // The bright bit is kept apart from the table lookup. Bold with terminal colour 3 gives f
        // = 11, then kPcColour[3] + 8 = 14, yellow; on terminal background 4, PC blue 1, the
        // attribute is 0x1E.
        int pc_fg = kPcColour[f & 7] + (f >= 8 ? 8 : 0);
        int pc_bg = bg < 0 ? 0 : kPcColour[bg & 7];
        return pc_bg << 4 | pc_fg;
    }
};

void apply_sgr(Pen& pen, const std::string& params)
{
    std::vector<int> p;
    std::size_t i = 0;
    // The <= lets an empty string still yield one parameter, 0, so ESC[m resets the pen just as
    // ESC[0m does. An empty place between two semicolons also counts as 0.
    while (i <= params.size()) {
        std::size_t j = params.find(';', i);
        if (j == std::string::npos) j = params.size();
        p.push_back(j > i ? std::atoi(params.substr(i, j - i).c_str()) : 0);
        i = j + 1;
    }
    // The codes work from left to right, so 0;1;33 resets first and then sets bold and the colour.
    // Codes without a branch here change nothing.
    for (std::size_t k = 0; k < p.size(); ++k) {
        int v = p[k];
        if (v == 0)
            pen = Pen{};
        else if (v == 1)
            pen.bold = true;
        else if (v == 22)
            pen.bold = false;
        else if (v >= 30 && v <= 37)
            pen.fg = v - 30;
        else if (v == 39)
            pen.fg = -1;
        else if (v >= 40 && v <= 47)
            pen.bg = v - 40;
        else if (v == 49)
            pen.bg = -1;
        else if (v >= 90 && v <= 97)
            pen.fg = v - 90 + 8;
        else if (v >= 100 && v <= 107)
            pen.bg = v - 100 + 8;
        else if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5) {
            (v == 38 ? pen.fg : pen.bg) = p[k + 2] < 16 ? p[k + 2] : 99;
            // Steps over the 5 and the colour number, which would otherwise be read as codes
            // themselves: the 1 in 38;5;1 would switch bold on.
            k += 2;
        }
    }
}

// Expects the first byte of a character; a continuation byte would be taken for a lead of four.
std::size_t utf8_length(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    return 4;
}

const std::map<int, char> kLetters = {
    {0x70, '.'},  // black on light grey: the shaded background
    {0x08, 's'},  // dark grey on black: shadows
    {0x2F, 'g'},  // white on green: the title box
    {0x4F, 'r'},  // white on red: the banner
    {0x1F, 'b'},  // white on blue: the menu box
    {0x1E, 'y'},  // yellow on blue: a value name
    {0x3F, 'c'},  // white on cyan: the marked item
    {0x3E, 'Y'},  // yellow on cyan: the value name of the marked item
};

}  // namespace

ScreenRows parse_capture(const std::string& captured, int rows, int columns)
{
    // Every cell starts as a blank in the default colours, so whatever the capture leaves out
    // needs no filling in later.
    ScreenRows screen(static_cast<std::size_t>(rows), std::vector<ScreenCell>(static_cast<std::size_t>(columns)));
    Pen pen;
    int row = 0, col = 0;
    for (std::size_t i = 0; i < captured.size();) {
        const char c = captured[i];
        // A sequence runs up to its first byte in the range 0x40 to 0x7E. Only those ending in m
        // change the pen; the others are skipped without a trace in the grid.
        if (c == '\x1b' && i + 1 < captured.size() && captured[i + 1] == '[') {
            std::size_t j = i + 2;
            while (j < captured.size() && !(captured[j] >= 0x40 && captured[j] <= 0x7E)) ++j;
            if (j < captured.size() && captured[j] == 'm') apply_sgr(pen, captured.substr(i + 2, j - i - 2));
            // If the capture stops inside a sequence, j is already the size, and this step ends
            // the loop.
            i = j + 1;
            continue;
        }
        // The pen is not reset here, so a colour set on one row goes on into the next until a
        // sequence changes it.
        if (c == '\n') {
            ++row;
            col = 0;
            ++i;
            continue;
        }
        // A character is taken whole and fills one cell: the three bytes of "│" advance the column
        // by one.
        const std::size_t n = utf8_length(static_cast<unsigned char>(c));
        // Characters beyond the given size are read and counted but not stored.
        if (row < rows && col < columns) {
            auto& cell = screen[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            cell.ch = captured.substr(i, n);
            cell.attr = pen.attr();
        }
        ++col;
        i += n;
    }
    return screen;
}

std::vector<std::string> screen_text(const ScreenRows& screen)
{
    std::vector<std::string> out;
    for (const auto& r : screen) {
        std::string line;
        for (const auto& cell : r) line += cell.ch;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> screen_colours(const ScreenRows& screen, int rows, int columns)
{
    std::vector<std::string> out;
    // Both the requested size and the grid's own size limit the loops, so a smaller grid gives
    // fewer or shorter lines, without padding.
    for (int r = 0; r < rows && r < static_cast<int>(screen.size()); ++r) {
        std::string line;
        for (int c = 0; c < columns && c < static_cast<int>(screen[static_cast<std::size_t>(r)].size()); ++c) {
            int a = screen[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].attr;
            auto it = kLetters.find(a);
            // The default colours are tested first, since -1 has no entry in the table and would
            // come out as '?'.
            line += a < 0 ? ' ' : it != kLetters.end() ? it->second : '?';
        }
        out.push_back(line);
    }
    return out;
}

std::string colour_legend()
{
    // Written out by hand, so it must change together with kLetters.
    return ". black on light grey, s dark grey on black, g/r/b white on green/red/blue, "
           "y yellow on blue, c white on cyan, Y yellow on cyan";
}

}  // namespace setup_test
