// marvolex in a browser page: the game on the web machine. The page has mounted the player's
// folder (kept in the browser's storage) and written SETUP.CFG there before the program starts;
// the data files come with the page and are put beside them, as in the game's own folder.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "game/data/script_data.h"
#include "game/game.h"
#include "game/saves/saved_game.h"
#include "game/script/scan.h"
#include "game/shell/program.h"
#include "platform/kamenicky.h"
#include "platform/web/web_pc.h"
#include "programs/headless/transcript_file.h"

extern "C" {
// The page's side (programs/web/page.js, through web_machine.js).
void marvo_web_ended(int status, const char* error);
void marvo_web_transcript(const char* utf8);
}

namespace {

namespace fs = std::filesystem;

// The player's folder, kept in the browser's storage, and the data that comes with the page.
constexpr const char* kPlayerFolder = "/hra";
constexpr const char* kDataFolder = "/data";

// Copies the data files into the player's folder (the page never keeps them in storage).
bool place_data_files(std::string& why)
{
    std::error_code ec;
    for (const char* name : {"VGA256.BGI", "MARVODAT.FIL"}) {
        fs::copy_file(fs::path(kDataFolder) / name, fs::path(kPlayerFolder) / name,
                      fs::copy_options::overwrite_existing, ec);
        if (ec) {
            why = std::string("cannot place ") + name + ": " + ec.message();
            return false;
        }
    }
    return true;
}

// What the player read, in the headless runner's words, handed to the page line by line (the
// browser test compares it with the runner's).
class PageTranscript : public marvo::Transcript {
public:
    void window_line(std::string_view line) override
    {
        lines_.window_line(line);
        publish();
    }
    void window_block_end() override
    {
        lines_.window_block_end();
        publish();
    }
    void box(std::string_view notice) override
    {
        lines_.box(notice);
        publish();
    }
    void pick(std::string_view title, const std::vector<std::string>& items) override
    {
        lines_.pick(title, items);
        publish();
    }
    void chose(std::string_view item) override
    {
        lines_.chose(item);
        publish();
    }
    void screen_line(std::string_view line) override
    {
        lines_.screen_line(line);
        publish();
    }

private:
    void publish()
    {
        std::string text = lines_.text();
        if (text != published_) marvo_web_transcript(text.c_str());
        published_ = std::move(text);
    }
    marvo::TranscriptLines lines_;
    std::string published_;
};

}  // namespace

// For the page: whether the bytes of a file make a whole saved game, and its name in UTF-8.
extern "C" EMSCRIPTEN_KEEPALIVE int marvo_web_save_intact(const std::uint8_t* bytes, int size)
{
    if (!bytes || size < 0) return 0;
    return marvo::save_file_intact(std::span(bytes, static_cast<std::size_t>(size))) ? 1 : 0;
}

// A text of the game (a slot's name) in UTF-8 for the page: its length, the text in `out`
// (cut short, and always ended with a 0, when `out_size` is too small).
extern "C" EMSCRIPTEN_KEEPALIVE int marvo_web_text_utf8(const char* kamenicky, int size, char* out, int out_size)
{
    if (!kamenicky || size < 0 || !out || out_size <= 0) return 0;
    const std::string u = marvo::kamenicky::to_utf8(std::string_view(kamenicky, static_cast<std::size_t>(size)));
    const std::size_t n = std::min(u.size(), static_cast<std::size_t>(out_size - 1));
    std::copy_n(u.data(), n, out);
    out[n] = 0;
    return static_cast<int>(n);
}

int main()
{
    int status = 1;
    std::string error;
    try {
        if (!place_data_files(error)) throw std::runtime_error(error);
        auto pc = std::make_unique<marvo::WebPc>();
        pc->dir = kPlayerFolder;
        auto game = std::make_unique<marvo::Game>(*pc);
        PageTranscript transcript;
        game->transcript = &transcript;
        marvo::load_stored_script(game->script, marvo::assets::stored_script());
        try {
            status = marvo::run_program(*game);
        } catch (const marvo::ProgramExit& e) {
            status = e.code;
        }
        pc->present_now();
    } catch (const std::exception& e) {
        error = e.what();
        status = 1;
    }
    marvo_web_ended(status, error.c_str());
    return status;
}
