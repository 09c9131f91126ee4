// Turning a file name into an image: the reader's choice, the file checks,
// the load target and the post-load conversion.
#include "picture_files.h"

#include "globals.h"
#include "halftone.h"
#include "imagestore.h"
#include "load_questions.h"
#include "picture_palette.h"

#include <cctype>
#include <cstdio>
#include <cstring>

PictureLoadOptions LoadOptions = {TRUE, TRUE};

namespace {

const char kClipboardName[] = "CLIPBRD.TMP";

const char* NamePart(const char* path)
{
    const char* part = path;
    for (const char* p = path; *p; p++) {
        if (*p == '\\' || *p == '/' || *p == ':')
            part = p + 1;
    }
    return part;
}

bool EndsWith(const char* name, const char* ending)
{
    const size_t n = std::strlen(name);
    const size_t e = std::strlen(ending);
    if (n < e)
        return false;
    for (size_t i = 0; i < e; i++) {
        if (std::toupper((unsigned char)name[n - e + i]) != ending[i])
            return false;
    }
    return true;
}

bool IsClipboardName(const char* name)
{
    const char* part = NamePart(name);
    return std::strlen(part) == sizeof kClipboardName - 1 && EndsWith(part, kClipboardName);
}

// Frees what the image holds; a slot is freed as a slot, a scratch record
// by its parts.
void ReleaseImage(ImageSlot* image)
{
    const ptrdiff_t index = image - ImageSlots;
    if (index >= 0 && index < MAX_IMAGE_SLOTS) {
        FreeImage((int)index);
        return;
    }
    FreeBandBitmapIfAny(image->pixels);
    image->pixels = 0;
    GiveImagePalette(image, 0);
}

}  // namespace

PictureReader ChooseReader(LPCSTR name, WORD* formatCode)
{
    static const struct {
        const char* ending;
        PictureReader reader;
    } kByEnding[] = {{"PCX", READER_PCX}, {"TIF", READER_TIFF}, {"RAW", READER_RAW}, {"QDV", READER_QDV}};
    if (!name || !formatCode)
        return READER_NONE;
    for (const auto& entry : kByEnding) {
        if (!EndsWith(name, entry.ending))
            continue;
        if (entry.reader == READER_PCX)
            *formatCode = FORMAT_PCX;
        if (entry.reader == READER_TIFF && *formatCode != FORMAT_TIFF_UNCOMPRESSED)
            *formatCode = FORMAT_TIFF_COMPRESSED;
        return entry.reader;
    }
    if (IsClipboardName(name))
        return READER_CLIPBOARD;
    if (*formatCode == FORMAT_PCX)
        return READER_PCX;
    if (*formatCode == FORMAT_TIFF_COMPRESSED || *formatCode == FORMAT_TIFF_UNCOMPRESSED)
        return READER_TIFF;
    return READER_NONE;
}

BOOL CheckFileForUse(LPCSTR name, BOOL forSaving, BOOL askOverwrite)
{
    if (!name || !*name)
        return FALSE;
    OFSTRUCT ofs = {};
    const bool exists = OpenFile(name, &ofs, OF_EXIST) != HFILE_ERROR;
    char text[kTextBufferSize + kPathSize];
    if (!forSaving) {
        if (!exists) {
            FormatText(text, sizeof text, IDS_FILE_NOT_FOUND, name);
            WarningBox(text);
        }
        return exists;
    }
    if (!exists || !askOverwrite)
        return TRUE;
    FormatText(text, sizeof text, IDS_OVERWRITE, name);
    return QueryYesNo(text) == IDYES;
}

BOOL PrepareLoadTarget(ImageSlot* image, int width, int height, int filePlanes, int fileBits)
{
    if (!image || width < 1 || height < 1)
        return FALSE;
    const bool blackWhite = filePlanes == 1 && fileBits == 1;
    if (image->flags & IMAGE_OWN_FORMAT) {
        if (blackWhite && !AskLoadBlackWhite())
            return FALSE;
        if (!blackWhite && filePlanes * fileBits != 8 && !AskLoadColourCount())
            return FALSE;
    }
    HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
    const BYTE flags = image->flags;
    char name[IMAGE_NAME_SIZE];
    std::memcpy(name, image->fileName, sizeof name);
    ReleaseImage(image);
    const bool keep = blackWhite && (LoadOptions.keepBlackWhite || !(flags & IMAGE_OWN_FORMAT));
    const ptrdiff_t index = image - ImageSlots;
    int failure = 0;
    if (index >= 0 && index < MAX_IMAGE_SLOTS) {
        failure = AllocateImage((int)index, width, height, keep ? 1 : 8, 1);
    } else {
        ImageSlot scratch = {};
        HANDLE pixels = CreateBandBitmap(width, height, 1, keep ? 1 : 8);
        if (pixels) {
            MakeScratchSlot(&scratch, pixels);
            // The reader gives the record its own palette; the current image's must not be freed then.
            scratch.palette = 0;
        } else
            failure = IDS_NO_MEMORY_FOR_IMAGE;
        *image = scratch;
    }
    std::memcpy(image->fileName, name, sizeof name);
    image->flags = (BYTE)((image->flags & ~(IMAGE_OWN_FORMAT | IMAGE_MODIFIED)) | (flags & IMAGE_OWN_FORMAT));
    SetCursor(previous);
    if (failure) {
        WarningBox(LoadText(failure));
        return FALSE;
    }
    return TRUE;
}

