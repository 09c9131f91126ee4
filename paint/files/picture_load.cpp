// Turning a file name into an image: the reader's choice, the file checks
// and the load target (picture_convert.cpp holds the conversion after it).
#include "picture_files.h"

#include "globals.h"
#include "imagestore.h"
#include "load_questions.h"
#include "picture_palette.h"

#include <cctype>
#include <cstdio>
#include <cstring>

// With keepBlackWhite set, a 1-bit picture opened as its own stays at 1 bit, because
// FinishBlackWhite then returns without converting it.
PictureLoadOptions LoadOptions = {TRUE, TRUE};

namespace {

// The result points into path, just after the last separator. The colon counts as one, so
// "C:PIC.PCX" gives "PIC.PCX"; a path that ends in a separator gives an empty string.
const char* NamePart(const char* path)
{
    const char* part = path;
    for (const char* p = path; *p; p++) {
        if (*p == '\\' || *p == '/' || *p == ':')
            part = p + 1;
    }
    return part;
}

// The ending must be passed in capitals, since only the name's characters are converted. The cast
// keeps characters above 127 from reaching toupper as negative values.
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


bool UsedBySlot(HANDLE palette)
{
    for (const ImageSlot& slot : ImageSlots) {
        // Without the test for null, an image without a palette would match a slot that has none
        // either.
        if (palette && slot.palette == palette)
            return true;
    }
    return false;
}

// Frees what the image holds; a slot is freed as a slot, a scratch record
// by its parts. A scratch record made around a band bitmap shares the
// current image's palette, which stays with that image.
void ReleaseImage(ImageSlot* image)
{
    const ptrdiff_t index = image - ImageSlots;
    if (index >= 0 && index < MAX_IMAGE_SLOTS) {
        FreeImage((int)index);
        return;
    }
    FreeBandBitmapIfAny(image->pixels);
    image->pixels = 0;
    if (UsedBySlot(image->palette))
        image->palette = 0;
    GiveImagePalette(image, 0);
}

}  // namespace

BOOL IsClipboardFileName(LPCSTR name)
{
    const char* part = NamePart(name);
    // The equal length turns EndsWith into a comparison of the whole name part, ignoring case.
    // sizeof counts the closing zero, hence 12 - 1 = 11 characters.
    return std::strlen(part) == sizeof kClipboardFileName - 1 && EndsWith(part, kClipboardFileName);
}

// The name's ending outranks the code passed in, which decides only when the ending is unknown and
// the name is not the clipboard's. PIC.TIF with FORMAT_PCX goes to the TIFF reader and the code
// becomes FORMAT_TIFF_COMPRESSED; only FORMAT_TIFF_UNCOMPRESSED is kept for it. RAW and QDV leave
// the code as it was.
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
    if (IsClipboardFileName(name))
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
    // OF_EXIST only tests for the file and leaves no handle open, so there is nothing to close
    // here.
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

BOOL CreateLoadTarget(ImageSlot* image, int width, int height, int bitsPerPixel)
{
    if (!image || width < 1 || height < 1)
        return FALSE;
    HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
    // Flags and name are taken out before the release, because a scratch record is overwritten as
    // a whole further down.
    const BYTE flags = image->flags;
    char name[IMAGE_NAME_SIZE];
    std::memcpy(name, image->fileName, sizeof name);
    ReleaseImage(image);
    const ptrdiff_t index = image - ImageSlots;
    int failure = 0;
    if (index >= 0 && index < MAX_IMAGE_SLOTS) {
        failure = AllocateImage((int)index, width, height, bitsPerPixel, 1);
    } else {
        // The record starts as all zeros, so when no bitmap can be made the image ends up without
        // stale handles.
        ImageSlot scratch = {};
        HANDLE pixels = CreateBandBitmap(width, height, 1, bitsPerPixel);
        if (pixels) {
            MakeScratchSlot(&scratch, pixels);
            // The reader gives the record its own palette; the current image's must not be freed then.
            scratch.palette = 0;
        } else
            failure = IDS_NO_MEMORY_FOR_IMAGE;
        *image = scratch;
    }
    std::memcpy(image->fileName, name, sizeof name);
    // Both bits are cleared and only the old own-format bit is put back: the record comes out
    // unmodified, while FinishLoadedImage can still tell how the picture was opened.
    image->flags = (BYTE)((image->flags & ~(IMAGE_OWN_FORMAT | IMAGE_MODIFIED)) | (flags & IMAGE_OWN_FORMAT));
    SetCursor(previous);
    if (failure) {
        WarningBox(LoadText(failure));
        return FALSE;
    }
    return TRUE;
}

