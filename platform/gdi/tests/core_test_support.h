// Small helpers shared by the GDI core tests: memory DCs holding a bitmap
// of a given format, and pixel values read from packed bitmap bits.
#pragma once

#include "windows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

// A memory DC compatible with the display with a new bitmap selected;
// both deleted at the end of the scope.
class BitmapDC {
public:
    BitmapDC(int width, int height, int planes, int bits)
        : width_(width), height_(height), bits_(bits * planes)
    {
        hdc_ = CreateCompatibleDC(0);
        bitmap_ = CreateBitmap(width, height, static_cast<UINT>(planes), static_cast<UINT>(bits), nullptr);
        old_ = SelectObject(hdc_, bitmap_);
    }
    ~BitmapDC()
    {
        SelectObject(hdc_, old_);
        DeleteDC(hdc_);
        DeleteObject(bitmap_);
    }
    BitmapDC(const BitmapDC&) = delete;
    BitmapDC& operator=(const BitmapDC&) = delete;

    HDC dc() const { return hdc_; }
    HBITMAP bitmap() const { return bitmap_; }
    bool ok() const { return hdc_ && bitmap_ && old_; }
    int rowBytes() const { return (width_ * bits_ + 15) / 16 * 2; }

    // Single-plane bitmaps of 1 or 8 bits only.
    std::vector<BYTE> bytes() const
    {
        std::vector<BYTE> b(static_cast<size_t>(rowBytes()) * height_);
        GetBitmapBits(bitmap_, static_cast<LONG>(b.size()), b.data());
        return b;
    }
    void setBytes(const std::vector<BYTE>& b) { SetBitmapBits(bitmap_, static_cast<DWORD>(b.size()), b.data()); }
    int value(const std::vector<BYTE>& b, int x, int y) const
    {
        const BYTE* row = &b[static_cast<size_t>(y) * rowBytes()];
        return bits_ == 1 ? (row[x / 8] >> (7 - x % 8)) & 1 : row[x];
    }
    void fillRandom(std::mt19937& random)
    {
        std::vector<BYTE> b(static_cast<size_t>(rowBytes()) * height_);
        for (BYTE& v : b)
            v = static_cast<BYTE>(random());
        setBytes(b);
    }

private:
    int width_;
    int height_;
    int bits_;
    HDC hdc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ old_ = 0;
};

// The display's bits per pixel.
inline int DisplayBits()
{
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    DeleteDC(screen);
    return bits;
}
