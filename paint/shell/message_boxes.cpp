// Message boxes with the program's fixed captions, icons and sounds, and the
// shared text buffer of the string table.
#include "globals.h"
#include "qvwand_ids.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Loads string-table texts and shows them in system-modal boxes owned by the main window. LoadText
// returns this one buffer, so its result lasts until the next call; captions, formats and the
// memory-error texts use separate storage and leave it alone. The public box functions choose
// caption, icon and buttons and go through Box, which accepts a null text.
char TextBuffer[kTextBufferSize];

// Captions go into a buffer of their own, so that a text already in the
// shared buffer survives.
struct Caption {
    char text[kMemoryTextSize];
    explicit Caption(int id)
    {
        text[0] = 0;
        LoadString(Startup.instance, id, text, sizeof text);
    }
};

void EnsureMemoryTexts()
{
    // The order matches kMemoryTextOperation, kMemoryTextResize and kMemoryTextCaption, which
    // index the array. Texts already loaded are kept, so a later memory error needs no resource
    // load.
    static const int ids[3] = {IDS_NO_MEMORY, IDS_RESIZE_MEMORY, IDS_ERROR_CAPTION};
    for (int i = 0; i < 3; ++i) {
        if (!Startup.memoryErrorTexts[i][0])
            LoadString(Startup.instance, ids[i], Startup.memoryErrorTexts[i], kMemoryTextSize);
    }
}

int Box(LPCSTR text, LPCSTR caption, UINT style)
{
    return MessageBox(Startup.mainWindow, text ? text : "", caption, style | MB_SYSTEMMODAL);
}

void PreloadedErrorBox(int which)
{
    EnsureMemoryTexts();
    MessageBeep(MB_SYSTEMMODAL | MB_ICONHAND);
    Box(Startup.memoryErrorTexts[which], Startup.memoryErrorTexts[kMemoryTextCaption], MB_OK | MB_ICONHAND);
}

} // namespace

LPSTR LoadText(int id)
{
    TextBuffer[0] = 0;
    LoadString(Startup.instance, id, TextBuffer, sizeof TextBuffer);
    return TextBuffer;
}

int FormatText(LPSTR out, int size, int id, ...)
{
    if (!out || size <= 0)
        return 0;
    char format[kTextBufferSize] = "";
    // Loaded into a local buffer, so an argument may itself come from LoadText.
    LoadString(Startup.instance, id, format, sizeof format);
    va_list arguments;
    va_start(arguments, id);
    int written = vsnprintf(out, (size_t)size, format, arguments);
    va_end(arguments);
    if (written < 0) {
        out[0] = 0;
        return 0;
    }
    // vsnprintf returns the full length: 14 characters for a size of 10 leave 9 in out, and 9 is
    // returned.
    return written < size ? written : size - 1;
}

void ErrorBox(LPCSTR text)
{
    Caption caption(IDS_ERROR_CAPTION);
    MessageBeep(MB_SYSTEMMODAL | MB_ICONHAND);
    Box(text, caption.text, MB_OK | MB_ICONHAND);
}

void MemoryErrorBox() { PreloadedErrorBox(kMemoryTextOperation); }

void ResizeMemoryErrorBox() { PreloadedErrorBox(kMemoryTextResize); }

int DriveNotReadyBox(char drive)
{
    char text[kTextBufferSize];
    FormatText(text, sizeof text, IDS_DRIVE_NOT_READY, drive);
    Caption caption(IDS_ERROR_CAPTION);
    MessageBeep(MB_SYSTEMMODAL | MB_ICONHAND | MB_ABORTRETRYIGNORE);
    return Box(text, caption.text, MB_ABORTRETRYIGNORE | MB_ICONHAND);
}

void WarningBox(LPCSTR text)
{
    Caption caption(IDS_WARNING_CAPTION);
    HWND focus = GetFocus();
    MessageBeep(MB_SYSTEMMODAL | MB_ICONEXCLAMATION);
    Box(text, caption.text, MB_OK | MB_ICONEXCLAMATION);
    // The window that had the focus may be gone by the time the box closes.
    if (focus && IsWindow(focus))
        SetFocus(focus);
}

void NoteBox(LPCSTR text)
{
    Caption caption(IDS_NOTE_CAPTION);
    Box(text, caption.text, MB_OK | MB_ICONINFORMATION);
}

int QueryYesNo(LPCSTR text)
{
    Caption caption(IDS_QUERY_CAPTION);
    // MessageBox gives 0 when the box cannot be shown, which counts as No.
    return Box(text, caption.text, MB_YESNO | MB_ICONQUESTION) == IDYES ? IDYES : IDNO;
}

int QueryYesNoCancel(LPCSTR text)
{
    Caption caption(IDS_QUERY_CAPTION);
    int answer = Box(text, caption.text, MB_YESNOCANCEL | MB_ICONQUESTION);
    // Here a box that cannot be shown counts as Cancel, as does closing it.
    return answer == IDYES || answer == IDNO ? answer : IDCANCEL;
}
