// Turning an image into a file. The writer works on a new file beside the
// original; only a complete file takes the original's name, so a failed
// save (a full disk, a cancel, a failed rename) leaves the file on disk as
// it was.
#include "picture_files.h"
#include "file_messages.h"

#include "eps/eps_writer.h"

#include "dos.h"
#include "globals.h"
#include "imagestore.h"
#include "vnxlib.h"

#include <cstdio>
#include <cstring>

namespace {

// The length of the directory part, its last separator included.
size_t DirectoryLength(const char* path)
{
    size_t length = 0;
    for (size_t i = 0; path[i]; i++) {
        if (path[i] == '\\' || path[i] == '/' || path[i] == ':')
            length = i + 1;
    }
    return length;
}

bool Exists(const char* name)
{
    OFSTRUCT ofs = {};
    return OpenFile(name, &ofs, OF_EXIST) != HFILE_ERROR;
}

bool SameName(const char* a, const char* b)
{
    for (; *a && *b; a++, b++) {
        if ((*a | 0x20) != (*b | 0x20))
            return false;
    }
    return *a == *b;
}

const char* ExtensionOf(const char* name)
{
    const char* dot = std::strrchr(name + DirectoryLength(name), '.');
    return dot ? dot + 1 : "";
}

}  // namespace

PictureWriter ChooseWriter(LPCSTR name, WORD formatCode)
{
    const size_t n = name ? std::strlen(name) : 0;
    if (n >= 4 && SameName(name + n - 4, ".BMP"))
        return WRITER_BMP;
    if (n >= 4 && SameName(name + n - 4, ".EPS"))
        return WRITER_EPS;
    return formatCode == FORMAT_PCX ? WRITER_PCX : WRITER_TIFF;
}

BOOL MakeBackupName(LPCSTR name, LPSTR backup, int size)
{
    if (!name || !backup || size <= 0)
        return FALSE;
    const size_t directory = DirectoryLength(name);
    const char* dot = std::strrchr(name + directory, '.');
    const size_t stem = dot ? (size_t)(dot - name) : std::strlen(name);
    if (stem + 5 > (size_t)size || stem + 4 >= IMAGE_NAME_SIZE)
        return FALSE;
    std::memcpy(backup, name, stem);
    std::strcpy(backup + stem, ".BAK");
    return TRUE;
}

BOOL MakeTemporaryName(LPCSTR name, LPSTR temporary, int size)
{
    if (!name || !temporary || size <= 0)
        return FALSE;
    const size_t directory = DirectoryLength(name);
    for (unsigned number = 0; number < 0x10000; number++) {
        const int length = std::snprintf(temporary, (size_t)size, "%.*s~QV%04X.TMP", (int)directory, name, number);
        if (length < 0 || length >= size || length >= IMAGE_NAME_SIZE)
            return FALSE;
        if (!Exists(temporary))
            return TRUE;
    }
    return FALSE;
}

namespace {

BOOL RunWriter(HWND owner, PictureWriter writer, ImageSlot* image, PictureFile* file, const RECT* rect,
               WORD formatCode)
{
    switch (writer) {
    case WRITER_PCX:
        return WritePcxImage(owner, image, file, rect);
    case WRITER_TIFF:
        return WriteTiffImage(owner, image, file, formatCode == FORMAT_TIFF_COMPRESSED, rect);
    case WRITER_EPS:
        return WriteEpsImage(owner, image, file, rect);
    default:
        return FALSE;
    }
}

// Writes the new file under `temporary`; FALSE (the file deleted) on failure.
BOOL WriteNewFile(HWND owner, PictureWriter writer, ImageSlot* image, LPCSTR name, LPCSTR temporary,
                  const RECT* rect, WORD formatCode)
{
    OFSTRUCT ofs = {};
    PictureFile file = {OpenFile(temporary, &ofs, OF_CREATE | OF_WRITE), &ofs, name};
    if (file.file == HFILE_ERROR) {
        NamedWarning(IDS_CANNOT_CREATE, name);
        return FALSE;
    }
    HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
    char operation[kTextBufferSize];
    std::snprintf(operation, sizeof operation, "%s", LoadText(IDS_SAVING));
    OpenProgress(operation, name);
    const BOOL ok = RunWriter(owner, writer, image, &file, rect, formatCode);
    CloseProgress();
    if (file.file != HFILE_ERROR)
        _lclose(file.file);
    SetCursor(previous);
    if (!ok)
        DosDelete(temporary);
    return ok;
}

// The name the original waits under: its backup name beside it, or a name
// of its own when that is the file itself (saving PIC.BAK) or a file of
// that name exists already (it is never deleted).
bool ChooseBackup(LPCSTR name, LPSTR backup, int size)
{
    if (MakeBackupName(name, backup, size) && !SameName(backup, name) && !Exists(backup))
        return true;
    return MakeTemporaryName(name, backup, size) != FALSE;
}

}  // namespace

