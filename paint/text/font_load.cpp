// Loading VNX fonts into virtual memory. Each loader builds a complete
// font in a record of its own; the current font is released and replaced
// only when everything was read.
#include "fonts.h"

#include "font_io.h"
#include "imagestore.h"
#include "outline_data.h"
#include "row_codec.h"

#include <cstring>
#include <vector>

// Reads bitmap and outline font files into virtual memory blocks whose handles hang on one of two
// global records. A bitmap font gets a block per stored character; an outline font gets a header
// block, a table block and a block per outline. A record owns its handles, so copying it hands the
// blocks over, and a record given up must pass through FreeBitmap or FreeOutline. Stored glyphs
// and outlines are decoded once on loading, so damaged data is refused before anything draws with
// it. CurrentFontKind says which record counts, and loading either kind releases both.
BitmapFont CurrentBitmapFont;
OutlineFont CurrentOutlineFont;
int CurrentFontKind = kFontKindNone;
char LastFontFile[DOS_MAX_PATH + 1];

namespace {

// The Font menu hands these values to LoadText, so each number must keep matching its message
// text. Zero is left free to mean success.
enum {
    kNoMemory = 1034,
    kAdditionalHeader = 3101,
    kAdditionalTable = 3102,
    kEtmHeader = 3103,
    kKernPairsAlloc = 3104,
    kKernPairsLock = 3105,
    kKernPairsRead = 3106,
    kKernTracksAlloc = 3107,
    kKernTracksLock = 3108,
    kKernTracksRead = 3109,
    kOffsetTable = 3110,
    kCharHeader = 3111,
    kBody = 3112,
    kBodyLock = 3113,
    kBodyAlloc = 3114,
    kOpen = 3115,
    kHeader = 3116,
    kFormat = 3117
};

// Closes the file on every return path of a loader. A null name is treated like a file that could
// not be opened.
class OpenedFile {
public:
    explicit OpenedFile(LPCSTR name) : file_(name ? _lopen(name, OF_READ) : HFILE_ERROR) {}
    ~OpenedFile()
    {
        if (file_ != HFILE_ERROR)
            _lclose(file_);
    }
    HFILE get() const { return file_; }

private:
    HFILE file_;
};

// Puts the earlier cursor back on every way out of the scope, failures included.
class WaitCursor {
public:
    WaitCursor() : previous_(SetCursor(LoadCursor(0, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous_); }

private:
    HCURSOR previous_;
};

// A block filled from the file; 0 with *message set on failure.
HANDLE ReadBlock(HFILE f, DWORD size, const void* head, DWORD headSize, int allocMessage, int lockMessage,
                 int readMessage, int* message)
{
    // The block holds the head first and the file bytes right behind it: a 12-byte character
    // header with a 200-byte body makes 212 bytes. The caller must have placed the file at the
    // first byte to read. The block is returned unlocked and belongs to the caller.
    HANDLE block = VmAlloc(0, headSize + size);
    if (!block) {
        *message = allocMessage;
        return 0;
    }
    BYTE* p = static_cast<BYTE*>(VmLock(block));
    if (!p) {
        VmFree(block);
        *message = lockMessage;
        return 0;
    }
    if (headSize)
        std::memcpy(p, head, headSize);
    bool ok = ReadBytes(f, p + headSize, size);
    VmDirty(block, TRUE);
    VmUnlock(block);
    if (!ok) {
        VmFree(block);
        *message = readMessage;
        return 0;
    }
    return block;
}

// The handles are set to 0 so that a second call cannot free a block twice. The header and metrics
// stay as they were, so CurrentFontKind has to be checked before they are used.
void FreeBitmap(BitmapFont& font)
{
    for (HANDLE& g : font.glyphs) {
        VmFree(g);
        g = 0;
    }
    VmFree(font.kernPairs);
    VmFree(font.kernTracks);
    font.kernPairs = font.kernTracks = 0;
}

void FreeOutline(OutlineFont& font)
{
    // The outline and cache handles exist only in the table, so they must be freed before it. The
    // number of entries comes from the header block; without that block the count is 0, which
    // loses nothing, because characters are read only when both blocks could be locked.
    if (font.table) {
        if (auto* entries = static_cast<OutlineCharEntry*>(VmLock(font.table))) {
            const FontHeader* h = font.header ? static_cast<FontHeader*>(VmLock(font.header)) : nullptr;
            const int count = h ? h->dfLastChar - h->dfFirstChar + 1 : 0;
            for (int k = 0; k < count; ++k) {
                VmFree(entries[k].outline);
                VmFree(entries[k].cache);
            }
            if (h)
                VmUnlock(font.header);
            VmUnlock(font.table);
        }
    }
    VmFree(font.table);
    VmFree(font.header);
    font = OutlineFont{};
}

// A stored glyph must decode within its body.
bool GlyphDecodes(const BYTE* record)
{
    CharHeader ch;
    std::memcpy(&ch, record, sizeof ch);
    const int rowBytes = RowBytes(ch.width);
    // Scratch space for the trial decoding, thrown away afterwards: a glyph 13 pixels wide and 10
    // rows high needs 2 * 10 = 20 bytes. A width or height of 0 is refused before the decoder is
    // called.
    std::vector<BYTE> rows(static_cast<size_t>(rowBytes) * ch.height);
    return ch.width > 0 && ch.height > 0 &&
           DecodeRows(record + sizeof ch, ch.bodySize, rowBytes, ch.height, rows.data()) == RowCodecResult::Ok;
}

// The offset table is indexed by the character code itself, and an offset of 0 means the font
// lacks that character. The header is read first to learn the body size, which leaves the file at
// the body for ReadBlock. A glyph that fails to decode stays in the record, and LoadBitmapFont
// frees it with the rest.
int ReadGlyphs(HFILE f, const DWORD* offsets, BitmapFont& font)
{
    for (int c = font.header.dfFirstChar; c <= font.header.dfLastChar; ++c) {
        if (offsets[c] == 0)
            continue;
        CharHeader ch;
        if (!SeekTo(f, offsets[c]) || !ReadBytes(f, &ch, sizeof ch))
            return kCharHeader;
        if (ch.bodySize == 0)
            continue;
        int message = 0;
        font.glyphs[c] = ReadBlock(f, ch.bodySize, &ch, sizeof ch, kBodyAlloc, kBodyLock, kBody, &message);
        if (!font.glyphs[c])
            return message;
        BYTE* record = static_cast<BYTE*>(VmLock(font.glyphs[c]));
        bool good = record && GlyphDecodes(record);
        VmUnlock(font.glyphs[c]);
        if (!good)
            return kBody;
    }
    return 0;
}

// The header, the 256 offsets and the PFM extension lie one behind another and are read without
// seeking, so their order here must match the file. What follows is reached through offsets stored
// in those parts. On failure the record may be partly filled, and the caller frees it.
int ReadBitmapFont(HFILE f, BitmapFont& font)
{
    FontHeader& h = font.header;
    if (!ReadBytes(f, &h, sizeof h))
        return kHeader;
    if (h.dfVersion != kXfrVersion)
        return kFormat;
    if (h.dfFirstChar > h.dfLastChar || h.dfPixHeight == 0)
        return kHeader;
    DWORD offsets[kCodeCount];
    if (!ReadBytes(f, offsets, sizeof offsets))
        return kOffsetTable;
    // The file stores both characters relative to the first one; they become real codes here. With
    // first character 32, a stored break character of 0 becomes 32, the blank.
    h.dfDefaultChar = static_cast<BYTE>(h.dfDefaultChar + h.dfFirstChar);
    h.dfBreakChar = static_cast<BYTE>(h.dfBreakChar + h.dfFirstChar);
    PfmExtension ext;
    if (!ReadBytes(f, &ext, sizeof ext))
        return kAdditionalHeader;
    if (!SeekTo(f, h.dfDevice) || !ReadBytes(f, &font.additional, sizeof font.additional))
        return kAdditionalTable;
    if (!SeekTo(f, ext.extTextMetricOffset) || !ReadBytes(f, &font.etm, sizeof font.etm))
        return kEtmHeader;
    int message = 0;
    // Kerning is optional: with no table offset or a count of 0 the handle stays 0 and loading
    // goes on. A failed seek leaves message at 0, hence the fallback to the read error.
    if (ext.pairKernTable && font.etm.kernPairs &&
        (!SeekTo(f, ext.pairKernTable) ||
         !(font.kernPairs = ReadBlock(f, font.etm.kernPairs * sizeof(KernPair), nullptr, 0, kKernPairsAlloc,
                                      kKernPairsLock, kKernPairsRead, &message))))
        return message ? message : kKernPairsRead;
    if (ext.trackKernTable && font.etm.kernTracks &&
        (!SeekTo(f, ext.trackKernTable) ||
         !(font.kernTracks = ReadBlock(f, font.etm.kernTracks * sizeof(KernTrack), nullptr, 0, kKernTracksAlloc,
                                       kKernTracksLock, kKernTracksRead, &message))))
        return message ? message : kKernTracksRead;
    message = ReadGlyphs(f, offsets, font);
    // The pitch bit is set from the width, whatever the file says: a dfPixWidth of 0 means that
    // the characters differ in width.
    if (h.dfPixWidth == 0)
        h.dfPitchAndFamily |= kVariablePitch;
    else
        h.dfPitchAndFamily &= static_cast<BYTE>(~kVariablePitch);
    return message;
}

// Offsets count from dfBitsOffset. The record is a 10-byte head, the left zones, the right zones,
// a 2-byte size and then the outline, so the reads must keep this order. With 4 zones the outline
// starts 10 + 4 + 4 + 2 = 20 bytes in.
int ReadOutlineCharacter(HFILE f, const FontHeader& h, DWORD offset, OutlineCharEntry& e)
{
    const int zones = h.dfPitchAndFamily & kZoneCountMask;
    OutlineCharHead head;
    WORD size = 0;
    if (!SeekTo(f, offset + h.dfBitsOffset) || !ReadBytes(f, &head, sizeof head) ||
        !ReadBytes(f, e.leftZones, static_cast<DWORD>(zones)) || !ReadBytes(f, e.rightZones, static_cast<DWORD>(zones)) ||
        !ReadBytes(f, &size, sizeof size))
        return kBody;
    e.flags = head.flags;
    e.xMin = head.xMin;
    e.yMin = head.yMin;
    e.xMax = head.xMax;
    e.yMax = head.yMax;
    e.outlineSize = size;
    // A character without an outline is valid; its box and zones are kept and its handle stays 0.
    if (size == 0)
        return 0;
    int message = 0;
    e.outline = ReadBlock(f, size, nullptr, 0, kNoMemory, kNoMemory, kBody, &message);
    if (!e.outline)
        return message;
    const BYTE* data = static_cast<const BYTE*>(VmLock(e.outline));
    // The steps only prove that the outline can be read; the stored bytes are what the font keeps.
    std::vector<OutlineStep> steps;
    bool good = data && ReadOutline(data, size, &steps);
    VmUnlock(e.outline);
    return good ? 0 : kBody;
}

int ReadOutlineFont(HFILE f, OutlineFont& font)
{
    FontHeader h;
    if (!ReadBytes(f, &h, sizeof h))
        return kHeader;
    if ((h.dfVersion != kOtlVersionLow && h.dfVersion != kOtlVersionHigh) ||
        (h.dfType != kOtlTypeA && h.dfType != kOtlTypeB) || h.dfFirstChar > h.dfLastChar)
        return kFormat;
    // Unlike the bitmap table, this one starts at the first character: codes 32 to 126 give 95
    // offsets, and entry 0 belongs to code 32.
    const int count = h.dfLastChar - h.dfFirstChar + 1;
    std::vector<DWORD> offsets(static_cast<size_t>(count));
    if (!ReadBytes(f, offsets.data(), static_cast<DWORD>(count) * 4))
        return kOffsetTable;
    font.header = VmAlloc(0, sizeof h);
    font.table = VmAlloc(0, static_cast<DWORD>(count) * sizeof(OutlineCharEntry));
    void* hp = font.header ? VmLock(font.header) : nullptr;
    auto* entries = font.table ? static_cast<OutlineCharEntry*>(VmLock(font.table)) : nullptr;
    int message = hp && entries ? 0 : kNoMemory;
    if (hp)
        std::memcpy(hp, &h, sizeof h);
    // All entries are emptied before the first character is read, so that after a failure halfway
    // FreeOutline finds no stray handles in the rest.
    for (int k = 0; entries && k < count; ++k)
        entries[k] = OutlineCharEntry{};
    for (int k = 0; !message && k < count; ++k) {
        if (offsets[static_cast<size_t>(k)] != kOtlNoCharacter)
            message = ReadOutlineCharacter(f, h, offsets[static_cast<size_t>(k)], entries[k]);
    }
    if (hp) {
        VmDirty(font.header, TRUE);
        VmUnlock(font.header);
    }
    // Both blocks are unlocked on failure too, since FreeOutline locks them again itself.
    if (entries) {
        VmDirty(font.table, TRUE);
        VmUnlock(font.table);
    }
    font.present = message == 0;
    return message;
}

}  // namespace

void ReleaseFonts()
{
    FreeBitmap(CurrentBitmapFont);
    FreeOutline(CurrentOutlineFont);
    CurrentFontKind = kFontKindNone;
}

int LoadBitmapFont(LPCSTR fileName)
{
    WaitCursor wait;
    OpenedFile f(fileName);
    if (f.get() == HFILE_ERROR)
        return kOpen;
    // Starts with all handles 0, so FreeBitmap can clean up wherever the reading stops.
    BitmapFont font{};
    int message = ReadBitmapFont(f.get(), font);
    if (message) {
        FreeBitmap(font);
        return message;
    }
    ReleaseFonts();
    // The handles now belong to the global record; the local one must not be freed after this.
    CurrentBitmapFont = font;
    CurrentFontKind = kFontKindBitmap;
    return 0;
}

int LoadOutlineFont(LPCSTR fileName)
{
    OpenedFile f(fileName);
    if (f.get() == HFILE_ERROR)
        return kOpen;
    OutlineFont font{};
    int message = ReadOutlineFont(f.get(), font);
    if (message) {
        FreeOutline(font);
        return message;
    }
    ReleaseFonts();
    CurrentOutlineFont = font;
    CurrentFontKind = kFontKindOutline;
    return 0;
}
