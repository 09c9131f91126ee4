// The SDL2 window: the screen drawn through the colours it shows (the DAC
// at 8 bits), host input turned into the back end's events, and the
// emulated screen following the window's size.
#include "sdl_backend.h"

#include "../screen_colours.h"
#include "sdl_keys.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

// The screen is shown again at most this often while input is polled.
const Uint32 kPresentIntervalMs = 16;

// State shared by the whole window back-end. SdlOpen fills in the window and renderer, presenting
// makes the texture on demand, and SDL events go through Translate into pending, from which
// SdlPollEvent hands them out one at a time. SdlClose clears the handles and the queue but leaves
// error and hostInput alone, so the reason for a failed open can still be read afterwards.
struct SdlState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    // SDL ticks at the last finished present. Setting it to 0 makes the next poll redraw, once the
    // SDL clock has passed the present interval.
    Uint32 lastPresent = 0;
    std::deque<BackendEvent> pending;
    std::string error;
    bool hostInput = true;
};

SdlState g_sdl;

void DropTexture()
{
    if (g_sdl.texture)
        SDL_DestroyTexture(g_sdl.texture);
    g_sdl.texture = nullptr;
    g_sdl.textureWidth = g_sdl.textureHeight = 0;
}

// Also cleans up after a half-finished open, hence the null checks. The texture goes first because
// destroying the renderer frees its textures too, which would leave DropTexture with a dead
// pointer.
void SdlClose()
{
    DropTexture();
    if (g_sdl.renderer)
        SDL_DestroyRenderer(g_sdl.renderer);
    if (g_sdl.window)
        SDL_DestroyWindow(g_sdl.window);
    g_sdl.renderer = nullptr;
    g_sdl.window = nullptr;
    g_sdl.pending.clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

BOOL OpenFailed(const char* what)
{
    // The SDL error text is copied before SdlClose, whose own SDL calls could replace it.
    g_sdl.error = std::string(what) + ": " + SDL_GetError();
    SdlClose();
    return FALSE;
}

// SDL falls back to drivers that show nothing to anybody; those count as a
// display only when asked for by name (SDL_VIDEODRIVER), as tests do.
bool ShowsNothing(const char* driver)
{
    bool asked = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (driver == nullptr)
        return true;
    return !asked && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

BOOL SdlOpen()
{
    g_sdl.error.clear();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        g_sdl.error = std::string("no display for the window: ") + SDL_GetError();
        return FALSE;
    }
    if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
        g_sdl.error = "no display for the window (DISPLAY is not set)";
        // Balances the SDL_InitSubSystem call that succeeded above, since SDL counts them.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return FALSE;
    }
    const Screen* screen = BackendScreen();
    g_sdl.window = SDL_CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_UNDEFINED,
                                    SDL_WINDOWPOS_UNDEFINED, screen->width, screen->height,
                                    SDL_WINDOW_RESIZABLE);
    if (g_sdl.window == nullptr)
        return OpenFailed("cannot open the window");
    // Index -1 lets SDL choose a driver; if that fails, the software renderer is asked for by
    // flag.
    g_sdl.renderer = SDL_CreateRenderer(g_sdl.window, -1, 0);
    if (g_sdl.renderer == nullptr)
        g_sdl.renderer = SDL_CreateRenderer(g_sdl.window, -1, SDL_RENDERER_SOFTWARE);
    if (g_sdl.renderer == nullptr)
        return OpenFailed("cannot draw in the window");
    SDL_StartTextInput();
    g_sdl.lastPresent = 0;
    return TRUE;
}

// Reuses the texture while the screen keeps its size and replaces it otherwise. The size is
// recorded only once creation has succeeded, so after a failure there is no texture and the next
// present tries again.
bool EnsureTexture(const Screen& screen)
{
    if (g_sdl.texture && g_sdl.textureWidth == screen.width && g_sdl.textureHeight == screen.height)
        return true;
    DropTexture();
    g_sdl.texture = SDL_CreateTexture(g_sdl.renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, screen.width, screen.height);
    if (g_sdl.texture == nullptr)
        return false;
    g_sdl.textureWidth = screen.width;
    g_sdl.textureHeight = screen.height;
    return true;
}

