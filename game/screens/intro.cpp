#include "game/screens/intro.h"

#include <algorithm>
#include <array>

#include "game/data/screens.h"
#include "game/graphics/palette.h"
#include "game/input/input_loop.h"
#include "game/screens/pixel_blocks.h"
#include "game/screens/screens_parts.h"
#include "platform/kamenicky.h"

namespace marvo {

using namespace kamenicky::literals;

namespace {

struct Line {
    int x, y;
    std::string_view text;  // Kamenický, as it is typed
};

// The story, exactly as it is typed: every line but the fourth and the last fills 36
// cells, trailing spaces included, and the seventh starts one pixel further left.
constexpr std::array<Line, 18> kStory{{
    {14, 10, "JE NOC 28.BŘEZNA ROKU 1998, 2:47 AM,"_kam},
    {14, 20, "A JAKO AGENT JSTE BYL PRÁVĚ PROBUZEN"_kam},
    {14, 30, "ZVONÍCÍM TELEFONEM...               "_kam},
    {14, 40, "               "_kam},
    {14, 50, "\"VSTÁVEJ, MÁME PRO TEBE JEDEN VELICE"_kam},
    {14, 60, "NEBEZPEČNÝ ÚKOL. ZMOCNIT SE JISTÉHO "_kam},
    {13, 70, "TAJNÉHO MATERIÁLU, KTERÝ JE ZAMČEN V"_kam},
    {14, 80, "TREZORU JEDNÉ LUXUSNÍ VILY, UMÍSTĚNÉ"_kam},
    {14, 90, "V ODLEHLÉM LESE ZA MĚSTEM. ZJISTILI "_kam},
    {14, 100, "JSME, ŽE JEJÍ MAJITEL JE ZAPLETENÝ  "_kam},
    {14, 110, "DO OBCHODU S MAFIÍ, ALE NELZE MU TO "_kam},
    {14, 120, "DOKÁZAT. MATERIÁLY V JEHO VILE BUDOU"_kam},
    {14, 130, "URČITĚ OBSAHOVAT TO CO HLEDÁME. NYNÍ"_kam},
    {14, 140, "LZE VYUŽÍT TOHO, ŽE ODCESTOVAL, ALE "_kam},
    {14, 150, "VRÁTÍ SE JIŽ ZA NĚKOLIK HODIN, TAKŽE"_kam},
    {14, 160, "JE NEJVYŠŠÍ ČAS PUSTIT SE DO PRÁCE. "_kam},
    {14, 170, "POKUD ZVLÁDNEŠ TENTO NELEHKÝ ÚKOL,  "_kam},
    {14, 180, "ČEKÁ TĚ VYSOKÁ ODMĚNA!\"    "_kam},
}};

// The credits: each role, and under it what was made for it, indented to sit under the
// role's name; the team signs once, at the end.
constexpr std::array<Line, 13> kCredits{{
    {14, 10, "              CREDITS:"_kam},
    {14, 30, "SCÉNÁŘ HRY:     "_kam},
    {14, 40, "PŘÍBĚH, MAPA A HÁDANKY"_kam},
    {14, 60, "     GRAFIKA:     "_kam},
    {13, 70, "     LOGO, MENU A PÍSMA"_kam},
    {14, 80, "     VILA, LES A VŠECHNY MÍSTNOSTI"_kam},
    {14, 90, "     IKONY A KURZOR"_kam},
    {14, 110, "          TECHNICKÁ SPOLUPRÁCE:"_kam},
    {14, 120, "          PC, KTERÉ NEEXISTUJE"_kam},
    {14, 140, "               HLAVNÍ TESTER:"_kam},
    {14, 150, "               KAŽDÁ CESTA VILOU"_kam},
    {14, 170, "                   CELOU HRU SLOŽIL:"_kam},
    {14, 180, "                   TÝM MARVO LEX"_kam},
}};

// The glow, entries 245-253: the bytes written to the DAC, of which it keeps the low six
// bits (33, 43, 53, 63, 53, 43, 38, 35, 33).
constexpr std::array<std::uint8_t, 9> kGlow = {225, 235, 245, 255, 245, 235, 230, 227, 225};
constexpr std::uint8_t kFirstGlowEntry = 245;
constexpr unsigned kCharacterMs = 40;

PaletteBlock& story_palette(ScreensParts& g)
{
    if (!g.screens.story_palette) {
        PaletteBlock p{};
        const auto stored = assets::story_palette();
        std::copy(stored.begin(), stored.end(), p.begin());
        g.screens.story_palette = p;
    }
    return *g.screens.story_palette;
}

void show_story_picture(ScreensParts& g)
{
    const auto picture = assets::story_picture();
    std::copy(picture.begin(), picture.end(), g.pc.vga.frame.all().begin());
}

void type_lines(ScreensParts& g, std::span<const Line> lines)
{
    for (const Line& l : lines) {
        if (g.transcript) g.transcript->screen_line(l.text);
        type_line(g, l.x, l.y, l.text);
    }
}

// Waits until a key is pressed; the key stays in the buffer.
void wait_for_key(ScreensParts& g)
{
    while (!g.pc.key_waiting()) {}
}

}  // namespace

void type_line(ScreensParts& g, int x, int y, std::string_view text)
{
    const bool mono = is_mono(g.config);
    for (std::size_t k = 0; k < kGlow.size(); ++k)
        set_palette_entry(g.pc, static_cast<std::uint8_t>(kFirstGlowEntry + k), kGlow[k], mono ? kGlow[k] : 0,
                          mono ? kGlow[k] : 0);

    const auto font = assets::intro_font();
    // The letter one pixel right of the pen, after a black edge in four passes: its own
    // place, down-right, up-right and two to the right.
    struct Pass {
        int dx, dy;
        bool ink;
    };
    constexpr std::array<Pass, 5> kPasses{{{0, 0, false}, {1, 1, false}, {1, -1, false}, {2, 0, false}, {1, 0, true}}};
    int pen = x;
    for (char ch : text) {
        const auto glyph = font.subspan(static_cast<std::size_t>(static_cast<std::uint8_t>(ch)) * 64, 64);
        for (const Pass& p : kPasses)
            for (int col = 0; col < 8; ++col)
                for (int r = 0; r < 8; ++r) {
                    if (glyph[static_cast<std::size_t>(col * 8 + r)] == 0) continue;
                    const long at = 320L * (y + r + p.dy) + pen + col + p.dx;
                    if (at < 0 || at >= static_cast<long>(kFrameBytes)) continue;
                    g.pc.vga.frame[static_cast<std::size_t>(at)] =
                        p.ink ? static_cast<std::uint8_t>(kFirstGlowEntry + r) : std::uint8_t{0};
                }
        pen += 8;
        g.pc.delay(kCharacterMs);
    }
}

void run_intro(ScreensParts& g)
{
    flush_keys(g);
    g.pc.delay(100);
    PaletteBlock& palette = story_palette(g);
    if (is_mono(g.config)) turn_palette_grey(palette);
    load_palette(g.pc, palette);
    flush_keys(g);

    show_story_picture(g);
    type_lines(g, kStory);
    flush_keys(g);  // what was pressed during the typing
    wait_for_key(g);

    show_story_picture(g);
    type_lines(g, kCredits);
    flush_keys(g);  // the key that ended the story and any pressed during the typing
    wait_for_key(g);
    flush_keys(g);
}

}  // namespace marvo
