/*
 * Draws a framed list over the screen, runs an input loop until an entry is chosen or refused, and
 * puts the saved pixels back. pick_object() clips the list, saves the background, draws, and
 * enters one of four loops: mouse or keyboard, with or without a scroll bar. The loops share
 * `top`, the number of entries above the first shown row, and `sel`, the highlighted entry; shown
 * row i is entry top + i. The highlight is an XOR on the screen, so `sel` and the pixels must
 * change together, or a stray inverted row stays until the box closes.
 */
#include "game/popups/picker.h"

#include <algorithm>
#include <vector>

#include "game/data/pictures.h"
#include "game/graphics/palette.h"
#include "game/graphics/text.h"
#include "game/input/input_parts.h"
#include "game/input/pointer.h"
#include "platform/key_codes.h"

namespace marvo {

namespace {

constexpr std::uint8_t kTitleColour = 240, kItemColour = 245, kOuterColour = 245, kInnerColour = 248;
constexpr std::size_t kNameMax = 20;
constexpr int kShown = 5;

// Everything the picker needs while it is open. Positions are taken from x and T = y + 2.
struct Picker {
    InputParts& g;
    int x, t;
    int n;
    bool scroll;  // more rows than fit: the scroll bar is shown
    int top = 0;  // entries top + 1 .. top + 5 are shown
    int sel = 0;  // highlighted entry, 0 none
    std::array<std::string, kPickMax + 1> items;

    int row_width() const { return scroll ? 72 : 86; }
    // A row's text stops at the list's own area: before the scroll bar's line, or the frame.
    int text_right() const { return scroll ? x + 74 : x + 88; }
    void draw_row(int y, int entry)
    {
        draw_text(g, x + 5, y, items[static_cast<std::size_t>(entry)], kItemColour, text_right());
    }
    int shown_rows() const { return scroll ? kShown : n; }

    void fill(int x1, int y1, int x2, int y2)
    {
        g.bgi.setfillstyle(bgi::SOLID_FILL, 0);
        g.bgi.bar(x1, y1, x2, y2);
    }

    // Inverts shown row i (1..5); drawing it twice removes it.
    void invert_row(int i)
    {
        // An entry scrolled out of view gives an i outside the shown rows and is ignored, so
        // highlight() may be called for it without touching the frame.
        if (i < 1 || i > shown_rows()) return;
        xor_box(g.pc, static_cast<std::uint16_t>(x + 2), static_cast<std::uint16_t>(t + 2 + 10 * i),
                static_cast<std::uint16_t>(row_width()), 10);
    }
    void highlight(int entry) { invert_row(entry - top); }

    void draw(std::string_view title)
    {
        int bottom = scroll ? t + 64 : t + 14 + 10 * n;
        fill(x - 2, t - 4, x + 92, scroll ? t + 66 : t + 16 + 10 * n);
        g.bgi.setcolor(kOuterColour);
        g.bgi.line(x, t + 10, x + 90, t + 10);
        g.bgi.rectangle(x, t - 2, x + 90, bottom);
        g.bgi.setcolor(kInnerColour);
        if (scroll) g.bgi.line(x + 75, t + 11, x + 75, t + 62);
        g.bgi.rectangle(x + 1, t - 1, x + 89, t + 9);
        g.bgi.rectangle(x + 1, t + 11, x + 89, bottom - 1);
        draw_text(g, x + 45 - text_width(title) / 2, t + 1, title, kTitleColour);
        if (scroll) g.bgi.putimage(x + 76, t + 12, assets::scroll_bar_image(), bgi::COPY_PUT);
        for (int i = 1; i <= shown_rows(); ++i) draw_row(t + 4 + 10 * i, i);
    }

    // The thumb for the list whose first shown entry is top + 1: 12 steps along the track,
    // halves rounded up.
    void draw_thumb(int new_top)
    {
        // Needs n > 5, or span is not positive. Adding span before the division does the rounding:
        // with 13 entries span is 8, and new_top = 1 gives (24 + 8) / 16 = 2 for an exact 1.5;
        // new_top = 8 gives 200 / 16 = 12, the end of the track.
        int span = n - kShown;
        int step = (new_top * 24 + span) / (2 * span);
        fill(x + 78, t + 27, x + 86, t + 47);
        g.bgi.putimage(x + 78, t + 27 + step, assets::scroll_thumb_image(), bgi::COPY_PUT);
    }

