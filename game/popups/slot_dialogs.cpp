/*
 * Lets the player pick one of the save slots on a panel, then loads it, or has a name typed for it
 * and saves. Both dialogs take the same path: open() saves the screen and reads the slot names
 * into g.saves, choose() sets `row` and `cancelled` by mouse or keys, and close() puts the screen
 * back. open() must come first, since the dialogs compare the names it stored with the empty-slot
 * text. edit_line() knows nothing of the panel and reports Esc to its caller as an empty text.
 */
#include "game/popups/slot_dialogs.h"

#include <string>
#include <string_view>
#include <vector>

#include "game/data/fonts.h"
#include "game/graphics/palette.h"
#include "game/graphics/text.h"
#include "game/input/action_bar.h"
#include "game/input/input_loop.h"
#include "game/input/input_parts.h"
#include "game/input/pointer.h"
#include "game/popups/message_box.h"
#include "game/saves/saves.h"
#include "platform/key_codes.h"

namespace marvo {

namespace {

constexpr std::uint8_t kTitleColour = 240, kNameColour = 245, kOuterColour = 245, kInnerColour = 248;
constexpr int kLeft = 83, kTop = 49, kRight = 235, kBottom = 129;

// The panel while it is open: the saved background and the row chosen.
struct Panel {
    InputParts& g;
    std::vector<std::uint8_t> saved;
    unsigned row = 0;        // 0 none, 1..5
    bool cancelled = false;  // Esc, or a click outside the list

    // Row 1 starts at 67 and row 5 at 115, each one pixel under the line above it; the name is
    // drawn two pixels lower.
    static int row_y(unsigned n) { return 55 + 12 * static_cast<int>(n); }

    void open(std::string_view title)
    {
        // A button still held from opening the panel would count as the choice, so its release is
        // awaited.
        if (g.pointer.present) {
            InputSample& s = g.input.sample;
            do mouse_read(g, s.x, s.y, s.buttons);
            while (s.buttons != 0);
        }
        pointer_hide(g);
        cancelled = false;
        saved = g.bgi.getimage(kLeft, kTop, kRight, kBottom);
        g.bgi.setfillstyle(bgi::SOLID_FILL, 0);
        g.bgi.bar(kLeft, kTop, kRight, kBottom);
        g.bgi.setcolor(kOuterColour);
        g.bgi.rectangle(85, 51, 233, 127);
        g.bgi.line(85, 65, 233, 65);
        g.bgi.setcolor(kInnerColour);
        g.bgi.rectangle(86, 52, 232, 64);
        g.bgi.rectangle(86, 66, 232, 126);
        // These two rectangles give all four lines between the five rows: 78, 90, 102 and 114.
        g.bgi.rectangle(86, 78, 232, 90);
        g.bgi.rectangle(86, 102, 232, 114);
        draw_text(g, 145, 55, title, kTitleColour);
        for (unsigned n = 1; n <= kSlotCount; ++n) {
            std::string name;
            g.saves.name[n] =
                read_slot_name(g.pc, n, name) ? name.substr(0, kSlotNameLength) : std::string(kEmptySlotText);
            draw_text(g, 90, 57 + 12 * static_cast<int>(n), g.saves.name[n], kNameColour);
        }
        if (g.transcript)
            g.transcript->pick(title, std::vector<std::string>(g.saves.name.begin() + 1, g.saves.name.end()));
    }

    void invert(unsigned n)
    {
        if (n >= 1 && n <= kSlotCount) xor_box(g.pc, 87, static_cast<std::uint16_t>(row_y(n)), 144, 10);
    }

    void choose_with_keys()
    {
        row = 1;
        invert(row);
        std::uint8_t key = 0;
        do {
            key = g.pc.read_key();
            if (key == ascii::Esc) row = 0;
            if (key == 0) {
                key = g.pc.read_key();
                if (key == scan::Up && row > 1) {
                    invert(row);
                    invert(--row);
                }
                if (key == scan::Down && row < kSlotCount && row != 0) {
                    invert(row);
                    invert(++row);
                }
            }
            g.input.last_key = key;
        } while (key != ascii::Enter && key != ascii::Space && key != ascii::Esc);
        if (key == ascii::Esc) {
            row = 0;
            cancelled = true;
        }
    }

    void choose_with_mouse()
    {
        row = 0;
        pointer_show(g);
        InputSample& s = g.input.sample;
        do {
            mouse_read(g, s.x, s.y, s.buttons);
            pointer_update(g);
            const bool in_list = sample_in(g, 87, 67, 144, 58);
            // `row` is zeroed without inverting the row back, because this click also ends the
            // loop and close() covers the panel. `cancelled` tells it apart from a click on a
            // dividing line with no row chosen, which leaves `row` at 0 too.
            if (!in_list && s.buttons == 1) {
                cancelled = true;
                row = 0;
            }
            for (unsigned n = 1; n <= kSlotCount; ++n) {
                if (!sample_in(g, 87, static_cast<std::uint16_t>(row_y(n)), 144, 10) || row == n) continue;
                pointer_hide(g);
                invert(row);
                row = n;
                invert(row);
                pointer_show(g);
            }
            if (row != 0 && !in_list) {
                pointer_hide(g);
                invert(row);
                row = 0;
                pointer_show(g);
            }
        } while (s.buttons != 1);
        pointer_hide(g);
    }

    void choose()
    {
        if (g.pointer.present)
            choose_with_mouse();
        else
            choose_with_keys();
        if (g.transcript) g.transcript->chose(row != 0 ? std::string_view(g.saves.name[row]) : std::string_view());
    }

