// KERNEL resources: the directory a compiled resource script leaves in a
// module, the classic loader calls, and plain decoders of the resource
// formats into records, so that GDI and USER never re-parse bytes.
#pragma once

#include "types.h"

#include <string>
#include <vector>

#ifndef MAKEINTRESOURCE
#define MAKEINTRESOURCE(id) ((LPCSTR)(uintptr_t)(WORD)(id))
#define IS_INTRESOURCE(p) (((uintptr_t)(p) >> 16) == 0)
#endif

// Resource types, numbered as the classic resource formats number them.
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)

// One resource of a module, as the resource compiler emits it.
struct RESOURCEENTRY {
    WORD wType;            // RT_* number
    WORD wId;              // number of the resource; 0 when named
    const char* lpszName;  // upper-case name when named, else nullptr
    const BYTE* lpData;
    DWORD cbData;
};

struct RESOURCEDIRECTORY {
    const RESOURCEENTRY* lpEntries;
    int nEntries;
};

// Each module (executable or .so) that links a compiled resource script
// holds one directory under this name; the module table finds it. Protected
// like QvModuleDefinition, as every module has one of the same name.
extern "C" __attribute__((visibility("protected"))) const RESOURCEDIRECTORY QvResourceDirectory;
#define QV_RESOURCE_DIRECTORY_SYMBOL "QvResourceDirectory"

// The classic loader calls. Names and types are MAKEINTRESOURCE numbers,
// "#123" strings, or names (matched without regard to case).
HRSRC FindResource(HINSTANCE hInstance, LPCSTR lpszName, LPCSTR lpszType);
// A writable copy of the data; loading the same resource again gives the
// same handle with one more load count, FreeResource takes one away.
HGLOBAL LoadResource(HINSTANCE hInstance, HRSRC hResInfo);
void* LockResource(HGLOBAL hResData);
BOOL FreeResource(HGLOBAL hResData);
DWORD SizeofResource(HINSTANCE hInstance, HRSRC hResInfo);
// Copies at most cchBuffer - 1 characters and a terminating zero; returns
// the characters copied, 0 when the string does not exist.
int LoadString(HINSTANCE hInstance, UINT idString, LPSTR lpszBuffer, int cchBuffer);

// The bytes of a resource, read in place: the way the platform's own
// LoadMenu, DialogBox, LoadAccelerators, LoadBitmap, LoadCursor and
// LoadIcon reach a resource. False when it does not exist.
struct ResourceBytes {
    const BYTE* data = nullptr;
    DWORD size = 0;
};
bool FindResourceBytes(HINSTANCE hInstance, LPCSTR lpszName, LPCSTR lpszType, ResourceBytes& bytes);

// ---- Decoded bitmaps, cursors and icons -------------------------------

struct DecodedColour {
    BYTE red;
    BYTE green;
    BYTE blue;
};

// A BMP file (BITMAPINFOHEADER or BITMAPCOREHEADER, uncompressed, 1, 4, 8
// or 24 bits per pixel).
struct DecodedBitmap {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int rowBytes = 0;                    // each row padded to 4 bytes
    std::vector<DecodedColour> colours;  // the colour table; empty at 24 bits
    std::vector<BYTE> bits;              // rows from the top row down
};
bool DecodeBitmapFile(const BYTE* data, DWORD size, DecodedBitmap& bitmap);

// One image of a .CUR or .ICO file: the colour (XOR) image and the 1-bit
// AND mask, both with rows from the top row down.
struct DecodedCursorIcon {
    bool isCursor = false;
    int width = 0;
    int height = 0;
    int hotSpotX = 0;  // cursors only
    int hotSpotY = 0;
    int bitsPerPixel = 0;
    std::vector<DecodedColour> colours;
    int xorRowBytes = 0;
    std::vector<BYTE> xorBits;
    int andRowBytes = 0;
    std::vector<BYTE> andBits;
};
// Takes the image of the wanted size when the file has one, else the first.
bool DecodeCursorIconFile(const BYTE* data, DWORD size, int wantedWidth, int wantedHeight,
                          DecodedCursorIcon& image);

// ---- Parsed menus, dialogs and accelerators ---------------------------

// A menu item. `flags` are the MF_* bits as stored (MF_GRAYED, MF_DISABLED,
// MF_CHECKED, MF_POPUP, MF_MENUBARBREAK, MF_MENUBREAK, MF_HELP) without the
// MF_END marker of the binary form.
struct ParsedMenuItem {
    WORD flags = 0;
    WORD id = 0;  // 0 for popups and separators
    bool separator = false;
    std::string text;                   // "\t" and "&" as written
    std::vector<ParsedMenuItem> items;  // a popup's items
};
struct ParsedMenu {
    std::vector<ParsedMenuItem> items;
};
bool ParseMenuTemplate(const BYTE* data, DWORD size, ParsedMenu& menu);

// A reference to another resource by number or by name.
struct ResourceRef {
    WORD id = 0;       // non-zero when numbered
    std::string name;  // when named; both empty: none
};

// A control of a dialog template. Standard classes come as their class
// byte (0x80 button, 0x81 edit, 0x82 static, 0x83 list box, 0x84 scroll
// bar, 0x85 combo box) and also by name ("BUTTON", "EDIT", ...).
struct ParsedDialogItem {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    WORD id = 0;
    DWORD style = 0;
    BYTE classByte = 0;  // 0 when the class is named
    std::string className;
    std::string text;          // an icon control's icon name ("#n" when numbered)
    std::vector<BYTE> extra;   // creation data
};
// A dialog template, in dialog units.
struct ParsedDialog {
    DWORD style = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    ResourceRef menu;
    std::string className;  // empty: the standard dialog class
    std::string caption;
    int pointSize = 0;      // with DS_SETFONT only
    std::string faceName;
    std::vector<ParsedDialogItem> items;
};
bool ParseDialogTemplate(const BYTE* data, DWORD size, ParsedDialog& dialog);

// An accelerator: flags FVIRTKEY 0x01, FNOINVERT 0x02, FSHIFT 0x04,
// FCONTROL 0x08, FALT 0x10 (the end marker 0x80 removed); key is a virtual
// key with FVIRTKEY, else a character code.
struct ParsedAccelerator {
    BYTE flags = 0;
    WORD key = 0;
    WORD id = 0;
};
bool ParseAcceleratorTable(const BYTE* data, DWORD size, std::vector<ParsedAccelerator>& table);
