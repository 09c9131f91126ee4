// Menus as the window system keeps them: items with their flags, texts and
// pop-ups; the layout of a menu bar and of a pop-up on the screen.
#pragma once

#include "../core/window.h"

#include <string>
#include <vector>

struct MenuItem {
    UINT flags = 0;      // MF_ bits as stored
    UINT id = 0;         // command, or 0
    HMENU popup = 0;
    std::string text;    // "&" marks the mnemonic, "\t" starts the key text
};

struct Menu : UserObject {
    static constexpr UserKind Kind = UserKind::Menu;
    Menu() : UserObject(Kind) {}
    std::vector<MenuItem> items;
    bool isPopup = false;
    bool isSystem = false;
    int tracked = -1;    // the item lit while the menu is being tracked
};

Menu* FindMenu(HMENU h);
// The item by position or by command (searching the pop-ups); its menu and index.
bool LocateItem(HMENU h, UINT item, UINT flags, Menu** menu, int* index);
// The text shown: without the right-justify mark.
std::string ShownText(const MenuItem& item);
bool RightJustified(const MenuItem& item);
// The mnemonic letter (upper case), 0 when none.
int Mnemonic(const MenuItem& item);
bool Selectable(const MenuItem& item);

// Layout, in the coordinates of `bar`/`origin`.
std::vector<RECT> LayoutMenuBar(const Menu* menu, const RECT& bar);
SIZE PopupSize(const Menu* menu);
std::vector<RECT> LayoutPopup(const Menu* menu, POINT origin);

void PaintPopup(const Menu* menu, HDC hdc, const RECT& area);
// The class of pop-up menu windows, registered with the system classes.
void RegisterPopupMenuClass();
extern const char kPopupMenuClass[];
