// An open picture file as the readers and writers see it: the handle with
// its reopen record (the cancellable yield closes and reopens the file, so
// the handle may change), buffered reading, positioned reads and writes,
// and the progress report.
#pragma once

#include "windows.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct FileChannel {
    HFILE file;
    OFSTRUCT* reopen;  // may be null: the yield then pumps without closing the file
    UINT mode;         // OF_READ or OF_WRITE, for the reopen
    LPCSTR name;       // shown in the progress text and the error boxes
    int progressKind;  // kProgressReading or kProgressWriting
    int lastPercent;
};

// Lets other windows run; false when the user cancelled (or the file could
// not be reopened). The caller then beeps and ends silently.
bool YieldFile(FileChannel* channel);
// Reports the percentage when it is at least 5 above the last one shown
// (and 100 once), then yields. False as YieldFile.
bool ReportAndYield(FileChannel* channel, long done, long total);

// The length of the file, or -1.
long FileLength(FileChannel* channel);
// Reads exactly count bytes at offset (any size). False on a short read.
bool ReadAt(FileChannel* channel, long offset, void* dest, size_t count);
// Writes count bytes at the current position (any size). False on a short write.
bool WriteAll(FileChannel* channel, const void* data, size_t count);

// Sequential reading through a buffer from the current position.
class FileInput {
public:
    FileInput(FileChannel* channel, size_t bufferSize) : channel_(channel), buffer_(bufferSize) {}
    // The bytes held and not yet taken; refills when none are left. An
    // empty span means the end of the file (or a read error).
    const uint8_t* Data() const { return buffer_.data() + next_; }
    size_t Held() const { return held_ - next_; }
    bool Refill();
    void Take(size_t count) { next_ += count; }
    // Forgets the buffer, e.g. after the file was repositioned.
    void Reset() { next_ = held_ = 0; }

private:
    FileChannel* channel_;
    std::vector<uint8_t> buffer_;
    size_t next_ = 0;
    size_t held_ = 0;
};