// The colour of every index at the screen's depth, read once per frame so
// that palette changes show at once.
std::vector<Uint32> ColourTable(const Screen& screen)
{
    std::vector<Uint32> table(static_cast<size_t>(ScreenColorCount(screen)));
    for (size_t i = 0; i < table.size(); ++i) {
        COLORREF c = ScreenIndexColor(screen, static_cast<int>(i));
        // Red and blue change places, as COLORREF has red lowest and ARGB8888 has blue lowest:
        // 0x000000FF becomes 0xFFFF0000. Alpha is set to opaque.
        table[i] = 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    }
    return table;
}

void SdlPresent(const Screen* screen)
{
    if (g_sdl.renderer == nullptr || screen == nullptr || screen->pixels == nullptr)
        return;
    if (!EnsureTexture(*screen))
        return;
    void* pixels = nullptr;
    int pitch = 0;
    // Locked texture memory is write-only and need not hold the previous frame, so the loops below
    // write every pixel; rows are found by pitch, which may be larger than four bytes times the
    // width.
    if (SDL_LockTexture(g_sdl.texture, nullptr, &pixels, &pitch) != 0)
        return;
    std::vector<Uint32> colours = ColourTable(*screen);
    for (int y = 0; y < screen->height; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<size_t>(y) * pitch);
        for (int x = 0; x < screen->width; ++x)
            row[x] = colours[static_cast<size_t>(ScreenPixelIndex(*screen, x, y))];
    }
    SDL_UnlockTexture(g_sdl.texture);
    SDL_RenderClear(g_sdl.renderer);
    // The null rectangles stretch the whole texture over the whole window, so the picture fills it
    // even while the two sizes differ; ToScreen undoes this scaling for the mouse.
    SDL_RenderCopy(g_sdl.renderer, g_sdl.texture, nullptr, nullptr);
    SDL_RenderPresent(g_sdl.renderer);
    g_sdl.lastPresent = SDL_GetTicks();
}

// A point of the host window as a screen pixel (the window may not have
// taken the screen's size yet).
void ToScreen(int wx, int wy, int* sx, int* sy)
{
    const Screen* screen = BackendScreen();
    int w = 0, h = 0;
    // With a window 640 wide and a screen 320 wide, x = 100 becomes 100 * 320 / 640 = 50. A size
    // of zero skips the division and passes the coordinate through.
    SDL_GetWindowSize(g_sdl.window, &w, &h);
    *sx = w > 0 ? wx * screen->width / w : wx;
    *sy = h > 0 ? wy * screen->height / h : wy;
}

int ButtonOf(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return BACKEND_BUTTON_LEFT;
    case SDL_BUTTON_RIGHT: return BACKEND_BUTTON_RIGHT;
    case SDL_BUTTON_MIDDLE: return BACKEND_BUTTON_MIDDLE;
    default: return 0;
    }
}

// Several buttons may be held during a move, so the result combines flags, whereas ButtonOf gives
// the single button that changed.
int ButtonsHeld(Uint32 state)
{
    int held = 0;
    if (state & SDL_BUTTON_LMASK)
        held |= BACKEND_BUTTON_LEFT;
    if (state & SDL_BUTTON_RMASK)
        held |= BACKEND_BUTTON_RIGHT;
    if (state & SDL_BUTTON_MMASK)
        held |= BACKEND_BUTTON_MIDDLE;
    return held;
}

void Queue(BackendEventKind kind, int x, int y, int buttons, int key, int ch)
{
    g_sdl.pending.push_back(BackendEvent{kind, x, y, buttons, key, ch});
}

// Text as characters of the programs' 8-bit set: the code points below 256.
void QueueText(const char* utf8)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        unsigned c = *p++;
        // The lead byte tells how many continuation bytes follow, and the mask then strips its
        // length bits. For C3 A9, one follows: C3 leaves 3, and 3 << 6 joined with 0x29 gives
        // 0xE9.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra)
            c &= 0x3Fu >> extra;
        // Stops at the first byte that is not a continuation, the closing zero included, so a
        // cut-off sequence does not read past the text; extra then stays above 0 and nothing is
        // queued for it.
        for (; extra > 0 && (*p & 0xC0) == 0x80; --extra)
            c = (c << 6) | (*p++ & 0x3Fu);
        if (extra == 0 && c < 256)
            Queue(BACKEND_EVENT_CHAR, 0, 0, 0, 0, static_cast<int>(c));
    }
}

