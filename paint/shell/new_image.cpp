// The New command: NEWDLG asks for the size and kind of a picture with a
// live estimate of the memory it needs, and CreateNewImage makes it in the
// current image slot, filled with the background colour.
#include "globals.h"
#include "imagestore.h"
#include "new_image.h"
#include "qvwand_ids.h"
#include "settings.h"
#include "shell_procs.h"
#include "views.h"

#include <algorithm>

namespace {

// Takes the New command from dialog to finished picture. NEWDLG keeps the size being edited in
// WorkWidth and WorkHeight, refreshes the memory estimate from them, and on OK stores the checked
// answer in Request and ends with a nonzero code. NewCommand then takes a free image slot, opens a
// view and has CreateNewImage allocate and fill the picture. The working sizes and Request are
// shared by the whole file, so they serve one dialog at a time.
const int kLargestSide = 20000;
const int kShrinkSteps = 20;

struct NewImageRequest {
    int width;
    int height;
    int colours;
};

// Written only by OnOk, in whole pixels with 2 or 256 colours, so it holds a fresh answer only
// after NEWDLG ended with a nonzero result.
NewImageRequest Request;
LONG WorkWidth;   // fixed point, pixels
LONG WorkHeight;

// The shift is done unsigned; 640 pixels become 640 in the high word with zero thousandths below.
LONG WholeFixed(int pixels) { return (LONG)((DWORD)pixels << 16); }

// Grey and colour both count as 256 here; the dialog's result code tells them apart.
int ChosenColours(HWND dialog) { return IsDlgButtonChecked(dialog, IDC_NEW_BLACKWHITE) ? 2 : 256; }

void ShowEstimate(HWND dialog, int colours)
{
    DWORD estimate = NewImageEstimate(RoundFixed(WorkWidth), RoundFixed(WorkHeight), colours);
    SetDlgItemInt(dialog, IDC_NEW_REQUIRED, (UINT)(estimate / 1024), FALSE);
}

// The bytes the current image would give back when it is replaced.
DWORD AvailableBytes(const ImageSlot& slot)
{
    DWORD available = VmCompact(0);
    if (!slot.pixels)
        return available;
    // The product is formed in 64 bits because it can pass a signed 32-bit number before the
    // division: 20000 x 20000 x 8 is 3,200,000,000 bits, though only 400,000,000 bytes.
    DWORD raw = (DWORD)((unsigned long long)slot.width * slot.height * slot.bitsPerPixel / 8);
    // Banded pixels count on top of the free memory; other pixels count only where they exceed it.
    // With 1000 bytes free and 400 in the picture that gives 1400 or 1000.
    if (IsBandedBitmap(slot.pixels))
        return available + raw;
    return std::max(available, raw);
}

int DefaultKindButton(const ImageSlot& slot)
{
    if (slot.colours == 2)
        return IDC_NEW_BLACKWHITE;
    // A slot without a palette falls through to grey, just as a grey palette does.
    if (slot.palette && PaletteKind(slot.palette) != PALETTE_GREY)
        return IDC_NEW_COLOUR;
    return IDC_NEW_GREY;
}

// Without an image the proposal is the paint area's size, made smaller in
// twentieths until it fits in memory; it never goes below one pixel.
void ShrinkToMemory(const ChildPlacement& place, int colours, DWORD available)
{
    // Steps are a twentieth of the paint area, so 640 x 480 shrinks by 32 x 24, first to 608 x
    // 456. A side under 20 pixels has step 0 and keeps its length.
    int stepX = place.width / kShrinkSteps;
    int stepY = place.height / kShrinkSteps;
    int width = RoundFixed(WorkWidth);
    int height = RoundFixed(WorkHeight);
    // With both steps 0 the size could not change and the loop would not end, hence the second
    // test.
    while (NewImageEstimate(width, height, colours) > available && (stepX || stepY)) {
        // Tested before subtracting, so the last valid size stays: 640 x 480 stops at 32 x 24
        // after 19 steps, even if that still does not fit.
        if (width - stepX < 1 || height - stepY < 1)
            break;
        width -= stepX;
        height -= stepY;
    }
    WorkWidth = WholeFixed(width);
    WorkHeight = WholeFixed(height);
}

void WriteSizeFields(HWND dialog)
{
    WriteMeasureField(dialog, IDC_NEW_WIDTH, WorkWidth, DefaultImageXResolution, FALSE);
    WriteMeasureField(dialog, IDC_NEW_HEIGHT, WorkHeight, DefaultImageYResolution, FALSE);
}

void InitNewDialog(HWND dialog)
{
    ShowUnitName(dialog);
    const ImageSlot& slot = CurrentSlot();
    ChildPlacement place = ChildPlace(kChildPaintArea);
    WorkWidth = WholeFixed(slot.width ? slot.width : place.width);
    WorkHeight = WholeFixed(slot.height ? slot.height : place.height);
    int button = DefaultKindButton(slot);
    CheckRadioButton(dialog, IDC_NEW_BLACKWHITE, IDC_NEW_COLOUR, button);
    int colours = button == IDC_NEW_BLACKWHITE ? 2 : 256;
    DWORD available = AvailableBytes(slot);
    // Has to run before the estimate and the size fields are written, since both show the working
    // sizes it may reduce.
    if (!slot.pixels)
        ShrinkToMemory(place, colours, available);
    SetDlgItemInt(dialog, IDC_NEW_AVAILABLE, (UINT)(available / 1024), FALSE);
    ShowEstimate(dialog, colours);
    WriteSizeFields(dialog);
}

// A size field into its working value. Unchanged fields keep theirs.
BOOL ReadSizeField(HWND dialog, int control, BOOL report)
{
    BOOL width = control == IDC_NEW_WIDTH;
    LONG* working = width ? &WorkWidth : &WorkHeight;
    LONG resolution = width ? DefaultImageXResolution : DefaultImageYResolution;
    // The text of an unedited field may be rounded for display, so reading it back could shift the
    // exact working value.
    if (!SendDlgItemMessage(dialog, control, EM_GETMODIFY, 0, 0))
        return TRUE;
    LONG value = 0;
    // The typed value is in the current unit and is stored as pixels: 2 inches at 300 dots per
    // inch become 600.
    if (CheckNumericText(dialog, control, TRUE, 0, FALSE) && ReadUnitField(dialog, control, FALSE, &value)) {
        *working = ConvertUnits(value, CurrentUnit, UNIT_PIXELS, resolution, FALSE);
        return TRUE;
    }
    // With report set, the old working value survives the warning. Without it the side becomes 0,
    // which makes the estimate 0 as well.
    if (report)
        WarningBox(LoadText(width ? IDS_WIDTH_RANGE : IDS_HEIGHT_RANGE));
    else
        *working = 0;
    return FALSE;
}

void OnFieldChange(HWND dialog, int control)
{
    CheckNumericText(dialog, control, TRUE, control == IDC_NEW_WIDTH ? IDS_WIDTH_RANGE : IDS_HEIGHT_RANGE, FALSE);
    // Runs without a report because half-typed text is normal here; the estimate just drops to 0
    // until the field reads as a number again.
    ReadSizeField(dialog, control, FALSE);
    ShowEstimate(dialog, ChosenColours(dialog));
}

void OnKindChange(HWND dialog)
{
    ReadSizeField(dialog, IDC_NEW_WIDTH, FALSE);
    ReadSizeField(dialog, IDC_NEW_HEIGHT, FALSE);
    ShowEstimate(dialog, ChosenColours(dialog));
}

void OnSetUnits(HWND dialog)
{
    // Both fields must be read before UNITDLG changes CurrentUnit; afterwards a 2 typed as inches
    // would be taken in the new unit.
    BOOL widthOk = ReadSizeField(dialog, IDC_NEW_WIDTH, TRUE);
    if (!widthOk || !ReadSizeField(dialog, IDC_NEW_HEIGHT, TRUE))
        return;
    if (RunDialog(DLG_UNITS, dialog, UNITDLG, nullptr)) {
        ShowUnitName(dialog);
        WriteSizeFields(dialog);
    }
}

void OnOk(HWND dialog)
{
    if (!CheckNumericText(dialog, IDC_NEW_WIDTH, TRUE, IDS_WIDTH_RANGE, FALSE) ||
        !CheckNumericText(dialog, IDC_NEW_HEIGHT, TRUE, IDS_HEIGHT_RANGE, FALSE))
        return;
    if (!ReadSizeField(dialog, IDC_NEW_WIDTH, TRUE) || !ReadSizeField(dialog, IDC_NEW_HEIGHT, TRUE))
        return;
    // The limits apply to the rounded size, so 0.5 pixels pass as 1. They also cover unedited
    // fields, which ReadSizeField accepts without looking at them.
    int width = RoundFixed(WorkWidth);
    int height = RoundFixed(WorkHeight);
    if (width < 1 || width > kLargestSide) {
        WarningBox(LoadText(IDS_WIDTH_RANGE));
        return;
    }
    if (height < 1 || height > kLargestSide) {
        WarningBox(LoadText(IDS_HEIGHT_RANGE));
        return;
    }
    Request = NewImageRequest{width, height, ChosenColours(dialog)};
    // The result carries the kind: 1 for colour, IDC_NEW_GREY for grey and also for black and
    // white, where FillPalette ignores the grey flag. 0 is left to Cancel.
    EndDialog(dialog, IsDlgButtonChecked(dialog, IDC_NEW_COLOUR) ? 1 : IDC_NEW_GREY);
}

void FillPalette(HANDLE palette, int count, BOOL grey)
{
    if (count == 2) {
        SetPaletteEntry(palette, 0, RGB(0, 0, 0));
        SetPaletteEntry(palette, 1, RGB(255, 255, 255));
        return;
    }
    for (int i = 0; i < count; ++i)
        SetPaletteEntry(palette, i, NewPaletteColour(i, grey));
}

void SendToPatternBox(UINT message, WPARAM wParam)
{
    if (Startup.paletteWindow)
        SendMessage(Startup.paletteWindow, message, wParam, 0);
}

void FillWithBackground(ImageSlot& slot)
{
    HDC dc = FormatMemoryDC(slot.bitsPerPixel, 1);
    if (!dc)
        return;
    // PATCOPY paints with the brush selected here, so the new picture starts white. A stock brush
    // needs no deleting, but the old one goes back before the DC is deleted.
    HGDIOBJ old = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    BandPatBlt(slot.pixels, dc, 0, 0, slot.width, slot.height, PATCOPY);
    SelectObject(dc, old);
    DeleteDC(dc);
}

// Works on the current slot and view, which the caller must have chosen. FALSE means that the user
// declined or the allocation failed, and NewCommand then closes the view.
BOOL CreateNewImage(int width, int height, int count, BOOL grey)
{
    HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
    ViewRecord& view = CurrentViewRecord();
    if (view.window) {
        SendMessage(view.window, WM_TOOLDEACTIVATE, (WPARAM)CurrentTool, 0);
        SendMessage(view.window, WM_TOOLACTIVATE, (WPARAM)CurrentTool, 0);
    }
    ImageSlot& slot = CurrentSlot();
    // Asked before FreeImage, while No can still keep the old picture. Only a named image with
    // unsaved changes brings up the question.
    if (slot.fileName[0] && (slot.flags & IMAGE_MODIFIED)) {
        char text[kTextBufferSize + kPathSize];
        FormatText(text, sizeof text, IDS_NEW_WITHOUT_SAVING, slot.fileName);
        if (QueryYesNo(text) == IDNO) {
            SetCursor(previous);
            return FALSE;
        }
    }
    FreeImage(CurrentImage);
    slot.formatCode = FORMAT_PCX;
    // Whatever is not 2 is raised to 256, so pixels are 1 or 8 bits deep and the palette gets 2 or
    // 256 entries.
    int bits = count == 2 ? 1 : 8;
    if (count != 2)
        count = 256;
    // The answer is 0 on success, otherwise the string id of the message to show.
    int failure = AllocateImage(CurrentImage, width, height, bits, 1);
    if (failure) {
        WarningBox(LoadText(failure));
        if (view.window)
            InvalidateRect(view.window, nullptr, FALSE);
        SetCursor(previous);
        return FALSE;
    }
    HANDLE palette = NewPalette(count);
    if (palette) {
        FillPalette(palette, count, grey);
        slot.palette = palette;
    }
    slot.xResolution = DefaultImageXResolution;
    slot.yResolution = DefaultImageYResolution;
    SendToPatternBox(PATBOX_FREEBRUSHES, 0);
    SendToPatternBox(PATBOX_PALETTECHANGED, 0);
    SendToPatternBox(PATBOX_REBUILD, 1);
    FillWithBackground(slot);
    view.originX = view.originY = 0;
    if (view.window) {
        SetViewScrollRanges(view);
        InvalidateRect(view.window, nullptr, FALSE);
    }
    SetCursor(previous);
    // Cleared last, so that the fresh picture does not count as having unsaved changes.
    slot.flags &= ~IMAGE_MODIFIED;
    if (view.window) {
        SetUndoAvailable(FALSE);
        RefreshInfoLine();
    }
    return TRUE;
}

} // namespace