BOOL PrepareLoadTarget(ImageSlot* image, int width, int height, int filePlanes, int fileBits)
{
    if (!image || width < 1 || height < 1)
        return FALSE;
    const bool blackWhite = filePlanes == 1 && fileBits == 1;
    const bool own = (image->flags & IMAGE_OWN_FORMAT) != 0;
    if (own) {
        if (blackWhite && !AskLoadBlackWhite())
            return FALSE;
        // A file of exactly 8 bits a pixel needs no question: one plane of 8 bits passes straight
        // on, while 4 planes of 1 bit make 4 and are asked about.
        if (!blackWhite && filePlanes * fileBits != 8 && !AskLoadColourCount())
            return FALSE;
    }
    // A black-and-white file is read as 1 bit: FinishLoadedImage makes it a
    // colour picture when so answered, or fits it to the image it goes into.
    return CreateLoadTarget(image, width, height, blackWhite ? 1 : 8);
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
    // No file was opened for the clipboard, so its reader is not given one.
    case READER_CLIPBOARD:
        return ReadClipboardImage(owner, image);
    default:
        // No raw reader exists.
        return FALSE;
    }
}

// The file must exist and open (1700 otherwise).
bool OpenForReading(PictureFile* file)
{
    if (!CheckFileForUse(file->name, FALSE, FALSE))
        return false;
    file->file = OpenFile(file->name, file->reopen, OF_READ);
    if (file->file != HFILE_ERROR)
        return true;
    // A file can exist and still not open, for instance when another program has locked it.
    // CheckFileForUse showed nothing in that case, so the message comes from here.
    char text[kTextBufferSize + kPathSize];
    FormatText(text, sizeof text, IDS_FILE_NOT_FOUND, file->name);
    WarningBox(text);
    return false;
}

bool LoadOverModifiedRefused(const ImageSlot* image)
{
    // The question is asked only when pixels, a name and the modified bit are all present; without
    // one of them the load goes on unasked.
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
    // This comes before anything is opened or freed, so answering No leaves the picture as it was.
    if (LoadOverModifiedRefused(image))
        return FALSE;
    const PictureReader reader = ChooseReader(name, formatCode);
    if (reader == READER_RAW || reader == READER_NONE)
        return FALSE;
    OFSTRUCT ofs = {};
    // The handle starts as HFILE_ERROR and stays so for the clipboard, which makes the close
    // further down skip it.
    PictureFile file = {HFILE_ERROR, &ofs, name};
    if (reader != READER_CLIPBOARD && !OpenForReading(&file))
        return FALSE;
    char operation[kTextBufferSize];
    std::snprintf(operation, sizeof operation, "%s", LoadText(IDS_LOADING));
    OpenProgress(operation, name);
    BOOL ok = RunReader(owner, reader, image, &file, formatCode);
    CloseProgress();
    HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
    if (ok)
        ok = FinishLoadedImage(image);
    // A reader may have reopened the file while yielding and stored a new handle in the record, as
    // ReadPcxImage does through Conclude. The handle to close is therefore the one in file, and
    // only after the reader has returned.
    if (file.file != HFILE_ERROR)
        _lclose(file.file);
    // A failed conversion ends here just like a failed read, so a partly filled or unconverted
    // picture does not remain in the image.
    if (!ok) {
        SetInfoLineText(nullptr);
        ReleaseImage(image);
    }
    SetCursor(previous);
    return ok;
}
