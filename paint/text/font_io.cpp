// File helpers of the font translations.
#include "font_io.h"

#include "dos.h"
#include "user_message.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

// The _l calls take 16-bit counts; larger transfers go in pieces.
const DWORD kPiece = 0x8000;
const int kFreshNameTries = 64;

// Where the folder part of a DOS path ends (after its last '\', '/' or ':').
size_t FolderLength(LPCSTR path)
{
    // Stays 0 for a name without a folder; "C:\A\B.FNT" gives 5.
    size_t end = 0;
    for (size_t i = 0; path[i]; ++i)
        if (path[i] == '\\' || path[i] == '/' || path[i] == ':')
            end = i + 1;
    return end;
}

}  // namespace

bool ReadBytes(HFILE file, void* buffer, DWORD size)
{
    BYTE* at = static_cast<BYTE*>(buffer);
    while (size > 0) {
        // A transfer of 70000 bytes goes as 32768, 32768 and 4464. A size of 0 succeeds without
        // touching the file.
        WORD n = static_cast<WORD>(size < kPiece ? size : kPiece);
        // A short count is a failure as well, so reaching the end of the file early returns false.
        if (_lread(file, at, n) != n)
            return false;
        at += n;
        size -= n;
    }
    return true;
}

bool WriteBytes(HFILE file, const void* buffer, DWORD size)
{
    const char* at = static_cast<const char*>(buffer);
    while (size > 0) {
        WORD n = static_cast<WORD>(size < kPiece ? size : kPiece);
        if (_lwrite(file, at, n) != n)
            return false;
        at += n;
        size -= n;
    }
    return true;
}

bool WriteZeros(HFILE file, DWORD size)
{
    static const char zeros[512] = {};
    while (size > 0) {
        DWORD n = size < sizeof zeros ? size : sizeof zeros;
        if (!WriteBytes(file, zeros, n))
            return false;
        size -= n;
    }
    return true;
}

bool SeekTo(HFILE file, DWORD position)
{
    // A larger value would turn negative in the signed LONG that _llseek takes.
    if (position > 0x7FFFFFFFu)
        return false;
    return _llseek(file, static_cast<LONG>(position), 0) == static_cast<LONG>(position);
}

LONG FilePosition(HFILE file)
{
    LONG at = _llseek(file, 0, 1);
    return at < 0 ? -1 : at;
}

LONG FileLength(HFILE file)
{
    LONG at = FilePosition(file);
    if (at < 0)
        return -1;
    LONG end = _llseek(file, 0, 2);
    // The old position must be restored, or the caller's next read would start at the end of the
    // file.
    if (end < 0 || _llseek(file, at, 0) != at)
        return -1;
    return end;
}

bool WorkBuffer::Allocate(size_t n)
{
    // A request for 0 bytes still gets one byte, so that data() is null only after a failure. Any
    // earlier block is released.
    bytes.reset(new (std::nothrow) BYTE[n ? n : 1]());
    size = bytes ? n : 0;
    return bytes != nullptr;
}

bool SameFile(LPCSTR a, LPCSTR b)
{
    std::string fullA, fullB;
    // A name that cannot be resolved counts as a different file.
    if (!DosFullPathName(a, fullA) || !DosFullPathName(b, fullB))
        return false;
    return fullA == fullB;
}

bool FileExists(LPCSTR name)
{
    OFSTRUCT of;
    return OpenFile(name, &of, OF_EXIST) != HFILE_ERROR;
}

bool FreshNameBeside(LPCSTR beside, char* name, size_t size)
{
    static unsigned serial = GetTickCount();
    const size_t folder = FolderLength(beside);
    for (int i = 0; i < kFreshNameTries; ++i) {
        // The multiplier and the odd increment step through all 65536 values before one repeats,
        // so the tries of one call never test the same name twice.
        serial = (serial * 1103515245u + 12345u) & 0xFFFFu;
        int n = std::snprintf(name, size, "%.*s~XLT%04X.TMP", static_cast<int>(folder), beside, serial);
        if (n < 0 || static_cast<size_t>(n) >= size || n > DOS_MAX_PATH)
            return false;
        if (!FileExists(name))
            return true;
    }
    return false;
}

PendingOutput::~PendingOutput()
{
    Abandon();
}

bool PendingOutput::Create(LPCSTR target)
{
    Abandon();
    // The length check is what lets the strcpy below fit target_. Staying in the target's folder
    // means Commit only has to rename.
    if (std::strlen(target) > DOS_MAX_PATH || !FreshNameBeside(target, temporary_, sizeof temporary_))
        return false;
    std::strcpy(target_, target);
    OFSTRUCT of;
    file_ = OpenFile(temporary_, &of, OF_CREATE | OF_READWRITE);
    return file_ != HFILE_ERROR;
}

// The old target is first renamed aside, then the new file takes its name, and only then is the
// old one deleted. If the second rename fails, the old file gets its name back.
bool PendingOutput::Commit()
{
    if (file_ == HFILE_ERROR)
        return false;
    _lclose(file_);
    file_ = HFILE_ERROR;
    char kept[DOS_MAX_PATH + 1] = "";
    const bool replacing = FileExists(target_);
    if (replacing && (!FreshNameBeside(target_, kept, sizeof kept) || DosRename(target_, kept) != 0)) {
        DosDelete(temporary_);
        return false;
    }
    if (DosRename(temporary_, target_) != 0) {
        if (replacing)
            DosRename(kept, target_);
        DosDelete(temporary_);
        return false;
    }
    if (replacing)
        DosDelete(kept);
    // An empty name tells Abandon, and so the destructor, that nothing is left to delete.
    temporary_[0] = 0;
    return true;
}

void PendingOutput::Abandon()
{
    if (file_ != HFILE_ERROR) {
        _lclose(file_);
        file_ = HFILE_ERROR;
    }
    if (temporary_[0]) {
        DosDelete(temporary_);
        temporary_[0] = 0;
    }
}