// The screen takes the window's new size, keeping what it showed where the
// two sizes overlap until the window system has drawn the rest; the window
// system learns of it from the RESIZE event.
void ResizeScreen(int width, int height)
{
    const Screen* old = BackendScreen();
    if (old->width == width && old->height == height)
        return;
    // These must be copied before the resize: old points to the one shared Screen, which
    // BackendResizeScreen overwrites, so afterwards it would describe the new size and pixels.
    int oldStride = old->stride, rows = old->height;
    std::vector<BYTE> kept(old->pixels, old->pixels + static_cast<size_t>(oldStride) * rows);
    if (!BackendResizeScreen(width, height))
        return;
    const Screen* now = BackendScreen();
    // The depth does not change, so bytes can be copied as they are, and the shorter stride keeps
    // both sides in bounds. Going from 320x200 to 400x300 at 8 bits copies 320 bytes in each of
    // 200 rows.
    int bytes = std::min(oldStride, now->stride);
    for (int y = 0; y < std::min(rows, now->height); ++y)
        std::memcpy(now->pixels + static_cast<size_t>(y) * now->stride, &kept[static_cast<size_t>(y) * oldStride],
                    static_cast<size_t>(bytes));
    Queue(BACKEND_EVENT_RESIZE, width, height, 0, 0, 0);
}

void WindowEvent(const SDL_WindowEvent& e)
{
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        ResizeScreen(e.data1, e.data2);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        g_sdl.lastPresent = 0;
        break;
    default:
        break;
    }
}

bool IsInput(Uint32 type)
{
    return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP ||
           type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT;
}

// One SDL event may give no back-end event, one, or several in the case of text, which is why the
// results go through a queue.
void Translate(const SDL_Event& e)
{
    int x = 0, y = 0;
    // Input refused here is dropped for good, not held until host input is allowed again.
    if (!g_sdl.hostInput && IsInput(e.type))
        return;
    switch (e.type) {
    case SDL_QUIT:
        Queue(BACKEND_EVENT_QUIT, 0, 0, 0, 0, 0);
        break;
    case SDL_WINDOWEVENT:
        WindowEvent(e.window);
        break;
    case SDL_MOUSEMOTION:
        ToScreen(e.motion.x, e.motion.y, &x, &y);
        Queue(BACKEND_EVENT_MOUSE_MOVE, x, y, ButtonsHeld(e.motion.state), 0, 0);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Buttons without a back-end counterpart queue nothing, neither on press nor on release.
        if (ButtonOf(e.button.button) == 0)
            break;
        ToScreen(e.button.x, e.button.y, &x, &y);
        Queue(e.type == SDL_MOUSEBUTTONDOWN ? BACKEND_EVENT_MOUSE_DOWN : BACKEND_EVENT_MOUSE_UP, x, y,
              ButtonOf(e.button.button), 0, 0);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        int vk = VirtualKeyOfSdlKey(e.key.keysym.sym);
        if (vk != 0)
            Queue(e.type == SDL_KEYDOWN ? BACKEND_EVENT_KEY_DOWN : BACKEND_EVENT_KEY_UP, 0, 0, 0, vk, 0);
        break;
    }
    case SDL_TEXTINPUT:
        QueueText(e.text.text);
        break;
    default:
        break;
    }
}

BOOL SdlPollEvent(BackendEvent* event)
{
    if (g_sdl.window == nullptr)
        return FALSE;
    // Polling also redraws, so a program that writes to the screen and only polls still has its
    // changes shown. The unsigned difference stays right when the tick counter wraps: 5 -
    // 0xFFFFFFFB is 10.
    if (SDL_GetTicks() - g_sdl.lastPresent >= kPresentIntervalMs)
        SdlPresent(BackendScreen());
    SDL_Event e;
    // SDL is read only when nothing is pending, and reading goes on past events that translate to
    // nothing, so an ignored event does not end the poll early.
    while (g_sdl.pending.empty() && SDL_PollEvent(&e))
        Translate(e);
    if (g_sdl.pending.empty())
        return FALSE;
    *event = g_sdl.pending.front();
    g_sdl.pending.pop_front();
    return TRUE;
}

const BackendOperations kSdl = {"sdl", SdlOpen, SdlClose, SdlPresent, SdlPollEvent};

}  // namespace

const BackendOperations* BackendSdl()
{
    return &kSdl;
}

void BackendSdlTakeHostInput(bool take)
{
    g_sdl.hostInput = take;
}

const char* BackendSdlError()
{
    // The pointer leads into the stored string, so it should be copied if it must outlast the next
    // open.
    return g_sdl.error.c_str();
}
