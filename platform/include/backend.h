// The screen back-ends: the emulated screen in memory, and the back-end
// that shows it and delivers input (headless by default; a windowed one
// installs its operations with BackendSetOperations).
//
// The screen's size and depth come from the settings "ScreenWidth" (1024),
// "ScreenHeight" (768) and "ScreenBits" (8; 4 for the 16-colour display, 1
// for the monochrome one), read when the screen is first asked for.
// Pixels are packed, rows top to bottom, each row padded to 4 bytes; at 4
// bits the high nibble is the left pixel, at 1 bit the most significant bit.
// The colours shown: 8-bit pixels through the VGA DAC (vga.h), 4-bit pixels
// as the 16 standard VGA colours, 1-bit pixels as black (0) and white (1).
#pragma once

#include "types.h"

struct Screen {
    int width;
    int height;
    int bitsPerPixel;
    int stride;          // bytes per row
    BYTE* pixels;        // stride x height bytes
};

const COLORREF SCREEN_NO_COLOR = 0xFFFFFFFF;

// The screen, made from the settings at the first call.
Screen* BackendScreen();
// Gives the screen a new size (a host window was resized), cleared to 0;
// the pixel pointer changes, so re-read the record. FALSE, and no change,
// for a size below 1 x 1 or above 8192 x 8192.
BOOL BackendResizeScreen(int width, int height);
// Drops the screen; the next BackendScreen reads the settings again.
void BackendScreenReset();

// The colour a person sees at (x, y), as 0x00BBGGRR; SCREEN_NO_COLOR outside.
COLORREF ScreenPixelColor(int x, int y);
// Writes the whole screen, as shown, to a PNG file; FALSE when it cannot.
BOOL ScreenWritePng(const char* path);

// Input from the host, as the back-end reports it.
enum BackendEventKind {
    BACKEND_EVENT_MOUSE_MOVE,
    BACKEND_EVENT_MOUSE_DOWN,
    BACKEND_EVENT_MOUSE_UP,
    BACKEND_EVENT_KEY_DOWN,
    BACKEND_EVENT_KEY_UP,
    BACKEND_EVENT_CHAR,
    BACKEND_EVENT_RESIZE,   // the host window's new size in x, y
    BACKEND_EVENT_QUIT,     // the host window was closed
};

const int BACKEND_BUTTON_LEFT = 1;
const int BACKEND_BUTTON_RIGHT = 2;
const int BACKEND_BUTTON_MIDDLE = 4;

struct BackendEvent {
    BackendEventKind kind;
    int x;               // screen pixels
    int y;
    int buttons;         // MOUSE_DOWN/UP: the button concerned; MOUSE_MOVE: the buttons held
    int keyCode;         // KEY_DOWN/UP: the virtual-key code
    int character;       // CHAR: the character typed
};

// What a back-end does. open is called when it is installed, close when it
// is replaced; present shows the screen; pollEvent takes the next event,
// FALSE when none is waiting.
struct BackendOperations {
    const char* name;
    BOOL (*open)();
    void (*close)();
    void (*present)(const Screen* screen);
    BOOL (*pollEvent)(BackendEvent* event);
};

// The headless back-end: presents nothing, and no input ever arrives.
const BackendOperations* BackendHeadless();
// Installs a back-end (nullptr: the headless one); FALSE, keeping the
// current one, when an operation is missing or its open fails.
BOOL BackendSetOperations(const BackendOperations* operations);
const BackendOperations* BackendGetOperations();
// The current back-end's present and pollEvent.
void BackendPresent();
BOOL BackendPollEvent(BackendEvent* event);
