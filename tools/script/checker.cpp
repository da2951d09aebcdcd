/*
 * Judges a converted script in passes and returns what they find, sorted by line and column. The
 * scan goes first: it fills the tables of texts, rooms, objects, rules and references, and the
 * later passes compare those tables with one another and with what the engine's own search
 * functions find in the same bytes. Places are byte indices counted from 2, turned into lines and
 * columns when a diagnostic is made. The passes share the store's cursor, which they set before a
 * search and which a search leaves behind its hit, so the order of calls matters.
 */
#include "tools/script/checker.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "game/script/objects.h"
#include "game/script/rooms.h"
#include "game/script/scan.h"
#include "game/script/text_lookup.h"
#include "game/script/world.h"
#include "platform/kamenicky.h"
#include "tools/script/checker_internal.h"

namespace marvo {

std::vector<Diagnostic> check_script(std::string_view utf8_source) { return checker::ScriptChecker(utf8_source).run(); }

bool has_errors(const std::vector<Diagnostic>& diagnostics)
{
    return std::any_of(diagnostics.begin(), diagnostics.end(),
                       [](const Diagnostic& d) { return d.severity == Severity::kError; });
}

std::string format_diagnostic(std::string_view file, const Diagnostic& d)
{
    return std::string(file) + ":" + std::to_string(d.line) + ":" + std::to_string(d.column) +
           (d.severity == Severity::kError ? ": error: " : ": warning: ") + d.message;
}

namespace checker {

// The closing '}' is not among them, so loops that look for reserved characters have to test for
// it on their own.
bool is_reserved(std::uint8_t c)
{
    switch (c) {
    case '@':
    case '$':
    case '|':
    case '#':
    case '~':
    case '%':
    case '_':
    case '{': return true;
    default: return false;
    }
}

bool is_letter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80; }

ScriptChecker::ScriptChecker(std::string_view utf8) : src_(convert_script_source(utf8)) {}

void ScriptChecker::error(std::size_t index, std::string message)
{
    const SourcePos p = src_.at_index(index);
    diags_.push_back({p.line, p.column, Severity::kError, std::move(message)});
}

void ScriptChecker::warning(std::size_t index, std::string message)
{
    const SourcePos p = src_.at_index(index);
    diags_.push_back({p.line, p.column, Severity::kWarning, std::move(message)});
}

std::string ScriptChecker::where(std::size_t index) const
{
    const SourcePos p = src_.at_index(index);
    return std::to_string(p.line) + ":" + std::to_string(p.column);
}

// Index 2 is the first byte of the text, so `at(2)` reads `text[0]`. Outside the text the answer
// is 0, which is neither reserved nor a letter, so callers can look past the end without a test.
std::uint8_t ScriptChecker::at(std::size_t i) const
{
    return in_text(i) ? static_cast<std::uint8_t>(src_.text[i - 2]) : 0;
}

Number ScriptChecker::number_at(std::size_t start) const { return marvo::number_at(store_, start); }

// A true result means the value fits 16 bits, so record readers may cast it afterwards without
// loss; 65536 would turn into 0. On false the error has been reported and the caller decides where
// to resume.
bool ScriptChecker::check_number(const Number& n, const std::string& what)
{
    if (!n.present()) {
        error(n.start, what + " expected here");
        return false;
    }
    if (n.value > 0xFFFF) {
        error(n.start, what + " " + show(n.start, n.end) + " is more than 65535 and would wrap");
        return false;
    }
    return true;
}

std::string ScriptChecker::show(std::size_t from, std::size_t to) const
{
    std::string s;
    for (std::size_t i = from; i < to && in_text(i); ++i) s += static_cast<char>(at(i));
    return kamenicky::to_utf8(s);
}

std::size_t ScriptChecker::next_marker(std::size_t from) const
{
    for (std::size_t i = from; i <= end_; ++i) {
        // A marker inside a comment does not count. The inner loop stops on the '}' and the outer
        // step passes it; for a comment left open it runs to `end_`, and the function returns
        // `end_ + 1`, which callers can use as a limit past the text.
        if (at(i) == '{') {
            while (i < end_ && at(i) != '}') ++i;
            continue;
        }
        if (is_reserved(at(i))) return i;
    }
    return end_ + 1;
}

std::vector<Diagnostic> ScriptChecker::run()
{
    for (const auto& u : src_.unmapped) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(u.character));
        std::string shown;
        if (u.character != 0xFFFD) kamenicky::append_utf8(shown, u.character);
        diags_.push_back({u.pos.line, u.pos.column, Severity::kError,
                          u.character == 0xFFFD
                              ? std::string("broken UTF-8 sequence")
                              : "character '" + shown + "' (" + code + ") has no code in the Kamenický code page"});
    }
    const std::size_t L = script_end_index(src_.text.size());
    // Past this limit no later pass runs, because the store's cursor is 16 bits wide and could not
    // reach the last bytes. The error is placed on the first byte that no longer fits.
    if (L > kMaxScriptEnd) {
        error(kMaxScriptEnd + 1, "the script is too long: its last byte would be at " + std::to_string(L) +
                                     ", but the length in bytes 0-1 holds at most 65535");
    } else {
        // The store and `end_` must be set before the scan: numbers are read from the store, and
        // `at` gives 0 for the whole text while `end_` is 0.
        store_ = make_script_store(src_.text);
        end_ = L;
        scan();
        check_references();
        check_engine_finds();
        check_shadowing();
        check_move_cycles();
        check_required();
        // Warnings do not hold this pass back, but one error does, an unmapped character included.
        if (!has_errors(diags_)) check_typography();
    }
    std::stable_sort(diags_.begin(), diags_.end(), [](const Diagnostic& a, const Diagnostic& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return diags_;
}

void ScriptChecker::check_references()
{
    // References are resolved after the scan because a record may name one that stands later in
    // the script.
    for (const Reference& r : refs_) {
        const std::string v = std::to_string(r.value);
        switch (r.kind) {
        case RefKind::kText:
            if (!first_text_.count(static_cast<std::uint16_t>(r.value)))
                error(r.pos, r.what + ": there is no text record " + v);
            break;
        case RefKind::kRoom:
            if (!first_room_.count(static_cast<std::uint16_t>(r.value)))
                error(r.pos, r.what + ": there is no room " + v);
            break;
        case RefKind::kRoomOrNone:
            if (r.value != 0 && !first_room_.count(static_cast<std::uint16_t>(r.value)))
                error(r.pos, r.what + ": there is no room " + v);
            break;
        case RefKind::kObject:
            // The range is tested before the cast to 16 bits, so 65537 is reported as outside
            // instead of passing as object 1.
            if (r.value < 1 || r.value > kObjectCount)
                error(r.pos, r.what + ": object " + v + " is outside 1…98");
            else if (!first_object_.count(static_cast<std::uint16_t>(r.value)))
                error(r.pos, r.what + ": there is no object record " + v);
            break;
        case RefKind::kRuleObject:
            if (!first_object_.count(static_cast<std::uint16_t>(r.value)))
                warning(r.pos, r.what + ": there is no object record " + v);
            break;
        case RefKind::kLocation:
            if (r.value != 0 && r.value != 65535 && r.value != 65000 &&
                !first_room_.count(static_cast<std::uint16_t>(r.value)))
                error(r.pos, r.what + ": location " + v + " is not a room, 0, 65535 or 65000");
            break;
        }
    }
}

namespace {

// What the engine's record search finds for every number at once: its walk from the
// cursor, noting each number it reads the first time (where a search for that number
// stops, the cursor after its digits), and going on to the end. The walk does not depend
// on the number wanted until it stops, so one walk answers every search from the same start.
std::map<std::uint16_t, std::uint16_t> first_finds(ScriptStore& s, std::uint8_t marker, bool test_start)
{
    std::map<std::uint16_t, std::uint16_t> finds;
    walk_records(s, marker, test_start, [&](std::uint16_t n) {
        // `emplace` keeps the first cursor when a number comes again, and returning false lets the
        // walk go on.
        finds.emplace(n, s.cursor);
        return false;
    });
    return finds;
}

}  // namespace

// Every record must be where the engine's own searches find it. Each search is answered from
// one walk of the script, so the check grows with the script, not with its square.
void ScriptChecker::check_engine_finds()
{
    // Records with an earlier finding are left out, so that one mistake is not reported a second
    // time as a failed search.
    const std::set<std::size_t> flagged_markers(flagged_.begin(), flagged_.end());
    auto flagged = [&](std::size_t marker) { return flagged_markers.count(marker) != 0; };
    auto found_text = [&](bool found) {
        return found ? "finds the one at " + where(store_.cursor) : std::string("finds nothing");
    };
    // The search's answer for `n` as the search leaves it: found, and the cursor there.
    auto answer = [&](const std::map<std::uint16_t, std::uint16_t>& finds, std::uint16_t n) {
        const auto it = finds.find(n);
        if (it != finds.end()) store_.cursor = it->second;
        return it != finds.end();
    };

    std::map<std::size_t, std::size_t> text_number_end;  // marker -> end of its number
    for (const TextRecord& t : texts_) text_number_end.emplace(t.marker, t.number_end);
    store_.cursor = 1;
    const auto text_finds = first_finds(store_, '@', false);
    for (const auto& first : first_text_) {
        const std::uint16_t n = first.first;
        const std::size_t marker = first.second;
        if (flagged(marker)) continue;
        const bool found = answer(text_finds, n);
        // Finding the number is not enough: the cursor must also stand right behind this record's
        // digits, or the hit was at another marker with the same number.
        if (!found || store_.cursor != text_number_end.at(marker))
            error(marker, "lookup_text does not see this text record " + std::to_string(n) + ": it " +
                              found_text(found) + " (a marker straight after a number is never seen)");
    }

    // Rooms: read_room searches from 7600; the picture table goes through them in order.
    store_.cursor = kRoomRecordsStart;
    const auto room_finds = first_finds(store_, '$', true);
    for (const RoomRecordInfo& r : rooms_) {
        if (flagged(r.marker) || first_room_.at(r.number) != r.marker) continue;
        const bool found = answer(room_finds, r.number);
        if (!found || store_.cursor != r.number_end)
            error(r.marker, "read_room does not see this room record " + std::to_string(r.number) +
                                ": searching from byte 7600 it " + found_text(found));
    }
    // The cursor is not reset between rooms: each later search starts behind the picture number of
    // the room before. One miss would spoil the searches after it, so the loop stops at the first
    // one, or at a flagged record.
    store_.cursor = kScriptStart;
    for (const RoomRecordInfo& r : rooms_) {
        if (flagged(r.marker)) break;
        const bool found = search_record(store_, '$', r.number);
        if (!found || store_.cursor != r.number_end) {
            error(r.marker, "the picture table stops before room " + std::to_string(r.number) +
                                ": after the previous room its search " + found_text(found) +
                                " (a marker straight after a number is never seen)");
            break;
        }
        seek_char(store_, 'O');
        read_number(store_);
    }

    // Objects: loaded 1, 2, 3 ... each search going on from the end of the previous record.
    World scratch;
    store_.cursor = kScriptStart;
    for (const ObjectRecord& o : objects_) {
        if (flagged(o.marker)) break;
        const std::uint16_t before = store_.cursor;
        const bool found = search_record(store_, '|', o.number);
        if (!found || store_.cursor != o.number_end) {
            error(o.marker, "load_objects does not reach this object record " + std::to_string(o.number) +
                                ": its search " + found_text(found) +
                                " (a marker straight after a number is never seen)");
            break;
        }
        // `search_record` was a trial and has moved the cursor. It goes back so that `read_object`
        // starts from the same place and leaves the cursor where the next object's search begins;
        // the values in `scratch` are not used.
        store_.cursor = before;
        read_object(store_, scratch, o.number, ObjectStart::kContinue);
    }
}

void ScriptChecker::check_required()
{
    // A missing record has no place of its own, so these errors are put on the first byte.
    if (!first_room_.count(1)) error(2, "there is no room 1, where every game begins");
    // The set merges the end text with the replies, so a number listed twice is reported once.
    std::set<std::uint16_t> stock(kUseReplies.begin(), kUseReplies.end());
    stock.insert(kEndText);
    for (std::uint16_t n : stock)
        if (!first_text_.count(n))
            error(2, "stock text " + std::to_string(n) + " is missing" +
                         (n == kEndText ? " (the end-of-game text)" : " (a reply to using an object without a rule)"));
}

}  // namespace checker
}  // namespace marvo