int ColourBits(int colourCount)
{
    static const struct {
        int upTo;
        int bits;
    } kSteps[] = {{2, 1}, {4, 2}, {8, 3}, {16, 4}, {256, 8}};
    // The first limit not below the count wins, so the table must stay in ascending order: 5
    // colours pass 2 and 4, stop at 8 and give 3 bits.
    for (const auto& step : kSteps) {
        if (colourCount <= step.upTo)
            return step.bits;
    }
    ErrorBox(LoadText(IDS_UNKNOWN_COLOURS));
    return 0;
}

DWORD NewImageEstimate(int width, int height, int colourCount)
{
    if (width < 1 || height < 1)
        return 0;
    int bits = ColourBits(colourCount);
    // ColourBits has already shown its error box when the depth is 0; the estimate is then 0 too.
    return bits ? BandBitmapSize(width, height, 1, bits) : 0;
}

COLORREF NewPaletteColour(int index, BOOL grey)
{
    if (grey) {
        // Index 0 gives black and the last index, MAX_PALETTE_ENTRIES - 1, gives exactly 255;
        // values between are cut to whole levels.
        int g = (int)((long)index * 255 / (MAX_PALETTE_ENTRIES - 1));
        return RGB(g, g, g);
    }
    return DefaultColour(index);
}

