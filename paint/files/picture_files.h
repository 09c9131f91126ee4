// Pictures on disk: the PCX, QDV and TIFF readers and writers, and the open
// and save dispatch that chooses among them, guards the files on disk and
// asks the load questions.
#pragma once

#include "windows.h"

struct ImageSlot;

// String-table texts of the picture files.
enum {
    IDS_TIFF_CANNOT_WRITE = 1100,
    IDS_TIFF_HEADER_DISK_FULL = 1103,
    IDS_TIFF_BAND_BITMAP = 1104,
    IDS_TIFF_STRIP_DISK_FULL = 1107,
    IDS_TIFF_BAD_HEADER = 1108,
    IDS_TIFF_BAD_STRIP = 1109,
    IDS_TIFF_SUBFORMAT = 1110,
    IDS_FILE_NOT_FOUND = 1700,
    IDS_CANNOT_CREATE = 1702,
    IDS_NOT_A_PICTURE = 1703,
    IDS_OUT_OF_DISK_FOR = 1704,
    IDS_OUT_OF_DISK = 1714,
    IDS_CANNOT_RENAME = 1720,
    IDS_NO_SUCH_WRITER = 1721,
    IDS_NO_MEMORY = 3001,
    IDS_OVERWRITE = 4443,
    IDS_LOAD_WITHOUT_SAVING = 4444,
    IDS_LOADING = 4480,
    IDS_SAVING = 4481
};

// The reader's view of the open file: handle (it may change while the
// reader yields), reopen record and name.
struct PictureFile {
    HFILE file;
    OFSTRUCT* reopen;  // may be null
    LPCSTR name;
};

// ---------------------------------------------------------------------------
// Readers and writers (each shows its own failure and returns FALSE)

BOOL ReadPcxImage(HWND owner, ImageSlot* image, PictureFile* file);
BOOL WritePcxImage(HWND owner, ImageSlot* image, PictureFile* file, const RECT* rect);
BOOL ReadQdvImage(HWND owner, ImageSlot* image, PictureFile* file);
// *formatCode becomes 112 for an uncompressed file, 111 otherwise.
BOOL ReadTiffImage(HWND owner, ImageSlot* image, PictureFile* file, WORD* formatCode);
BOOL WriteTiffImage(HWND owner, ImageSlot* image, PictureFile* file, BOOL compress, const RECT* rect);

// ---------------------------------------------------------------------------
// Dispatch

// The load options the questions set: keep black-and-white pictures as they
// are (dialog 32) and give other depths an optimised palette (dialog 33).
struct PictureLoadOptions {
    BOOL keepBlackWhite;
    BOOL optimizedPalette;
};
extern PictureLoadOptions LoadOptions;

enum PictureReader { READER_NONE, READER_PCX, READER_TIFF, READER_QDV, READER_RAW, READER_CLIPBOARD };
enum PictureWriter { WRITER_PCX, WRITER_TIFF, WRITER_EPS, WRITER_BMP };

// The reader for a name and the format code passed in; *formatCode becomes
// the code the name settles on.
PictureReader ChooseReader(LPCSTR name, WORD* formatCode);
PictureWriter ChooseWriter(LPCSTR name, WORD formatCode);
// The backup's name beside the file: the name part's extension replaced
// by ".BAK" (C:\A.B\PIC.PCX gives C:\A.B\PIC.BAK). FALSE when it does not fit.
BOOL MakeBackupName(LPCSTR name, LPSTR backup, int size);
// A name for the new file beside the original that does not exist yet.
BOOL MakeTemporaryName(LPCSTR name, LPSTR temporary, int size);
// The complete new file `temporary` takes the place of name (an existing
// original is set aside meanwhile and given back when a rename fails);
// FALSE (shown, the temporary file removed) on failure.
BOOL ReplaceOriginal(LPCSTR name, LPCSTR temporary);

// TRUE to go on: for loading the file must exist (1700 otherwise); for
// saving an existing file is overwritten only after the question 4443 when
// askOverwrite.
BOOL CheckFileForUse(LPCSTR name, BOOL forSaving, BOOL askOverwrite);
// Asks the load questions (for a picture opened as its own) and recreates
// the image at width x height: 1 bit when the file is 1 bit, else 8 bits.
// FALSE when cancelled or out of memory (shown).
BOOL PrepareLoadTarget(ImageSlot* image, int width, int height, int filePlanes, int fileBits);
// Frees what the image holds and recreates it as one plane of the given
// bits, keeping its name and opened-as-own-picture bit, without a palette.
// FALSE when out of memory (shown).
BOOL CreateLoadTarget(ImageSlot* image, int width, int height, int bitsPerPixel);
// The pseudo file name (in any folder, any case) that loads the clipboard.
constexpr char kClipboardFileName[] = "CLIPBRD.TMP";
BOOL IsClipboardFileName(LPCSTR name);
// The clipboard reader of that name: the plain CF_BITMAP another
// program put on the clipboard (one plane of 1, 4 or 8 bits; its colours
// are the display's present palette), 1 bit for a monochrome bitmap, else
// 8 bits. FALSE without a message when the clipboard holds no bitmap.
BOOL ReadClipboardImage(HWND owner, ImageSlot* image);
// Brings a loaded picture into the kind it lives in. Opened as its own
// picture (or with no current image to fit): a black-and-white picture not
// kept becomes 8 bits in the default colours, other palettes are widened
// to 256 entries (the indexes keep their colours). Loaded into another record while a
// current image exists: halftoned to black and white when that image is,
// else to its palette, bits and planes (unless the palettes are equal).
// Shows MemoryErrorBox on failure.
BOOL FinishLoadedImage(ImageSlot* image);

// Reads a file into the image; on failure the image holds nothing.
BOOL LoadImageFile(HWND owner, ImageSlot* image, LPCSTR name, WORD* formatCode);
// Writes the rectangle (the whole image when null) under name. The new file
// is written under a temporary name beside the original and renamed over
// it only on success, so a failed save leaves the file on disk untouched.
BOOL SaveImageFile(HWND owner, ImageSlot* image, LPCSTR name, const RECT* rect, WORD formatCode,
                   BOOL askOverwrite);
// The wrappers that also update the image record and the title.
BOOL OpenImageFile(HWND owner, ImageSlot* image, LPCSTR name, WORD formatCode);
BOOL SaveImageFileAs(HWND owner, ImageSlot* image, LPCSTR name, WORD formatCode, BOOL askOverwrite);
