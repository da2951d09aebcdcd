// The desktop machine as a player meets it: the demo in a window of a private X server,
// keys sent the way a keyboard sends them, the window's pixels and the screenshots read back.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/desktop/presenter.h"
#include "platform/desktop/scaling.h"
#include "platform/screenshot.h"
#include "tests/desktop/demo_picture.h"
#include "tests/desktop/x_session.h"

namespace marvo {
namespace {

namespace fs = std::filesystem;
using desktop::Aspect;

bool wait_for(const std::function<bool()>& ready, int timeout_ms)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        if (ready()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

Vga demo_screen(bool marker_turned)
{
    Vga v;
    demo::set_demo_palette(v);
    demo::draw_demo_picture(v);
    if (marker_turned) demo::toggle_marker(v);
    return v;
}

// Whether the window image shows `vga` scaled into it: whole pixels exactly, blended
// columns between their two neighbours, black around the picture.
bool image_shows(const xtest::WindowImage& img, const Vga& vga, Aspect aspect, std::string& why)
{
    desktop::Rect r = desktop::screen_rect(img.w, img.h, aspect);
    auto cols = desktop::column_samples(r.w);
    auto screen = screen_rgb(vga);
    auto at = [&](int sx, int sy, int ch) { return screen[(static_cast<std::size_t>(sy) * 320 + sx) * 3 + ch]; };
    for (int y = 0; y < img.h; ++y) {
        for (int x = 0; x < img.w; ++x) {
            const std::uint8_t* p = &img.rgb[(static_cast<std::size_t>(y) * img.w + x) * 3];
            bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            for (int ch = 0; ch < 3; ++ch) {
                bool ok;
                if (!inside) {
                    ok = p[ch] == 0;
                } else {
                    int sy = desktop::source_row(y - r.y, r.h);
                    const auto& c = cols[static_cast<std::size_t>(x - r.x)];
                    int a = at(c.src, sy, ch);
                    int b = c.weight == 256 ? a : at(std::min(c.src + 1, 319), sy, ch);
                    ok = p[ch] >= std::min(a, b) && p[ch] <= std::max(a, b);
                }
                if (!ok) {
                    std::ostringstream s;
                    s << "window pixel (" << x << ", " << y << ") channel " << ch << " is " << int(p[ch])
                      << "; picture at (" << r.x << ", " << r.y << ") " << r.w << "x" << r.h << " in " << img.w << "x"
                      << img.h;
                    why = s.str();
                    return false;
                }
            }
        }
    }
    return true;
}

class DesktopDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!xvfb_.start(why)) GTEST_SKIP() << "desktop test skipped: no X server could start (" << why << ")";
        if (xtest::run({"xdotool", "version"}, xvfb_.display(), 5000).code != 0)
            GTEST_SKIP() << "desktop test skipped: xdotool is not installed";
        dir_ = fs::temp_directory_path() / ("marvo-desktop-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Before the demo starts, so its keyboard map already has the Czech letter.
        ASSERT_TRUE(xtest::bind_keysym(xvfb_.display(), "ecaron"));
        // The speaker into a file: SDL's disk audio driver writes what it would play.
        pid_ = xtest::spawn({MARVO_DESKTOP_DEMO}, xvfb_.display(), dir_.string(), (dir_ / "stdout.txt").string(),
                            {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + (dir_ / "speaker.raw").string()});
        ASSERT_GT(pid_, 0);
        auto found = xdotool({"search", "--sync", "--name", "^Marvo desktop demo$"}, 10000);
        ASSERT_EQ(found.code, 0) << "the demo's window did not appear";
        window_ = std::stoul(found.out);
        ASSERT_EQ(xdotool({"windowfocus", "--sync", std::to_string(window_)}, 5000).code, 0);
    }

