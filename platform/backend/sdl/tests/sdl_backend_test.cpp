// The SDL2 back-end on SDL's display-less video driver: host events become
// the back end's events, the screen is shown through the DAC, and the
// emulated screen follows the window's size.
#include "../sdl_backend.h"
#include "../sdl_keys.h"

#include "user_defs.h"
#include "vga.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Pushes made-up events into SDL's own queue and polls the back-end for what comes out, which
// exercises the path from SDL_PollEvent through translation to the pending queue. Another test
// reads a drawn pixel back from the renderer, and the key table is checked without a window. The
// fixture opens the back-end with a fresh screen for each test and returns to headless afterwards.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Naming the driver is what makes SdlOpen accept it; reached as a mere fallback, "dummy"
        // counts as no display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("QV_SCREENWIDTH", "320", 1);
        setenv("QV_SCREENHEIGHT", "200", 1);
        // Must come before the open, which takes the window's size from the screen: a screen left
        // from earlier would keep its old size.
        BackendScreenReset();
        ASSERT_TRUE(BackendSetOperations(BackendSdl())) << BackendSdlError();
        // Opening a window can raise events of its own; reading them away lets the tests count
        // only what they push.
        Drain();
    }

    void TearDown() override
    {
        // Falling back to headless closes the SDL back-end, and with it the window, before the
        // screen is dropped.
        BackendSetOperations(nullptr);
        BackendScreenReset();
    }

    static void Drain()
    {
        BackendEvent e;
        while (BackendPollEvent(&e)) {
        }
    }

    // Polls until nothing is left, so the result holds all that the one pushed event led to, and
    // an empty vector means it was ignored.
    static std::vector<BackendEvent> EventsOf(SDL_Event e)
    {
        SDL_PushEvent(&e);
        std::vector<BackendEvent> out;
        BackendEvent b;
        while (BackendPollEvent(&b))
            out.push_back(b);
        return out;
    }
};

SDL_Event Key(Uint32 type, SDL_Keycode sym)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST_F(SdlBackendTest, HostInputBecomesBackendEvents)
{
    auto keys = EventsOf(Key(SDL_KEYDOWN, SDLK_F5));
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].kind, BACKEND_EVENT_KEY_DOWN);
    EXPECT_EQ(keys[0].keyCode, VK_F5);

    auto up = EventsOf(Key(SDL_KEYUP, SDLK_q));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].kind, BACKEND_EVENT_KEY_UP);
    EXPECT_EQ(up[0].keyCode, 'Q');

    // A key that the table lacks yields no event at all, not one with key code 0.
    EXPECT_TRUE(EventsOf(Key(SDL_KEYDOWN, SDLK_APPLICATION)).empty());

    auto press = EventsOf(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 40));
    ASSERT_EQ(press.size(), 1u);
    EXPECT_EQ(press[0].kind, BACKEND_EVENT_MOUSE_DOWN);
    EXPECT_EQ(press[0].buttons, BACKEND_BUTTON_RIGHT);
    // Window and screen have the same size here, so ToScreen leaves the point unchanged.
    EXPECT_EQ(press[0].x, 30);
    EXPECT_EQ(press[0].y, 40);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 5;
    motion.motion.y = 6;
    motion.motion.state = SDL_BUTTON_LMASK;
    auto moved = EventsOf(motion);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].kind, BACKEND_EVENT_MOUSE_MOVE);
    EXPECT_EQ(moved[0].buttons, BACKEND_BUTTON_LEFT);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto closed = EventsOf(quit);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].kind, BACKEND_EVENT_QUIT);
}

TEST_F(SdlBackendTest, HostInputCanBeShutOutButNotTheWindowsClose)
{
    BackendSdlTakeHostInput(false);
    EXPECT_TRUE(EventsOf(Key(SDL_KEYDOWN, SDLK_a)).empty());
    EXPECT_TRUE(EventsOf(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1)).empty());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(EventsOf(quit).size(), 1u);
    // The flag outlives the window, so leaving it off would also silence the input of later tests.
    BackendSdlTakeHostInput(true);
    EXPECT_EQ(EventsOf(Key(SDL_KEYDOWN, SDLK_a)).size(), 1u);
}

