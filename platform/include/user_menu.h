// USER: menus and accelerators.
#pragma once

#include "user_defs.h"

// Names the menu item flags and declares the calls that build, query, change and track menus, plus
// the accelerator tables that turn keystrokes into commands. Items are found by command id or,
// with MF_BYPOSITION, by zero-based position. After a change to a menu bar already on screen,
// DrawMenuBar must follow to show it.
#define MF_INSERT 0x0000
#define MF_CHANGE 0x0080
#define MF_APPEND 0x0100
#define MF_DELETE 0x0200
#define MF_REMOVE 0x1000
#define MF_BYCOMMAND 0x0000
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800
#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_UNCHECKED 0x0000
#define MF_CHECKED 0x0008
#define MF_USECHECKBITMAPS 0x0200
#define MF_STRING 0x0000
#define MF_BITMAP 0x0004
#define MF_OWNERDRAW 0x0100
#define MF_POPUP 0x0010
#define MF_MENUBARBREAK 0x0020
#define MF_MENUBREAK 0x0040
#define MF_UNHILITE 0x0000
// Shares 0x0080 with MF_CHANGE and MF_END, so the bit can only be read in the context of the call
// or template that carries it.
#define MF_HILITE 0x0080
#define MF_SYSMENU 0x2000
#define MF_HELP 0x4000
#define MF_MOUSESELECT 0x8000
#define MF_END 0x0080

// TrackPopupMenu.
#define TPM_LEFTBUTTON 0x0000
#define TPM_RIGHTBUTTON 0x0002
#define TPM_LEFTALIGN 0x0000
#define TPM_CENTERALIGN 0x0004
#define TPM_RIGHTALIGN 0x0008

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU hmenu);
HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpszMenuName);
HMENU LoadMenuIndirect(const void* lpMenuTemplate);
HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU hmenu);
HMENU GetSubMenu(HMENU hmenu, int nPos);
HMENU GetSystemMenu(HWND hwnd, BOOL fRevert);
int GetMenuItemCount(HMENU hmenu);
UINT GetMenuItemID(HMENU hmenu, int nPos);
UINT GetMenuState(HMENU hmenu, UINT idItem, UINT fuFlags);
int GetMenuString(HMENU hmenu, UINT idItem, LPSTR lpsz, int cbMax, UINT fuFlags);
BOOL AppendMenu(HMENU hmenu, UINT fuFlags, UINT idNewItem, LPCSTR lpszNewItem);
BOOL InsertMenu(HMENU hmenu, UINT idItem, UINT fuFlags, UINT idNewItem, LPCSTR lpszNewItem);
BOOL ModifyMenu(HMENU hmenu, UINT idItem, UINT fuFlags, UINT idNewItem, LPCSTR lpszNewItem);
// Takes the operation (MF_APPEND, MF_DELETE and so on) inside fuFlags; with none of them set it
// inserts, as MF_INSERT is 0. The text comes before the new id here, the reverse of ModifyMenu.
BOOL ChangeMenu(HMENU hmenu, UINT idChange, LPCSTR lpszNewItem, UINT idNewItem, UINT fuFlags);
BOOL DeleteMenu(HMENU hmenu, UINT idItem, UINT fuFlags);
// Detaches a popup without destroying it, so its handle can be used again; DeleteMenu destroys the
// popup too.
BOOL RemoveMenu(HMENU hmenu, UINT idItem, UINT fuFlags);
BOOL CheckMenuItem(HMENU hmenu, UINT idCheckItem, UINT uCheck);
BOOL EnableMenuItem(HMENU hmenu, UINT idEnableItem, UINT uEnable);
BOOL HiliteMenuItem(HWND hwnd, HMENU hmenu, UINT idHiliteItem, UINT fuHilite);
void DrawMenuBar(HWND hwnd);
BOOL TrackPopupMenu(HMENU hmenu, UINT fuFlags, int x, int y, int nReserved, HWND hwnd,
                    const RECT* lprc);
BOOL IsMenu(HMENU hmenu);

// Accelerator tables.
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

HACCEL LoadAccelerators(HINSTANCE hInstance, LPCSTR lpszTableName);
int TranslateAccelerator(HWND hwnd, HACCEL haccl, LPMSG lpmsg);