    // Moves four of the five rows as pixels instead of drawing their text again. The block is read
    // whole before it is written, so source and target may overlap. A highlight inside the block
    // travels with it.
    void copy_rows(int from_y, int to_y)
    {
        std::vector<std::uint8_t> block = g.bgi.getimage(x + 2, from_y, x + 75, from_y + 40);
        g.bgi.putimage(x + 2, to_y, block, bgi::COPY_PUT);
    }

    // The list moves up by one row: a new entry appears at the bottom.
    void scroll_down()
    {
        // `top` still holds the old value here, hence top + 1 for the thumb; it must be raised
        // before draw_row(), which takes the new last entry from it. The copy leaves the old last
        // row standing, so that row is blacked out first.
        copy_rows(t + 22, t + 12);
        draw_thumb(top + 1);
        fill(x + 2, t + 52, x + 74, t + 62);
        ++top;
        draw_row(t + 54, top + kShown);
    }

    // The list moves down by one row: a new entry appears at the top.
    void scroll_up()
    {
        copy_rows(t + 12, t + 22);
        draw_thumb(top - 1);
        fill(x + 2, t + 12, x + 74, t + 22);
        --top;
        draw_row(t + 14, top + 1);
    }

    // The pointer is taken off the screen first, so the XOR works on the list's pixels and not on
    // the pointer's. The old row is inverted back while `sel` still names it.
    void set_sel(int entry)
    {
        pointer_hide(g);
        if (sel != 0) highlight(sel);
        sel = entry;
        if (sel != 0) highlight(sel);
        pointer_show(g);
    }

    void read_sample()
    {
        InputSample& s = g.input.sample;
        mouse_read(g, s.x, s.y, s.buttons);
    }

    // Leaves the shared sample with no button down, so the rest of a loop pass does not see the
    // click just handled, and a held button scrolls by one row only.
    void wait_release()
    {
        do read_sample();
        while (g.input.sample.buttons != 0);
    }

    bool sample_in(int rx, int ry, int w, int h) const
    {
        return marvo::sample_in(g, static_cast<std::uint16_t>(rx), static_cast<std::uint16_t>(ry),
                                static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h));
    }

    // Row i of the shown rows is under the pointer.
    bool over_row(int i) const { return sample_in(x + 2, t + 1 + 10 * i, row_width(), 9); }

    int mouse_without_scroll()
    {
        for (;;) {
            read_sample();
            pointer_update(g);
            // The row under the pointer is settled before the button is tested, so a click takes
            // the entry of the same sample. A click outside the list finds `sel` already 0 and so
            // cancels.
            for (int i = 1; i <= n; ++i)
                if (over_row(i) && sel != i) set_sel(i);
            if (sel != 0 && !sample_in(x + 2, t + 11, 86, 10 * n)) set_sel(0);
            if (g.input.sample.buttons == 1) return sel;
        }
    }

    bool click_in(int bx, int by)
    {
        return mouse_click_in(g, static_cast<std::uint16_t>(bx), static_cast<std::uint16_t>(by), 13, 12);
    }

    int mouse_with_scroll()
    {
        for (;;) {
            bool done = false;
            read_sample();
            pointer_update(g);
            // `done` does not return at once: `sel` is still brought up to date below, which makes
            // it 0 for a click outside the box. A click on the title with nothing highlighted
            // leaves the box open.
            if (g.input.sample.buttons == 1 && !sample_in(x, t - 2, 90, 64)) done = true;
            if (click_in(x + 76, t + 51)) {
                if (top < n - kShown) {
                    pointer_hide(g);
                    scroll_down();
                    pointer_show(g);
                } else {
                    beep(g);
                }
                wait_release();
            }
            if (click_in(x + 76, t + 12)) {
                if (top > 0) {
                    pointer_hide(g);
                    scroll_up();
                    pointer_show(g);
                } else {
                    beep(g);
                }
                wait_release();
            }
            if (g.input.sample.buttons == 1 && sel != 0) done = true;
            for (int i = 1; i <= kShown; ++i)
                if (over_row(i) && top + i != sel) set_sel(top + i);
            if (sel != 0 && !sample_in(x + 2, t + 11, 72, 50)) set_sel(0);
            if (done) return sel;
        }
    }

