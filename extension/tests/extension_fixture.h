// Calling a display extension library as its callers do, and LOGPALETTE
// blocks in global memory.
#pragma once

#include "extension_call.h"

#include "platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace exttest {

// The library, loaded for the test and freed after it.
class Extension {
public:
    explicit Extension(const char* file) : library_(LoadLibrary(file))
    {
        FARPROC entry = library_ >= 32 ? GetProcAddress(library_, EXTENSION_ENTRY_NAME) : nullptr;
        entry_ = reinterpret_cast<EXTENSIONPROC>(reinterpret_cast<void (*)()>(entry));
    }
    ~Extension()
    {
        if (library_ >= 32)
            FreeLibrary(library_);
    }
    bool Loaded() const { return entry_ != nullptr; }
    HINSTANCE Library() const { return library_; }
    SHORT Call(HDC hdc, WORD function, HGLOBAL memory, LPVOID parameters) const
    {
        return entry_ ? entry_(hdc, function, memory, parameters) : 0;
    }

private:
    HINSTANCE library_;
    EXTENSIONPROC entry_ = nullptr;
};

// A LOGPALETTE of n entries in a locked global block.
class PaletteBlock {
public:
    explicit PaletteBlock(int count)
        : handle_(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DWORD(4 + 4 * count))),
          palette_(static_cast<LOGPALETTE*>(GlobalLock(handle_)))
    {
        palette_->palVersion = 0x300;
        palette_->palNumEntries = WORD(count);
    }
    ~PaletteBlock()
    {
        GlobalUnlock(handle_);
        GlobalFree(handle_);
    }
    HGLOBAL Handle() const { return handle_; }
    LOGPALETTE* Palette() const { return palette_; }
    PALETTEENTRY& operator[](int i) const { return palette_->palPalEntry[i]; }

private:
    HGLOBAL handle_;
    LOGPALETTE* palette_;
};

// The entry by ordinal 20 and by name, and WEP by ordinal 1.
inline void CheckExports(const Extension& extension)
{
    ASSERT_TRUE(extension.Loaded());
    HINSTANCE library = extension.Library();
    EXPECT_EQ(GetProcAddress(library, MAKEINTRESOURCE(EXTENSION_ENTRY_ORDINAL)),
              GetProcAddress(library, "KAVEX_EXTEND"));
    EXPECT_NE(GetProcAddress(library, MAKEINTRESOURCE(EXTENSION_WEP_ORDINAL)), nullptr);
    EXPECT_EQ(GetProcAddress(library, MAKEINTRESOURCE(EXTENSION_WEP_ORDINAL)), GetProcAddress(library, "WEP"));
}

}  // namespace exttest
