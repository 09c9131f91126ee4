// TranslateXfrToFnt: a VNX bitmap font becomes a Windows font file of
// version 2. Glyphs are decoded with the row codec and written as byte
// columns of the full cell height.
#include "font_io.h"
#include "font_messages.h"
#include "font_records.h"
#include "font_translate.h"
#include "row_codec.h"
#include "translation_run.h"

#include <cstring>

namespace {

// Turns the glyphs of a VNX font from coded rows into the byte columns of a Windows font. One
// XfrToFnt carries the open files, header, table and buffers through the steps that Translate runs
// in order. The header and table are written twice: first to take up their room while the table is
// still zero, then again once offsets, widths and file size are known. Steps hand back a message
// word, and the first nonzero one ends the run.
const DWORD kFntTableEntry = 4;
const DWORD kFntHeadPlace = 118;  // the table follows the header and a reserved byte
// NextOffset tests the start of a glyph against this, so 0xFFFF is the last place one may begin.
const DWORD kFntLimit = 0x10000;  // character offsets are 16 bits

// Goes to the file as it lies in memory, width before offset, so its size must stay equal to
// kFntTableEntry.
struct FntEntry {
    WORD width;
    WORD offset;
};

struct XfrToFnt {
    HFILE in = HFILE_ERROR;
    PendingOutput out;
    FontHeader header{};
    // Indexed by character code; zero marks a code without a glyph.
    DWORD offsets[kCodeCount] = {};
    AdditionalBlock additional{};
    // Indexed by character code too, with one slot more than there are codes because
    // WriteExtraEntry fills the one after dfLastChar.
    FntEntry table[kCodeCount + 1] = {};
    WorkBuffer rows;    // one glyph as rows
    WorkBuffer coded;   // one coded body
    WorkBuffer column;  // one byte column of the cell
    DWORD widthSum = 0;