// Puts the new file in the original's place: the original moves to its
// backup name, the new file takes the name, the backup goes. Any failed
// step puts the original back and removes the new file.
BOOL ReplaceOriginal(LPCSTR name, LPCSTR temporary)
{
    if (!Exists(name)) {
        if (DosRename(temporary, name) == 0)
            return TRUE;
        DosDelete(temporary);
        NamedWarning(IDS_CANNOT_RENAME, name);
        return FALSE;
    }
    char backup[IMAGE_NAME_SIZE];
    if (!ChooseBackup(name, backup, sizeof backup)) {
        DosDelete(temporary);
        NamedWarning(IDS_CANNOT_RENAME, name);
        return FALSE;
    }
    if (DosRename(name, backup) != 0) {
        DosDelete(temporary);
        NamedWarning(IDS_CANNOT_RENAME, name);
        return FALSE;
    }
    if (DosRename(temporary, name) != 0) {
        DosDelete(temporary);
        if (DosRename(backup, name) != 0)
            NamedWarning(IDS_CANNOT_RENAME, backup);
        else
            NamedWarning(IDS_CANNOT_RENAME, name);
        return FALSE;
    }
    DosDelete(backup);
    return TRUE;
}

BOOL SaveImageFile(HWND owner, ImageSlot* image, LPCSTR name, const RECT* rect, WORD formatCode, BOOL askOverwrite)
{
    if (!image || !name || !*name)
        return FALSE;
    if (!image->pixels || image->width <= 0 || image->height <= 0) {
        NamedWarning(IDS_NOT_A_PICTURE, name);
        return FALSE;
    }
    const PictureWriter writer = ChooseWriter(name, formatCode);
    if (writer == WRITER_BMP) {
        char text[kTextBufferSize + kPathSize];
        FormatText(text, sizeof text, IDS_NO_SUCH_WRITER, ExtensionOf(name), name);
        WarningBox(text);
        return FALSE;
    }
    if (!CheckFileForUse(name, TRUE, askOverwrite))
        return FALSE;
    char temporary[IMAGE_NAME_SIZE];
    if (!MakeTemporaryName(name, temporary, sizeof temporary)) {
        NamedWarning(IDS_CANNOT_CREATE, name);
        return FALSE;
    }
    BOOL ok = WriteNewFile(owner, writer, image, name, temporary, rect, formatCode);
    if (ok)
        ok = ReplaceOriginal(name, temporary);
    SetInfoLineText(nullptr);
    VIRTRECALCDISKSPACE();
    return ok;
}

BOOL SaveImageFileAs(HWND owner, ImageSlot* image, LPCSTR name, WORD formatCode, BOOL askOverwrite)
{
    if (!image)
        return FALSE;
    if (!SaveImageFile(owner, image, name, nullptr, formatCode, askOverwrite)) {
        image->flags |= IMAGE_MODIFIED;
        return FALSE;
    }
    if (name != image->fileName)
        std::snprintf(image->fileName, sizeof image->fileName, "%s", name);
    image->formatCode = formatCode;
    image->flags &= ~IMAGE_MODIFIED;
    if (image == &CurrentSlot())
        ShowImageTitle();
    return TRUE;
}