BOOL NEWDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        InitNewDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDC_NEW_WIDTH:
        case IDC_NEW_HEIGHT:
            // The control id comes in wParam and the notification code in the high word of lParam.
            // Other notifications from the size fields are taken as handled without action.
            if (HIWORD(lParam) == EN_CHANGE)
                OnFieldChange(dialog, wParam);
            return TRUE;
        case IDC_NEW_BLACKWHITE:
        case IDC_NEW_GREY:
        case IDC_NEW_COLOUR:
            OnKindChange(dialog);
            return TRUE;
        case IDC_SETUNITS:
            OnSetUnits(dialog);
            return TRUE;
        case IDOK:
            OnOk(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

void NewCommand()
{
    if (!AnyViewFree(TRUE))
        return;
    CommitEdits();
    int result = RunDialog(DLG_NEW, Startup.mainWindow, NEWDLG, "NEWDLG");
    if (result) {
        // Looked up only after OK, so Cancel leaves CurrentImage alone.
        int slot = FirstImageSlotFree();
        if (slot < 0)
            return;
        // Must be set before CreateNewImage, which allocates into whatever slot is current.
        CurrentImage = slot;
        if (!NewView(FALSE))
            return;
        if (CreateNewImage(Request.width, Request.height, Request.colours, result == IDC_NEW_GREY)) {
            ShowImageInView(CurrentViewRecord());
            RebuildDrawingBuffer(CurrentViewRecord());
        } else {
            CloseView(CurrentView);
        }
    }
    RefreshMenus();
    for (int view = 0; view < kViewCount; ++view)
        UpdateWindowMenuItem(view);
}
