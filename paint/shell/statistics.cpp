// The Statistics dialog (STATUSDLG): facts about the current image, the
// screen, the printer, memory and disk, shown once when it opens.
#include "dos.h"
#include "globals.h"
#include "imagestore.h"
#include "printer_name.h"
#include "qvwand_ids.h"
#include "shell_procs.h"
#include "statistics.h"
#include "vnxlib.h"

#include <cstdio>

namespace {

// In kilobytes. As 9000 / 1024 rounds down to 8, no size is ever shown as less than 8 MB.
const DWORD kMegabyteThreshold = 9000;
const int kPrinterNameSize = 160;

void SetItemText(HWND dialog, int control, LPCSTR text) { SetDlgItemText(dialog, control, text); }

void SetKilobytes(HWND dialog, int control, DWORD kilobytes)
{
    char text[40];
    FormatKilobytes(text, sizeof text, kilobytes);
    SetItemText(dialog, control, text);
}

// An image without pixels shows the "none" text. Equal resolutions are shown as one number,
// different ones as "x by y" with both numbers.
void ShowResolution(HWND dialog, const ImageSlot& slot)
{
    char text[60];
    char dpi[20];
    snprintf(dpi, sizeof dpi, "%s", LoadText(IDS_DPI));
    if (!slot.pixels)
        snprintf(text, sizeof text, "%s", LoadText(IDS_NONE));
    else if (slot.xResolution == slot.yResolution)
        snprintf(text, sizeof text, "%d %s", slot.xResolution, dpi);
    else
        snprintf(text, sizeof text, "%d x %d %s", slot.xResolution, slot.yResolution, dpi);
    SetItemText(dialog, IDC_STAT_IMAGERES, text);
}

// The palette's own count wins. Without a palette the count follows from the depth: 8 bits on 3
// planes give 1 << 24, or 16777216 colours.
void ShowColours(HWND dialog, const ImageSlot& slot)
{
    long count = slot.palette ? PaletteCount(slot.palette) : 1L << (slot.bitsPerPixel * slot.planes);
    // A slot with zero bits or planes gives 1 << 0, which is 1; it is shown as 0 colours.
    if (count == 1)
        count = 0;
    char text[40];
    // Two colours are shown as black and white without a look at the palette's kind. The choice
    // between grays and colours is made only for other counts, and an image without a palette
    // counts as coloured.
    if (count == 2) {
        snprintf(text, sizeof text, "%s", LoadText(IDS_BW));
    } else {
        BOOL grey = slot.palette && PaletteKind(slot.palette) == PALETTE_GREY;
        snprintf(text, sizeof text, "%ld %s", count, LoadText(grey ? IDS_GRAYS : IDS_COLORS));
    }
    SetItemText(dialog, IDC_STAT_IMAGECOLOURS, text);
}

// If no device context can be had, the three screen fields keep what the dialog template gave
// them.
void ShowScreen(HWND dialog)
{
    HDC dc = GetDC(dialog);
    if (!dc)
        return;
    SetDlgItemInt(dialog, IDC_STAT_SCREENWIDTH, (UINT)GetDeviceCaps(dc, HORZRES), FALSE);
    SetDlgItemInt(dialog, IDC_STAT_SCREENHEIGHT, (UINT)GetDeviceCaps(dc, VERTRES), FALSE);
    char text[40];
    snprintf(text, sizeof text, "%d %s", GetDeviceCaps(dc, NUMCOLORS), LoadText(IDS_COLORS));
    SetItemText(dialog, IDC_STAT_SCREENCOLOURS, text);
    ReleaseDC(dialog, dc);
}

// The two resolution fields show the program's default image resolutions; the printer is not asked
// for them here.
void ShowPrinter(HWND dialog)
{
    char name[kPrinterNameSize];
    CopyPrinterName(name, sizeof name);
    SetItemText(dialog, IDC_STAT_PRINTERNAME, name);
    SetDlgItemInt(dialog, IDC_STAT_PRINTERRESX, (UINT)DefaultImageXResolution, FALSE);
    SetDlgItemInt(dialog, IDC_STAT_PRINTERRESY, (UINT)DefaultImageYResolution, FALSE);
}

// The byte counts are divided by 1024 before they reach SetKilobytes, which takes kilobytes. The
// installed RAM goes straight into its own kilobyte format, so it never turns into megabytes.
void ShowMemoryAndDisk(HWND dialog)
{
    char text[40];
    FormatText(text, sizeof text, IDS_KB_UNSIGNED, (unsigned)BiosMemorySize());
    SetItemText(dialog, IDC_STAT_RAMINSTALLED, text);
    SetKilobytes(dialog, IDC_STAT_RAMREMAINING, GlobalCompact((DWORD)-1) / 1024);
    SetKilobytes(dialog, IDC_STAT_VMINSTALLED, VIRTTOTALSIZE() / 1024);
    SetKilobytes(dialog, IDC_STAT_VMREMAINING, VmCompact(0) / 1024);
    DOSDISKFREE disk;
    if (!DosGetDiskFree(0, &disk)) {
        SetItemText(dialog, IDC_STAT_DISKINSTALLED, LoadText(IDS_NONE));
        SetItemText(dialog, IDC_STAT_DISKREMAINING, LoadText(IDS_NONE));
        return;
    }
    // The 64-bit product keeps large disks from overflowing, and multiplying before dividing keeps
    // clusters below 1 KB from counting as 0. For example, 65535 clusters of 64 sectors of 512
    // bytes are 2097120 KB, shown as 2047 MB.
    unsigned long long cluster = (unsigned long long)disk.wSectorsPerCluster * disk.wBytesPerSector;
    SetKilobytes(dialog, IDC_STAT_DISKINSTALLED, (DWORD)(disk.wTotalClusters * cluster / 1024));
    SetKilobytes(dialog, IDC_STAT_DISKREMAINING, (DWORD)(disk.wAvailableClusters * cluster / 1024));
}

void ShowImageStatistics(HWND dialog, const ImageSlot& slot)
{
    SetItemText(dialog, IDC_STAT_IMAGENAME, slot.fileName);
    ShowResolution(dialog, slot);
    SetDlgItemInt(dialog, IDC_STAT_IMAGEWIDTH, (UINT)slot.width, FALSE);
    SetDlgItemInt(dialog, IDC_STAT_IMAGEHEIGHT, (UINT)slot.height, FALSE);
    ShowColours(dialog, slot);
    ShowScreen(dialog);
    ShowPrinter(dialog);
}

} // namespace

void FormatKilobytes(LPSTR out, int size, DWORD kilobytes)
{
    if (kilobytes >= kMegabyteThreshold)
        FormatText(out, size, IDS_MB, (long)(kilobytes / 1024));
    else
        FormatText(out, size, IDS_KB, (long)kilobytes);
}

// The fields are filled once, at WM_INITDIALOG, so they do not follow changes while the dialog is
// open. Returning TRUE there leaves the choice of the first focus to the system.
BOOL STATUSDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        SetItemText(dialog, IDC_STAT_PROGRAM, LoadText(IDS_PROGRAM_NAME));
        ShowImageStatistics(dialog, CurrentSlot());
        ShowMemoryAndDisk(dialog);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            EndDialog(dialog, 1);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

BOOL FILESTATUSDLG(HWND, UINT, WPARAM, LPARAM) { return TRUE; }

void StatisticsCommand() { RunDialog(DLG_STATUS, Startup.mainWindow, STATUSDLG, "INFODLG"); }