    void close()
    {
        pointer_hide(g);
        g.bgi.putimage(kLeft, kTop, saved, bgi::COPY_PUT);
        saved.clear();
    }
};

// The cursor: a block 5 wide and 9 high whose top row is y - 1.
void draw_cursor(InputParts& g, int cx, int y, std::uint8_t colour)
{
    g.bgi.setcolor(colour);
    for (int r = y - 1; r <= y + 7; ++r) g.bgi.line(cx, r, cx + 4, r);
}

// The first byte of a glyph's record is its width.
std::uint8_t glyph_width(std::uint8_t c) { return assets::message_font()[assets::kMessageGlyphBytes * c]; }

}  // namespace

SlotOutcome load_dialog(InputParts& g)
{
    Panel p{g, {}, 0, false};
    p.open("Load");
    p.choose();
    SlotOutcome outcome = p.cancelled ? SlotOutcome::cancelled : SlotOutcome::nothing_chosen;
    if (p.row != 0 && g.saves.name[p.row] != kEmptySlotText) {
        switch (load_game(g, p.row)) {
        case LoadResult::loaded: outcome = SlotOutcome::loaded; break;
        case LoadResult::damaged: outcome = SlotOutcome::damaged; break;
        case LoadResult::no_file: break;
        }
    }
    p.close();
    if (g.pointer.present) action_frame(g, g.input.current_action, 0);
    return outcome;
}

SlotOutcome save_dialog(InputParts& g)
{
    Panel p{g, {}, 0, false};
    p.open("Save");
    p.choose();
    // choose() leaves the chosen row inverted; it is turned back before edit_line() draws on it in
    // plain colours. With row 0 invert() does nothing.
    p.invert(p.row);
    SlotOutcome outcome = p.cancelled ? SlotOutcome::cancelled : SlotOutcome::nothing_chosen;
    if (p.row != 0 && !p.cancelled) {
        const unsigned n = p.row;
        std::string name = g.saves.name[n];
        if (name == kEmptySlotText) {
            g.bgi.setfillstyle(bgi::SOLID_FILL, 0);
            g.bgi.bar(87, Panel::row_y(n), 231, Panel::row_y(n) + 10);
            name.clear();
        }
        const std::string before = g.saves.name[n];
        // The limit is one above the longest name, because edit_line() accepts limit - 1
        // characters.
        edit_line(g, 98, 57 + 12 * static_cast<int>(n), name, kSlotNameLength + 1);
        if (!name.empty()) {
            // save_game() is given just the slot number, so the new name goes into the list first
            // and the old one returns if the save fails.
            g.saves.name[n] = name;
            outcome = SlotOutcome::saved;
            if (!save_game(g, n)) {
                outcome = SlotOutcome::failed;
                g.saves.name[n] = before;
            }
        }
    }
    // The panel closes before any message: the box at (100, 90) starts inside the panel's area and
    // would be damaged by the restored background.
    p.close();
    pointer_show(g);
    // The earlier save is whole; the player is told and the game goes on.
    if (outcome == SlotOutcome::failed)
        message_box(g, 100, 90, kamenicky::kam("Hru nelze uložit!").view(), kDamagedNoticeColour);
    return outcome;
}

void edit_line(InputParts& g, int x, int y, std::string& text, unsigned limit)
{
    draw_text(g, x - 8, y, text, kNameColour);
    // The text starts at x - 8 and the cursor stands one pixel after its end. With x = 98 and a
    // text 20 wide, the text runs from 90 to 110, cx is 111, and the next letter is drawn at cx -
    // 1 = 110.
    int cx = x + text_width(text) - 7;
    draw_cursor(g, cx, y, kNameColour);
    flush_keys(g);
    for (;;) {
        ++g.input.blink;
        g.pc.delay(1);
        // `blink` wraps after 255, so the cursor is dark for 128 passes and lit for the next 128,
        // while keys are still looked for in each pass.
        if (g.input.blink == 0) draw_cursor(g, cx, y, 0);
        if (g.input.blink == 128) draw_cursor(g, cx, y, kNameColour);
        if (!g.pc.key_waiting()) continue;
        std::uint8_t c = g.pc.read_key();
        if (c == 0) {
            // The second byte of an extended key is read only to drop it; c stays 0 and matches no
            // branch below.
            g.pc.read_key();
            c = 0;
        }
        g.input.last_key = c;
        if (c == ascii::Backspace && !text.empty()) {
            const auto ch = static_cast<std::uint8_t>(text.back());
            text.pop_back();
            const int w = glyph_width(ch);
            // The cursor goes first, since it overlaps the places where letters are drawn. The
            // letter is then removed by drawing it again in black where it began: one of width 6
            // that moved cx from 111 to 117 is erased at 117 - 6 - 1 = 110.
            draw_cursor(g, cx, y, 0);
            draw_text(g, cx - w - 1, y, std::string(1, static_cast<char>(ch)), 0);
            draw_cursor(g, cx - w, y, kNameColour);
            cx -= w;
        } else if (c >= 32 && text.size() + 1 < limit) {
            text.push_back(static_cast<char>(c));
            const int w = glyph_width(c);
            draw_cursor(g, cx, y, 0);
            draw_text(g, cx - 1, y, std::string(1, static_cast<char>(c)), kNameColour);
            draw_cursor(g, cx + w, y, kNameColour);
            cx += w;
        } else if (c == ascii::Esc) {
            text.clear();
            break;
        } else if (c == ascii::Enter) {
            break;
        }
    }
    draw_cursor(g, cx, y, 0);
}

}  // namespace marvo
