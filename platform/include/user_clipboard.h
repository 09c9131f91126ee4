// USER: the clipboard and its viewer chain.
#pragma once

#include "user_defs.h"

// Declares clipboard access as a bracket: a program opens the clipboard, empties it to become its
// owner, places or reads handles by format number, then closes it so others can open it.
BOOL OpenClipboard(HWND hwnd);
BOOL CloseClipboard();
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT uFormat, HANDLE hData);
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT uFormat);
int CountClipboardFormats();
UINT EnumClipboardFormats(UINT uFormat);
UINT RegisterClipboardFormat(LPCSTR lpszFormatName);
int GetClipboardFormatName(UINT uFormat, LPSTR lpszFormatName, int cchMax);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
HWND SetClipboardViewer(HWND hwnd);
HWND GetClipboardViewer();
BOOL ChangeClipboardChain(HWND hwndRemove, HWND hwndNext);