    // One key: the character, or for an extended key its scan code with `extended` set.
    std::uint8_t read_key(bool& extended)
    {
        std::uint8_t k = g.pc.read_key();
        extended = k == 0;
        if (extended) k = g.pc.read_key();
        g.input.last_key = k;
        return k;
    }

    int keyboard_without_scroll()
    {
        sel = 1;
        highlight(sel);
        for (;;) {
            bool ext = false;
            std::uint8_t k = read_key(ext);
            if (ext && k == scan::Up && sel > 1)
                move_highlight(sel - 1);
            else if (ext && k == scan::Down && sel < n)
                move_highlight(sel + 1);
            else if (!ext && k == ascii::Esc)
                sel = 0;
            if (!ext && (k == ascii::Enter || k == ascii::Space || k == ascii::Esc)) return sel;
        }
    }

    void move_highlight(int entry)
    {
        highlight(sel);
        sel = entry;
        highlight(sel);
    }

    int keyboard_with_scroll()
    {
        // c is the highlight's place among the shown rows, 1..5, and the entry is top + c. With 8
        // entries, four Downs take c to 5; the fifth scrolls, so top is 1 and the entry 6; at top
        // = 3 (entry 8) Down does nothing more.
        int c = 1;
        sel = 1;
        highlight(sel);
        for (;;) {
            bool ext = false;
            std::uint8_t k = read_key(ext);
            if (ext && k == scan::Up) {
                if (c > 1) {
                    --c;
                    move_highlight(top + c);
                } else if (top > 0) {
                    highlight(sel);
                    scroll_up();
                    sel = top + c;
                    highlight(sel);
                }
            } else if (ext && k == scan::Down) {
                if (c < kShown) {
                    ++c;
                    move_highlight(top + c);
                } else if (top < n - kShown) {
                    highlight(sel);
                    scroll_down();
                    sel = top + c;
                    highlight(sel);
                }
            }
            if (!ext && k == ascii::Esc) return 0;
            if (!ext && (k == ascii::Enter || k == ascii::Space)) return top + c;
        }
    }
};

}  // namespace

void beep(InputParts& g)
{
    g.pc.sound(1000);
    g.pc.delay(30);
    g.pc.nosound();
}

std::uint8_t pick_object(InputParts& g, std::uint16_t x, std::uint16_t y, std::string_view title, std::uint8_t n,
                         const PickList& list)
{
    if (n == 0) return 0;
    Picker p{g, x, y + 2, std::min<int>(n, kPickMax), false, 0, 0, {}};
    // The click that opened the picker must be over, or the mouse loops would take it as a choice
    // or a cancel.
    if (g.pointer.present) p.wait_release();
    pointer_hide(g);
    for (int i = 1; i <= p.n; ++i)
        p.items[static_cast<std::size_t>(i)] = list[static_cast<std::size_t>(i)].substr(0, kNameMax);
    p.scroll = p.n > kShown;
    int t = p.t;
    // Saved while the pointer is hidden, so its image does not come back as part of the
    // background. The area is at least as tall as the one draw() blackens: 11 lines for an entry
    // against 10.
    std::vector<std::uint8_t> saved = g.bgi.getimage(x - 2, t - 4, x + 92, p.scroll ? t + 66 : t + 16 + 11 * p.n);
    p.draw(title);
    pointer_show(g);
    if (g.transcript)
        g.transcript->pick(title, std::vector<std::string>(p.items.begin() + 1, p.items.begin() + 1 + p.n));

    int result = 0;
    if (g.pointer.present) {
        // The click that chose (or cancelled) has done its work here: the picker saw it
        // first, so it performs no icon when the game loop polls again.
        result = p.scroll ? p.mouse_with_scroll() : p.mouse_without_scroll();
        if (result != 0) {
            // The sample gets the same place as the pointer, so code that reads it next does not
            // find the position where the entry was clicked.
            mouse_set_position(g, g.input.click_x, g.input.click_y);
            g.input.sample.x = g.input.click_x;
            g.input.sample.y = g.input.click_y;
        }
    } else {
        result = p.scroll ? p.keyboard_with_scroll() : p.keyboard_without_scroll();
    }
    pointer_hide(g);
    g.bgi.putimage(x - 2, t - 4, saved, bgi::COPY_PUT);
    if (g.transcript)
        g.transcript->chose(result != 0 ? std::string_view(p.items[static_cast<std::size_t>(result)]) : "");
    return static_cast<std::uint8_t>(result);
}

}  // namespace marvo
