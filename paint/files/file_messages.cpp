/*
 * Shows the failures of picture files as message boxes, and sounds a beep for a cancel.
 */
#include "file_messages.h"

#include "globals.h"

#include <cstdio>

void FileErrorBox(HWND owner, LPCSTR name, int textId)
{
    char caption[kTextBufferSize];
    // Through "%s", a percent sign in the text stays plain.
    std::snprintf(caption, sizeof caption, "%s", LoadText(textId));
    MessageBox(owner, name, caption, MB_OK | MB_ICONEXCLAMATION);
}

void NamedWarning(int textId, LPCSTR name)
{
    char text[kTextBufferSize + kPathSize];
    FormatText(text, sizeof text, textId, name);
    WarningBox(text);
}

void CancelBeep() { MessageBeep(0); }
