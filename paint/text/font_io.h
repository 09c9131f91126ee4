// File helpers of the font translations over the platform's _l calls:
// whole reads and writes of any length, positions, a zero-filled working
// buffer, and outputs written beside their target and put in its place
// only when complete.
#pragma once

#include "kernel_file.h"
#include "types.h"

#include <cstddef>
#include <memory>

// TRUE only when all `size` bytes were moved.
bool ReadBytes(HFILE file, void* buffer, DWORD size);
bool WriteBytes(HFILE file, const void* buffer, DWORD size);
// `size` zero bytes.
bool WriteZeros(HFILE file, DWORD size);
bool SeekTo(HFILE file, DWORD position);
// The current position, or -1.
LONG FilePosition(HFILE file);
// The file's length (the position is kept), or -1.
LONG FileLength(HFILE file);

// A zero-filled block that reports a failed allocation instead of throwing.
struct WorkBuffer {
    std::unique_ptr<BYTE[]> bytes;
    size_t size = 0;

    bool Allocate(size_t n);
    BYTE* data() { return bytes.get(); }
};

// TRUE when both names lead to the same file (compared in full DOS form).
bool SameFile(LPCSTR a, LPCSTR b);
// TRUE when a file of that name exists.
bool FileExists(LPCSTR name);

// An output made under a fresh name in the target's folder. Commit puts
// it in the target's place (an existing target is replaced only then);
// Abandon, and the destructor of an output neither committed nor
// abandoned, delete it and leave the target as it was.
class PendingOutput {
public:
    PendingOutput() = default;
    PendingOutput(const PendingOutput&) = delete;
    PendingOutput& operator=(const PendingOutput&) = delete;
    ~PendingOutput();

    bool Create(LPCSTR target);
    HFILE file() const { return file_; }
    bool Commit();
    void Abandon();

private:
    HFILE file_ = HFILE_ERROR;
    char target_[DOS_MAX_PATH + 1] = "";
    char temporary_[DOS_MAX_PATH + 1] = "";
};

// A fresh name "~XLTnnnn.TMP" in the folder of `beside` that no file has
// yet; FALSE when none can be formed.
bool FreshNameBeside(LPCSTR beside, char* name, size_t size);