TEST_F(SdlBackendTest, TextArrivesAsEightBitCharacters)
{
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // "a", e acute, the euro sign (no 8-bit code here), "!".
    std::snprintf(text.text.text, sizeof text.text.text, "a\xC3\xA9\xE2\x82\xAC!");
    auto chars = EventsOf(text);
    // The text is seven bytes long and holds four characters; the euro sign, 0x20AC, is above 255
    // and is left out.
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0].character, 'a');
    EXPECT_EQ(chars[1].character, 0xE9);
    EXPECT_EQ(chars[2].character, '!');
    for (const BackendEvent& c : chars)
        EXPECT_EQ(c.kind, BACKEND_EVENT_CHAR);
}

TEST_F(SdlBackendTest, ScreenFollowsTheWindowSize)
{
    // What the screen showed stays where the old and new sizes overlap.
    BackendScreen()->pixels[5 * BackendScreen()->stride + 7] = 42;
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = 400;
    resized.window.data2 = 300;
    auto events = EventsOf(resized);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, BACKEND_EVENT_RESIZE);
    EXPECT_EQ(BackendScreen()->width, 400);
    EXPECT_EQ(BackendScreen()->height, 300);
    // The stride grows with the width, so the pixel moves from offset 5 * 320 + 7 = 1607 to 5 *
    // 400 + 7 = 2007. This fails if the buffer is copied as one block instead of row by row.
    EXPECT_EQ(BackendScreen()->pixels[5 * BackendScreen()->stride + 7], 42);
}

TEST_F(SdlBackendTest, ShowsEightBitPixelsThroughTheDac)
{
    Screen* screen = BackendScreen();
    ASSERT_EQ(screen->bitsPerPixel, 8);
    // DAC entry 200 becomes bright red, as a program sets it through the ports.
    outp(VGA_DAC_WRITE_INDEX_PORT, 200);
    // After the index the DAC takes red, green and blue in turn, each of 6 bits, so 63 is full red
    // and has to appear as 0xFF.
    outp(VGA_DAC_DATA_PORT, 63);
    outp(VGA_DAC_DATA_PORT, 0);
    outp(VGA_DAC_DATA_PORT, 0);
    screen->pixels[10 * screen->stride + 20] = 200;
    BackendPresent();
    // The back-end does not expose its window, so it is looked up by SDL's number. This relies on
    // it being the first window made since the video subsystem started.
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    ASSERT_NE(renderer, nullptr);
    Uint32 pixel = 0;
    SDL_Rect at{20, 10, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0) << SDL_GetError();
    // The mask leaves alpha out of the comparison.
    EXPECT_EQ(pixel & 0xFFFFFF, 0xFF0000u) << std::hex << pixel;
}

TEST(SdlKeys, NamedAndLayoutKeys)
{
    const std::pair<SDL_Keycode, int> cases[] = {
        {SDLK_a, 'A'}, {SDLK_z, 'Z'}, {SDLK_0, '0'}, {SDLK_F12, VK_F12}, {SDLK_RETURN, VK_RETURN},
        {SDLK_KP_ENTER, VK_RETURN}, {SDLK_KP_7, VK_NUMPAD0 + 7}, {SDLK_RSHIFT, VK_SHIFT},
        {SDLK_LCTRL, VK_CONTROL}, {SDLK_RALT, VK_MENU}, {SDLK_PAGEUP, VK_PRIOR}, {SDLK_MINUS, 0xBD},
        {SDLK_QUOTE, 0xDE}, {SDLK_APPLICATION, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VirtualKeyOfSdlKey(c.first), c.second) << SDL_GetKeyName(c.first);
}

}  // namespace