namespace {

// A palette of 256 entries: the picture's own, then the default colours (or
// the grey levels, for an all-grey palette), so every index stays valid.
BOOL WidenPalette(ImageSlot* image)
{
    const int count = image->palette ? PaletteCount(image->palette) : 0;
    if (count >= MAX_PALETTE_ENTRIES)
        return TRUE;
    const bool grey = count > 2 && PaletteKind(image->palette) == PALETTE_GREY;
    HANDLE wide = NewPalette(MAX_PALETTE_ENTRIES);
    if (!wide)
        return FALSE;
    for (int i = 0; i < MAX_PALETTE_ENTRIES; i++) {
        const COLORREF colour = i < count ? GetPaletteEntry(image->palette, i)
                                : grey    ? RGB(i, i, i)
                                          : DefaultColour(i);
        SetPaletteEntry(wide, i, colour);
    }
    GiveImagePalette(image, wide);
    return TRUE;
}

// A picture of more colours pasted into a black-and-white image.
bool PastedIntoBlackWhite(const ImageSlot* image)
{
    const ImageSlot& current = CurrentSlot();
    return !(image->flags & IMAGE_OWN_FORMAT) && &current != image && current.pixels && current.colours == 2;
}

// Replaces the pixels by their halftone in black and white, with the Screen
// settings at neutral brightness.
BOOL HalftoneToBlackWhite(ImageSlot* image)
{
    HANDLE mono = CreateBandBitmap(image->width, image->height, 1, 1);
    HANDLE palette = mono ? BlackWhitePalette() : 0;
    HalftoneSettings settings = Settings.halftone[HALFTONE_SCREEN];
    settings.brightness = 128;
    ImageRows rows = {};
    BOOL ok = palette && HalftoneToMono(HalftoneToImage(mono, 0, 0), image->width, image->height,
                                        ImageRegionRows(&rows, image->pixels, 0, 0), settings, image->palette);
    FreeImageRows(&rows);
    BITMAP header;
    ok = ok && ReadBandBitmapHeader(mono, BAND_HEADER_BYTES, &header);
    if (!ok) {
        FreeBandBitmapIfAny(mono);
        if (palette)
            VmFree(palette);
        return FALSE;
    }
    FreeBandBitmapIfAny(image->pixels);
    image->pixels = mono;
    image->bitsPerPixel = 1;
    image->planes = 1;
    image->rowBytes = header.bmWidthBytes;
    image->colours = 2;
    GiveImagePalette(image, palette);
    return TRUE;
}

}  // namespace

BOOL FinishLoadedImage(ImageSlot* image)
{
    if (!image || !image->pixels)
        return FALSE;
    if (image->bitsPerPixel == 1)
        return TRUE;
    if (PastedIntoBlackWhite(image)) {
        if (HalftoneToBlackWhite(image))
            return TRUE;
        MemoryErrorBox();
        return FALSE;
    }
    if (!WidenPalette(image)) {
        MemoryErrorBox();
        return FALSE;
    }
    image->colours = MAX_PALETTE_ENTRIES;
    return TRUE;
}

namespace {

BOOL RunReader(HWND owner, PictureReader reader, ImageSlot* image, PictureFile* file, WORD* formatCode)
{
    switch (reader) {
    case READER_PCX:
        return ReadPcxImage(owner, image, file);
    case READER_TIFF:
        return ReadTiffImage(owner, image, file, formatCode);
    case READER_QDV:
        return ReadQdvImage(owner, image, file);
    default:
        // No raw reader exists and the clipboard is read elsewhere.
        return FALSE;
    }
}

bool LoadOverModifiedRefused(const ImageSlot* image)
{
    if (!image->pixels || !image->fileName[0] || !(image->flags & IMAGE_MODIFIED))
        return false;
    char text[kTextBufferSize + kPathSize];
    FormatText(text, sizeof text, IDS_LOAD_WITHOUT_SAVING, image->fileName);
    return QueryYesNo(text) == IDNO;
}

}  // namespace

BOOL LoadImageFile(HWND owner, ImageSlot* image, LPCSTR name, WORD* formatCode)
{
    if (!image || !name || !formatCode)
        return FALSE;
    if (LoadOverModifiedRefused(image))
        return FALSE;
    const PictureReader reader = ChooseReader(name, formatCode);
    if (reader == READER_CLIPBOARD || reader == READER_RAW || reader == READER_NONE)
        return FALSE;
    if (!CheckFileForUse(name, FALSE, FALSE))
        return FALSE;
    OFSTRUCT ofs = {};
    PictureFile file = {OpenFile(name, &ofs, OF_READ), &ofs, name};
    if (file.file == HFILE_ERROR) {
        char text[kTextBufferSize + kPathSize];
        FormatText(text, sizeof text, IDS_FILE_NOT_FOUND, name);
        WarningBox(text);
        return FALSE;
    }
    char operation[kTextBufferSize];
    std::snprintf(operation, sizeof operation, "%s", LoadText(IDS_LOADING));
    OpenProgress(operation, name);
    BOOL ok = RunReader(owner, reader, image, &file, formatCode);
    CloseProgress();
    HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
    if (ok)
        ok = FinishLoadedImage(image);
    if (file.file != HFILE_ERROR)
        _lclose(file.file);
    if (!ok) {
        SetInfoLineText(nullptr);
        ReleaseImage(image);
    }
    SetCursor(previous);
    return ok;
}
