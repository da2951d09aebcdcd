#include "platform/desktop/x11_canvas.h"

#include <SDL2/SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib-xcb.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace marvo::desktop {

#if defined(SDL_VIDEO_DRIVER_X11)

struct X11Canvas::Link {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_gcontext_t gc = 0;
    std::uint8_t depth = 0;
    std::uint32_t format = SDL_PIXELFORMAT_UNKNOWN;
};

namespace {

// Shared memory works only with a server on this machine; SDL judges the same way.
bool display_is_local(Display* d)
{
    const char* name = DisplayString(d);
    return name != nullptr && (name[0] == ':' || std::strncmp(name, "unix:", 5) == 0);
}

// The window's pixel format when a pixel is a 32-bit word, else SDL_PIXELFORMAT_UNKNOWN.
std::uint32_t word_format(Display* d, const XWindowAttributes& a)
{
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(d, &count);
    bool words = false;
    for (int i = 0; i < count; ++i) words = words || (formats[i].depth == a.depth && formats[i].bits_per_pixel == 32);
    if (formats) XFree(formats);
    if (!words || a.visual == nullptr) return SDL_PIXELFORMAT_UNKNOWN;
    // True or direct colour, whichever SDL chose: the same pixel values SDL would send.
    return SDL_MasksToPixelFormatEnum(32, static_cast<std::uint32_t>(a.visual->red_mask),
                                      static_cast<std::uint32_t>(a.visual->green_mask),
                                      static_cast<std::uint32_t>(a.visual->blue_mask), 0);
}

}  // namespace

std::unique_ptr<X11Canvas> X11Canvas::open(SDL_Window* window)
{
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return nullptr;
    Display* d = wm.info.x11.display;
    if (!display_is_local(d)) return nullptr;
    xcb_connection_t* c = XGetXCBConnection(d);
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (!shm || !shm->present) return nullptr;
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, wm.info.x11.window, &a)) return nullptr;
    auto link = std::make_unique<Link>();
    link->format = word_format(d, a);
    if (link->format == SDL_PIXELFORMAT_UNKNOWN) return nullptr;
    link->connection = c;
    link->window = static_cast<xcb_window_t>(wm.info.x11.window);
    link->depth = static_cast<std::uint8_t>(a.depth);
    link->gc = xcb_generate_id(c);
    xcb_create_gc(c, link->gc, link->window, 0, nullptr);
    return std::unique_ptr<X11Canvas>(new X11Canvas(std::move(link)));
}

X11Canvas::X11Canvas(std::unique_ptr<Link> link) : link_(std::move(link)) {}

X11Canvas::~X11Canvas()
{
    release();
    xcb_free_gc(link_->connection, link_->gc);
    xcb_flush(link_->connection);
}

void X11Canvas::release()
{
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    // The server keeps its own mapping until it has handled the detach, after every
    // request before it: nothing waits.
    if (segment_) xcb_shm_detach(link_->connection, segment_);
    segment_ = 0;
    if (memory_) shmdt(memory_);
    memory_ = nullptr;
}

SDL_Surface* X11Canvas::surface(int width, int height)
{
    if (surface_ && surface_->w == width && surface_->h == height) return surface_;
    release();
    if (width <= 0 || height <= 0) return nullptr;
    const int pitch = width * 4;
    const int id =
        shmget(IPC_PRIVATE, static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height), IPC_CREAT | 0600);
    if (id < 0) return nullptr;
    void* memory = shmat(id, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return nullptr;
    }
#if defined(MADV_POPULATE_WRITE)
    // Its pages all at once, in one call: page by page on the first picture (a thousand
    // faults and more) costs a virtual machine tens of milliseconds. Older kernels say no.
    madvise(memory, static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height), MADV_POPULATE_WRITE);
#endif
    xcb_connection_t* c = link_->connection;
    const xcb_shm_seg_t segment = xcb_generate_id(c);
    // Asked and answered once: a server that cannot attach the memory says so here.
    xcb_generic_error_t* error =
        xcb_request_check(c, xcb_shm_attach_checked(c, segment, static_cast<std::uint32_t>(id), 1));
    // Marked for removal now that both sides hold it: it goes when both let it go, even
    // if the program is killed.
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        std::free(error);
        shmdt(memory);
        return nullptr;
    }
    segment_ = segment;
    memory_ = memory;
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(memory, width, height, 32, pitch, link_->format);
    if (!surface_) release();
    return surface_;
}

void X11Canvas::send(const SDL_Rect& r)
{
    if (!surface_ || r.w <= 0 || r.h <= 0) return;
    xcb_shm_put_image(link_->connection, link_->window, link_->gc, static_cast<std::uint16_t>(surface_->w),
                      static_cast<std::uint16_t>(surface_->h), static_cast<std::uint16_t>(r.x),
                      static_cast<std::uint16_t>(r.y), static_cast<std::uint16_t>(r.w), static_cast<std::uint16_t>(r.h),
                      static_cast<std::int16_t>(r.x), static_cast<std::int16_t>(r.y), link_->depth,
                      XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_, 0);
    xcb_flush(link_->connection);
}

#else

struct X11Canvas::Link {};

std::unique_ptr<X11Canvas> X11Canvas::open(SDL_Window*) { return nullptr; }
X11Canvas::X11Canvas(std::unique_ptr<Link> link) : link_(std::move(link)) {}
X11Canvas::~X11Canvas() = default;
void X11Canvas::release() {}
SDL_Surface* X11Canvas::surface(int, int) { return nullptr; }
void X11Canvas::send(const SDL_Rect&) {}

#endif

}  // namespace marvo::desktop