    ~XfrToFnt()
    {
        if (in != HFILE_ERROR)
            _lclose(in);
    }
};

int CharCount(const FontHeader& h)
{
    // Both ends count: 32 to 126 gives 95.
    return h.dfLastChar - h.dfFirstChar + 1;
}

// The header as this translation can take it: a cell of at least one row
// that holds the ascent, and a character range in order.
bool UsableHeader(const FontHeader& h)
{
    return h.dfPixHeight > 0 && h.dfAscent <= h.dfPixHeight && h.dfFirstChar <= h.dfLastChar;
}

WORD ReadXfrHead(XfrToFnt& t)
{
    if (!ReadBytes(t.in, &t.header, sizeof t.header))
        return kXfrReadHeader;
    if (t.header.dfVersion != kXfrVersion)
        return kXfrWrongVersion;
    if (!UsableHeader(t.header))
        return kXfrReadHeader;
    if (!ReadBytes(t.in, t.offsets, sizeof t.offsets))
        return kXfrReadOffsets;
    // In the input header dfDevice is the file position of the additional block. MakeFntHeader
    // zeroes it, so this read has to come first.
    if (!SeekTo(t.in, t.header.dfDevice))
        return kXfrSeek1;
    if (!ReadBytes(t.in, &t.additional, sizeof t.additional))
        return kXfrReadAdditional;
    return kFontOk;
}

void MakeFntHeader(FontHeader& h)
{
    h.dfVersion = kFntVersion2;
    h.dfWidthBytes = 0;
    h.dfDevice = 0;
    // The table has dfLastChar - dfFirstChar + 2 entries of 4 bytes and starts at byte 118, hence
    // the 126. For 32 to 126 the name lands at 4 * 94 + 126 = 502.
    h.dfFace = 4 * static_cast<DWORD>(h.dfLastChar - h.dfFirstChar) + 126;
    h.dfBitsPointer = 0;
    h.dfBitsOffset = h.dfFace + kNameFieldSize;
}

WORD AllocateBuffers(XfrToFnt& t)
{
    // Sized for the widest glyph at full cell height; GlyphFits holds each stored glyph to these
    // limits.
    const size_t rowBytes = static_cast<size_t>(RowBytes(t.header.dfMaxWidth));
    const size_t height = t.header.dfPixHeight;
    if (!t.rows.Allocate(rowBytes * height) || !t.column.Allocate(height))
        return kOutputCharBuffer;
    // Coded rows get two bytes more each: 3 row bytes and a height of 16 make (3 + 2) * 16 = 80.
    if (!t.coded.Allocate((rowBytes + 2) * height))
        return kInputCharBuffer;
    return kFontOk;
}

WORD WriteFntHead(XfrToFnt& t)
{
    HFILE f = t.out.file();
    static const BYTE reserved = 0;
    // Both passes write the same number of bytes from the start, so the second leaves the name and
    // glyphs untouched. After the first, the file stands where WriteFace goes on.
    if (!SeekTo(f, 0))
        return kFntRewind;
    if (!WriteBytes(f, &t.header, sizeof t.header))
        return kFntWriteHeader2;
    if (!WriteBytes(f, &reserved, 1))
        return kFntWriteReserved;
    // One more than the characters, for the extra entry: 32 to 126 writes 96 entries, 384 bytes.
    const DWORD entries = static_cast<DWORD>(CharCount(t.header)) + 1;
    if (!WriteBytes(f, &t.table[t.header.dfFirstChar], entries * kFntTableEntry))
        return kFntWriteOffsets;
    return kFontOk;
}

WORD WriteFace(XfrToFnt& t)
{
    HFILE f = t.out.file();
    char face[kNameFieldSize];
    std::memcpy(face, t.additional.faceName, sizeof face);
    face[kNameFieldSize - 1] = 0;  // a name that fills the field keeps a terminator
    if (!WriteBytes(f, face, sizeof face))
        return kFntWriteFace;
    // Moves the bitmaps to an even offset. The header is already in the file by now, so the raised
    // dfBitsOffset reaches it with the second WriteFntHead.
    if (t.header.dfBitsOffset & 1) {
        if (!WriteZeros(f, 1))
            return kFntWritePad;
        ++t.header.dfBitsOffset;
    }
    return kFontOk;
}

// The place of the next character's bitmap, which must fit 16 bits.
WORD NextOffset(XfrToFnt& t, int code, WORD errorMessage, WORD tooLargeMessage)
{
    // The write position serves as the offset, so this must run before the character's first byte
    // is written.
    LONG at = FilePosition(t.out.file());
    if (at < 0)
        return errorMessage;
    if (static_cast<DWORD>(at) >= kFntLimit)
        return tooLargeMessage;
    t.table[code].offset = static_cast<WORD>(at);
    return kFontOk;
}

WORD WriteBlankColumns(XfrToFnt& t, int columns, WORD message)
{
    return WriteZeros(t.out.file(), static_cast<DWORD>(columns) * t.header.dfPixHeight) ? static_cast<WORD>(kFontOk) : message;
}

// A stored glyph must fit the working buffers and lie inside the cell.
bool GlyphFits(const XfrToFnt& t, const CharHeader& ch)
{
    // Blank rows over the glyph: an ascent of 12 and a top of 9 leave 3, and a height of 9 then
    // fills rows 3 to 11.
    const int above = t.header.dfAscent - ch.top;
    return ch.width > 0 && ch.width <= t.header.dfMaxWidth && ch.height > 0 && ch.bodySize <= t.coded.size &&
           above >= 0 && above + ch.height <= t.header.dfPixHeight;
}

WORD WriteGlyphColumns(XfrToFnt& t, const CharHeader& ch)
{
    const int rowBytes = RowBytes(ch.width);
    const int above = t.header.dfAscent - ch.top;
    BYTE* column = t.column.data();
    for (int j = 0; j < rowBytes; ++j) {
        // The glyph covers just its own rows; without this, those above and below could keep bytes
        // of an earlier glyph.
        std::memset(column, 0, t.column.size);
        // Picks byte j of each row. With 2 row bytes and 3 rows above, byte 4 * 2 + 1 = 9 goes to
        // column[7] of the second column.
        for (int r = 0; r < ch.height; ++r)
            column[above + r] = t.rows.data()[static_cast<size_t>(r) * rowBytes + j];
        if (!WriteBytes(t.out.file(), column, t.header.dfPixHeight))
            return kFntWriteChar2;
    }
    return kFontOk;
}

WORD TranslateCharacter(XfrToFnt& t, int code)
{
    WORD message = NextOffset(t, code, kFntError1, kFntTooLarge1);
    if (message)
        return message;
    CharHeader ch{};
    if (t.offsets[code] != 0) {
        if (!SeekTo(t.in, t.offsets[code]))
            return kXfrSeekChar;
        if (!ReadBytes(t.in, &ch, sizeof ch))
            return kXfrReadCharHeader;
    }
    // A code without a glyph, or with an empty body, becomes a blank one pixel wide.
    if (t.offsets[code] == 0 || ch.bodySize == 0) {
        t.table[code].width = 1;
        t.widthSum += 1;
        return WriteBlankColumns(t, 1, t.offsets[code] == 0 ? kFntWriteChar5 : kFntWriteChar4);
    }
    // The order matters: the sizes are checked before the read fills `coded`, and the body is read
    // before it is decoded.
    if (!GlyphFits(t, ch) || !ReadBytes(t.in, t.coded.data(), ch.bodySize) ||
        DecodeRows(t.coded.data(), ch.bodySize, RowBytes(ch.width), ch.height, t.rows.data()) !=
            RowCodecResult::Ok)
        return kXfrReadCharData;
    t.table[code].width = ch.width;
    t.widthSum += ch.width;
    return WriteGlyphColumns(t, ch);
}

WORD WriteExtraEntry(XfrToFnt& t)
{
    // A blank of average width behind the last character, such as entry 127 for a font ending at
    // 126.
    const int extra = t.header.dfLastChar + 1;
    WORD message = NextOffset(t, extra, kFntError2, kFntTooLarge2);
    if (message)
        return message;
    t.table[extra].width = t.header.dfAvgWidth;
    t.widthSum += t.header.dfAvgWidth;
    return WriteBlankColumns(t, RowBytes(t.header.dfAvgWidth), kFntWriteChar6);
}

WORD Translate(XfrToFnt& t)
{
    WORD message = ReadXfrHead(t);
    if (!message) {
        MakeFntHeader(t.header);
        message = AllocateBuffers(t);
    }
    if (!message)
        message = WriteFntHead(t);
    if (!message)
        message = WriteFace(t);
    // An int counter lets the loop end even when dfLastChar is 255.
    for (int c = t.header.dfFirstChar; !message && c <= t.header.dfLastChar; ++c)
        message = TranslateCharacter(t, c);
    if (!message)
        message = WriteExtraEntry(t);
    if (message)
        return message;
    // Bits to bytes, rounded up and then made even: a sum of 705 gives 89, stored as 90.
    DWORD widthBytes = (t.widthSum + 7) / 8;
    t.header.dfWidthBytes = static_cast<WORD>(widthBytes + (widthBytes & 1));
    LONG length = FileLength(t.out.file());
    if (length < 0)
        return kFntError3;
    t.header.dfSize = static_cast<DWORD>(length);
    return WriteFntHead(t);
}

}  // namespace

WORD TranslateXfrToFnt(LPCSTR input, LPCSTR output)
{
    return RunTranslation<XfrToFnt>(input, output, Translate);
}
