// What the standard controls share: per-window state tables, the font they
// draw with, their colours, and the notifications they send their parent.
#pragma once

#include "gdi.h"
#include "user.h"

#include <map>
#include <memory>
#include <string>

// The state a control keeps beside its window, made at WM_NCCREATE and
// dropped at WM_NCDESTROY.
template <typename T>
class ControlTable {
public:
    T* Find(HWND hwnd)
    {
        auto it = states_.find(hwnd);
        return it == states_.end() ? nullptr : it->second.get();
    }
    T* Create(HWND hwnd)
    {
        auto& slot = states_[hwnd];
        slot = std::make_unique<T>();
        return slot.get();
    }
    void Drop(HWND hwnd) { states_.erase(hwnd); }

private:
    std::map<HWND, std::unique_ptr<T>> states_;
};

// Widths of the characters of a font, for caret placement and layout.
struct FontMetrics {
    int height = 0;
    int ascent = 0;
    int aveWidth = 0;
    int widths[256] = {};
    int Width(char c) const { return widths[static_cast<unsigned char>(c)]; }
    int TextWidth(const std::string& s, size_t from, size_t to) const;
};

// The font a control draws with: the one WM_SETFONT gave, else the system font.
HFONT ControlFontOrSystem(HFONT font);
FontMetrics MeasureFont(HWND hwnd, HFONT font);

// Asks the parent for the control's colours (WM_CTLCOLOR) and sets them in
// the DC; returns the background brush.
HBRUSH ControlColours(HWND hwnd, HDC hdc, int kind);

// WM_SETFONT, WM_GETFONT, WM_SETTEXT and WM_ENABLE as the buttons and
// statics answer them: each change redraws the control.
LRESULT CommonTextMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, HFONT& font);

// WM_COMMAND to the parent: the control's id, its handle and the code.
void NotifyParent(HWND hwnd, WORD code);

// Control messages carry points in client coordinates in lParam.
POINT PointFromLParam(LPARAM lParam);

// The window's client rectangle from (0, 0).
RECT ClientRect(HWND hwnd);

// Text drawn with the mnemonic underline; grey when the control is disabled.
void DrawControlText(HWND hwnd, HDC hdc, const std::string& text, RECT rect, UINT format);

// Registers one global control class.
void RegisterControlClass(const char* name, WNDPROC proc, UINT style, LPCSTR cursor);