    void TearDown() override
    {
        if (pid_ > 0 && !ended_) xtest::kill_and_reap(pid_);
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    xtest::RunResult xdotool(std::vector<std::string> args, int timeout_ms = 5000)
    {
        args.insert(args.begin(), "xdotool");
        return xtest::run(args, xvfb_.display(), timeout_ms);
    }

    void key(const std::string& name) { ASSERT_EQ(xdotool({"key", name}).code, 0) << name; }

    std::string output() const
    {
        std::ifstream f(dir_ / "stdout.txt", std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }

    // Waits until the demo has printed `expected` in all.
    void expect_output(const std::string& expected)
    {
        EXPECT_TRUE(wait_for([&] { return output() == expected; }, 5000)) << "expected output:\n"
                                                                          << expected << "got:\n"
                                                                          << output();
    }

    // Waits until the window shows `vga` (and is `width` wide, when given).
    void expect_window_shows(const Vga& vga, Aspect aspect, int width = 0)
    {
        std::string why = "the window could not be read";
        bool shown = wait_for(
            [&] {
                auto img = xtest::grab_window(xvfb_.display(), window_);
                if (img && width && img->w != width) {
                    why = "the window is " + std::to_string(img->w) + " wide";
                    return false;
                }
                return img && image_shows(*img, vga, aspect, why);
            },
            5000);
        EXPECT_TRUE(shown) << why;
    }

    // Waits for a screenshot to be complete and returns its pixels.
    std::vector<std::uint8_t> screenshot(const std::string& name)
    {
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgb;
        bool read = wait_for([&] { return read_png_rgb(dir_ / name, w, h, rgb); }, 5000);
        EXPECT_TRUE(read) << name << " was not written";
        EXPECT_EQ(w, 320);
        EXPECT_EQ(h, 200);
        return rgb;
    }

    std::optional<int> wait_end()
    {
        auto code = xtest::wait_exit(pid_, 5000);
        ended_ = code.has_value();
        return code;
    }

    xtest::Xvfb xvfb_;
    fs::path dir_;
    pid_t pid_ = -1;
    bool ended_ = false;
    unsigned long window_ = 0;
};

TEST_F(DesktopDemo, ShowsThePictureAnswersKeysAndMouseAndTakesScreenshots)
{
    const std::string win = std::to_string(window_);
    std::string said;
    // Does `action` and waits for the demo to print `line` after what it said before.
    auto expect_line = [&](const std::vector<std::string>& action, const std::string& line) {
        ASSERT_EQ(xdotool(action).code, 0) << action[0];
        said += line;
        expect_output(said);
    };

    // The window opens at the largest whole scale that fits the 1280 x 1024 screen: 4 times 320 x 240.
    expect_window_shows(demo_screen(false), Aspect::Monitor, 1280);

    expect_line({"key", "x"}, "key 120\n");
    expect_window_shows(demo_screen(true), Aspect::Monitor, 1280);
    key("F12");
    EXPECT_EQ(screenshot("marvolex-001.png"), screen_rgb(demo_screen(true)));

    // The 1280 x 960 window holds the picture at 4 x 4.8 window pixels a screen pixel.
    expect_line({"mousemove", "--window", win, "12", "950"}, "mouse 6 197 0\n");
    expect_line({"mousedown", "1"}, "mouse 6 197 1\n");
    expect_line({"mouseup", "1"}, "mouse 6 197 0\n");

    // Wider: the picture keeps its shape in the middle, the pointer follows it.
    ASSERT_EQ(xdotool({"windowsize", win, "1000", "600"}).code, 0);
    expect_window_shows(demo_screen(true), Aspect::Monitor, 1000);
    expect_line({"mousemove", "--window", win, "99", "300"}, "mouse 0 100 0\n");  // on the black border
    expect_line({"mousemove", "--window", win, "899", "599"}, "mouse 638 199 0\n");

    key("F11");  // square pixels; the program hears nothing of it
    expect_window_shows(demo_screen(true), Aspect::Square, 1000);

    expect_line({"key", "Up"}, "key 0 72\n");
    expect_line({"key", "alt+x"}, "key 0 45\n");  // Alt+X as the BIOS gives it, without its letter
    expect_line({"key", "ecaron"}, "key 136\n");  // a Czech letter arrives in the Kamenický code page
    expect_line({"key", "Return"}, "key 13\n");

    key("F12");  // a second screenshot under the next free name
    EXPECT_EQ(screenshot("marvolex-002.png"), screen_rgb(demo_screen(true)));

    // Fullscreen needs a window manager, which this X server has not (the window may move
    // under the pointer); but neither Alt+Enter nor its Enter may reach the program.
    key("alt+Return");
    // Ctrl+C and Ctrl+Break do nothing at all: no key, no end.
    key("ctrl+c");
    key("ctrl+Pause");

    key("Escape");
    EXPECT_EQ(wait_end(), std::optional<int>(0));
    std::string out = output();
    ASSERT_EQ(out.substr(0, said.size()), said);
    std::istringstream rest(out.substr(said.size()));
    std::string keys;
    for (std::string line; std::getline(rest, line);)
        if (line.rfind("mouse ", 0) != 0) keys += line + "\n";
    EXPECT_EQ(keys, "key 27\n");
}

// A tone comes out as a square wave of its frequency, and stops.
TEST_F(DesktopDemo, SpeakerTonesPlayThroughSdlAudio)
{
    key("s");
    expect_output("key 115\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    key("q");
    expect_output("key 115\nkey 113\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    key("Escape");
    EXPECT_EQ(wait_end(), std::optional<int>(0));

    std::ifstream f(dir_ / "speaker.raw", std::ios::binary);
    std::vector<std::int16_t> samples;
    for (std::int16_t v; f.read(reinterpret_cast<char*>(&v), sizeof v);) samples.push_back(v);
    ASSERT_GT(samples.size(), 44100u / 5) << "less than 0.2 s of sound was played";
    // The tone: from the first sample that is not silent to the last.
    std::size_t first = 0, last = samples.size();
    while (first < samples.size() && samples[first] == 0) ++first;
    while (last > first && samples[last - 1] == 0) --last;
    ASSERT_GT(last - first, 44100u / 5);
    int flips = 0;
    for (std::size_t i = first + 1; i < last; ++i) {
        ASSERT_NE(samples[i], 0) << "a gap inside the tone at sample " << i;
        if ((samples[i] > 0) != (samples[i - 1] > 0)) ++flips;
    }
    double hz = flips / 2.0 / (static_cast<double>(last - first) / 44100.0);
    EXPECT_NEAR(hz, 440.0, 5.0);
    EXPECT_LT(last, samples.size()) << "the tone did not stop";
}

TEST_F(DesktopDemo, ClosingTheWindowEndsTheProgramWithZeroAndWritesNothing)
{
    expect_window_shows(demo_screen(false), Aspect::Monitor);
    ASSERT_TRUE(xtest::close_window(xvfb_.display(), window_));
    EXPECT_EQ(wait_end(), std::optional<int>(0));
    EXPECT_EQ(output(), "");
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir_)) files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"stdout.txt"});
}

TEST_F(DesktopDemo, SigtermEndsTheProgramWithZero)
{
    expect_window_shows(demo_screen(false), Aspect::Monitor);
    ASSERT_EQ(kill(pid_, SIGTERM), 0);
    EXPECT_EQ(wait_end(), std::optional<int>(0));
    EXPECT_EQ(output(), "");
}

// The presenter in this process on the private server: it draws into memory shared with the
// server and sends it without waiting for an answer, and the window shows every picture,
// the first, a small change, a changed colour register and a new size.
TEST(DesktopPresenter, SharesMemoryWithTheServerAndTheWindowShowsEveryPicture)
{
    xtest::Xvfb xvfb;
    std::string why;
    if (!xvfb.start(why)) GTEST_SKIP() << "desktop test skipped: no X server could start (" << why << ")";
    setenv("DISPLAY", xvfb.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("presenter", 0, 0, 1000, 700, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    const unsigned long xid = xtest::wait_window(xvfb.display(), "presenter", 5000);
    ASSERT_NE(xid, 0u) << "the window did not appear";
    {
        desktop::Presenter presenter(window);
        EXPECT_TRUE(presenter.shares_memory());
        Vga vga = demo_screen(false);
        struct Step {
            const char* what;
            std::function<void()> change;
            int width;
        };
        const Step steps[] = {
            {"the first picture", [] {}, 1000},
            {"the marker turned", [&] { demo::toggle_marker(vga); }, 1000},
            {"a colour register", [&] { vga.set_register(vga.pixel(150, 90), 63, 0, 63); }, 1000},
            {"a new size",
             [&] {
                 SDL_SetWindowSize(window, 700, 500);
                 SDL_PumpEvents();
                 presenter.invalidate();
             },
             700},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.change();
            ASSERT_TRUE(presenter.present(vga));
            std::string mismatch = "the window could not be read";
            EXPECT_TRUE(wait_for(
                [&] {
                    auto img = xtest::grab_window(xvfb.display(), xid);
                    if (img && img->w != step.width) mismatch = "the window is " + std::to_string(img->w) + " wide";
                    return img && img->w == step.width && image_shows(*img, vga, Aspect::Monitor, mismatch);
                },
                5000))
                << mismatch;
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace
}  // namespace marvo
