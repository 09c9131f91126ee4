// FONTXLAT's program-wide state and the routines its parts share.
#pragma once

#include "windows.h"

#include <string>
#include <vector>

struct XlatState {
    HINSTANCE instance;
    HWND mainWindow;
    HACCEL accelerators;
    char className[32];
    char caption[64];
};
extern XlatState Xlat;

// The translation modes of TranslateFile.
enum TranslateMode { kXfrToFnt, kFntToXfr, kFonBuild, kFonExtract };

// Runs one translation; "" on success, else the text of its message.
std::string TranslateFile(LPCSTR input, LPCSTR output, TranslateMode mode, UINT* fntNumber = nullptr);

// A message box owned by `owner` with the program's caption, the
// exclamation icon, system modal. `style` adds the buttons.
int XlatMessage(HWND owner, const std::string& text, UINT style = MB_OK);
std::string LoadXlatString(int id);
// The text of string id with one %s filled.
std::string FormatXlatString(int id, const std::string& argument);

// The list dialog (template 3, 4, 7 or 8) with its filter; on OK the
// selection is in the file `selectionFile`. TRUE for OK.
BOOL RunListDialog(int templateId, int filterId, LPCSTR selectionFile);

// The list files: the header line and one full path a line.
extern const char kListTitle[];

// The four batch commands.
void TranslateToFnt();
void TranslateFromFnt();
void TranslateToFon();
void TranslateFromFon();

// The exported procedures.
LRESULT XFERWP(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL FILEDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL ANAMEDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL ABOUTDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
