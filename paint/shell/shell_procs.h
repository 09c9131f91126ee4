// The shell's own window and dialog procedures and the routines the shell's
// files call among themselves.
#pragma once

#include "windows.h"

// Window procedures of the main window and its children.
LRESULT DWANDMAINWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT INFOLINEWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The toolbox, width box and pattern box as they stand until the tool
// protocol and the colour model bring their own procedures.
LRESULT TOOLBOXWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT WIDTHICONWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The pattern box (paint/colour/patternbox/pattern_box.h).
LRESULT PATTERNBOXWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Dialog procedures of the New, Statistics and About commands.
BOOL NEWDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL STATUSDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL FILESTATUSDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL ABOUTDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Start-up: everything before the message loop; 1 on success, 0 when the
// program must end (the reason has been shown).
int InitProgram(LPCSTR commandLine, int showState);
// Registers the classes of the main window and its children; FALSE when one
// cannot be registered.
BOOL RegisterShellClasses();
// The main window with menu 55 and its five children; 0 on failure.
HWND CreateMainWindow(int showState);
// Decides how the display palette is programmed (PaletteMode).
void DecidePaletteMode();

// Commands.
void DispatchCommand(HWND window, int id, LPARAM lParam);
// TRUE when an accelerator's command is to be dropped because its popup or
// item is disabled or greyed.
BOOL CommandGuardDrops(HWND window, int id, LPARAM lParam);
void FileCommand(int id, LPARAM lParam);
// Save Workspace (108) and Open Workspace (109).
void WorkspaceFileCommand(int id);
void EditCommand(int id);
void EffectCommand(int id);
void HelpCommand(int id);
// The check marks of the two help switches as the mode word holds them.
void ShowHelpChecks();
void SolidColorsCommand();
void NewCommand();
void StatisticsCommand();
void AboutCommand();

// Menu state.
void MenuStateNoImage();
void MenuStateWithImage();
// The Display popup's "Solid Colors Only" item as WM_INITMENUPOPUP leaves it.
void UpdateSolidColorsItem(HMENU menu);
// "Set Color Pattern..." (703) by Solid Colors Only, the palette and the effect.
void UpdateColorPatternItem();
// The colour commands by the display and the image.
void UpdateColourCommands();
