// The contract of the display extension libraries QV2.DLL and QV3.DLL: one
// entry, "Kavex_Extend" (ordinal 20), taking a device context, a function
// code, a global memory handle and a pointer to the function's parameter
// block, answering 16 bits that the caller widens with their sign.
//
// Callers load the library that fits the running Windows for each call
// (LoadLibrary), look the entry up by name, call it and free the library.
#pragma once

#include "windows.h"

typedef SHORT (*EXTENSIONPROC)(HDC hdc, WORD wFunction, HGLOBAL hMem, LPVOID lpParameters);

#define EXTENSION_ENTRY_NAME "Kavex_Extend"
#define EXTENSION_ENTRY_ORDINAL 20
#define EXTENSION_WEP_ORDINAL 1

// Function codes. QV2 answers only the first two.
enum ExtensionFunction : WORD {
    EXT_READ_PALETTE = 1,      // system (QV3) or hardware (QV2) palette into a LOGPALETTE
    EXT_REALIZE_PALETTE = 2,   // a LOGPALETTE onto the display
    EXT_WINDOWS_FLAGS = 3,     // QV3: GetWinFlags
    EXT_SET_DIBITS_TO_DEVICE = 4,
    EXT_GET_DIBITS = 5,
    EXT_SET_DIBITS = 6,
};

// The parameter block of functions 4 to 6, in its published field order;
// the pointers are native.
struct DIBTRANSFER {
    SHORT xDest;
    SHORT yDest;
    SHORT cx;
    SHORT cy;
    SHORT xSrc;
    SHORT ySrc;
    WORD wStartScan;
    WORD wNumScans;
    void* lpBits;
    BITMAPINFO* lpBitsInfo;
    WORD wUsage;  // DIB_RGB_COLORS or DIB_PAL_COLORS
};
