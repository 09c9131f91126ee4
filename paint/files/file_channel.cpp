/*
 * Carries out the reads, writes, yields and progress reports of the picture readers and writers on
 * one FileChannel. A yield may replace the handle, so each call takes it afresh from the channel.
 * Long positioned reads and writes go out in pieces, while FileInput refills its own buffer.
 */
#include "file_channel.h"

#include "globals.h"

#include <cstring>

namespace {

const size_t kChunk = 0x8000;  // the file calls take 16-bit counts

}  // namespace

bool YieldFile(FileChannel* channel)
{
    if (!channel->reopen)
        return PumpMessages() != 0;
    return PumpMessagesKeepFile(&channel->file, channel->reopen, channel->mode) != 0;
}

bool ReportAndYield(FileChannel* channel, long done, long total)
{
    const int percent = total > 0 ? (int)((long long)done * 100 / total) : 100;
    // After 97, 99 is held back but 100 passes; a second 100 does not. A report held back does not
    // yield either.
    if (percent < channel->lastPercent + 5 && !(percent == 100 && channel->lastPercent != 100))
        return true;
    channel->lastPercent = percent;
    ShowProgress(percent, channel->name, channel->progressKind);
    return YieldFile(channel);
}

long FileLength(FileChannel* channel)
{
    const LONG here = _llseek(channel->file, 0, 1);
    const LONG end = _llseek(channel->file, 0, 2);
    if (here < 0 || end < 0 || _llseek(channel->file, here, 0) != here)
        return -1;
    return end;
}

bool ReadAt(FileChannel* channel, long offset, void* dest, size_t count)
{
    if (offset < 0 || _llseek(channel->file, offset, 0) != offset)
        return false;
    uint8_t* out = static_cast<uint8_t*>(dest);
    while (count) {
        const WORD part = (WORD)(count < kChunk ? count : kChunk);
        if (_lread(channel->file, out, part) != part)
            return false;
        out += part;
        count -= part;
    }
    return true;
}

bool WriteAll(FileChannel* channel, const void* data, size_t count)
{
    const char* in = static_cast<const char*>(data);
    while (count) {
        const WORD part = (WORD)(count < kChunk ? count : kChunk);
        if (_lwrite(channel->file, in, part) != part)
            return false;
        in += part;
        count -= part;
    }
    return true;
}

bool FileInput::Refill()
{
    if (next_ > 0) {
        // Slides the bytes not yet taken to the front, so earlier pointers from Data() no longer
        // hold.
        std::memmove(buffer_.data(), buffer_.data() + next_, held_ - next_);
        held_ -= next_;
        next_ = 0;
    }
    if (held_ == buffer_.size())
        return false;
    // The count is cut to 16 bits, so the buffer must stay below 65536 bytes.
    const UINT got = _lread(channel_->file, buffer_.data() + held_, (WORD)(buffer_.size() - held_));
    if (got == (UINT)HFILE_ERROR || got == 0)
        return false;
    held_ += got;
    return true;
}
