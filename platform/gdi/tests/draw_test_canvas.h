// A monochrome memory bitmap to draw on in tests, read back as rows of
// '#' (black) and '.' (white), and a way to put its device context on a
// driver that declines chosen entry points.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gdi_internal.h"
#include "windows.h"
#include "gdi_draw.h"
#include "gdi_text.h"

class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height)
    {
        dc_ = CreateCompatibleDC(0);
        bitmap_ = CreateBitmap(width, height, 1, 1, nullptr);
        old_ = (HBITMAP)SelectObject(dc_, bitmap_);
        PatBlt(dc_, 0, 0, width, height, WHITENESS);
        SelectObject(dc_, GetStockObject(BLACK_PEN));
        SelectObject(dc_, GetStockObject(NULL_BRUSH));
    }
    ~Canvas()
    {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }

    std::vector<std::string> Picture() const
    {
        const int stride = ((width_ + 15) / 16) * 2;
        std::vector<BYTE> bits((size_t)stride * height_);
        GetBitmapBits(bitmap_, (LONG)bits.size(), bits.data());
        std::vector<std::string> rows;
        for (int y = 0; y < height_; ++y) {
            std::string row;
            for (int x = 0; x < width_; ++x)
                row += ((bits[(size_t)y * stride + x / 8] >> (7 - x % 8)) & 1) ? '.' : '#';
            rows.push_back(row);
        }
        return rows;
    }

    // Puts the DC on a copy of its device whose entry table the caller
    // edits; the copy is never enabled or disabled itself.
    DRIVERENTRIES& Redirect()
    {
        gdi::DeviceContext* dc = gdi::LookupDC(dc_);
        original_ = dc->device;
        auto copy = std::make_shared<gdi::Device>();
        copy->name = original_->name;
        copy->entries = original_->entries;
        copy->info = original_->info;
        copy->pdevice = original_->pdevice;
        copy->isDisplay = original_->isDisplay;
        dc->device = copy;
        dc->invalidateRealised();
        return copy->entries;
    }

private:
    int width_;
    int height_;
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HBITMAP old_ = 0;
    std::shared_ptr<gdi::Device> original_;
};

inline std::vector<std::string> Rows(std::initializer_list<const char*> rows)
{
    return std::vector<std::string>(rows.begin(), rows.end());
}
