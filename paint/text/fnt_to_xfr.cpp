// TranslateFntToXfr: a Windows font file of version 2 becomes a VNX bitmap
// font. Each glyph is trimmed of its blank top and bottom rows, coded with
// the row codec and measured for the EXTTEXTMETRIC.
#include "font_io.h"
#include "font_messages.h"
#include "font_records.h"
#include "font_translate.h"
#include "row_codec.h"
#include "translation_run.h"

#include <cstring>

namespace {

// One entry of the font file's character table, read straight from disk: the glyph's width in
// pixels and the place of its bitmap, counted from the start of the file.
struct FntEntry {
    WORD width;
    WORD offset;
};

// All state of one translation. The table and the offsets are indexed by character code, not by
// distance from dfFirstChar, so offsets outside the font's range stay 0. The header starts as the
// input's and is later changed in place into the output's.
struct FntToXfr {
    HFILE in = HFILE_ERROR;
    PendingOutput out;
    FontHeader header{};
    FntEntry table[kCodeCount + 1] = {};
    DWORD offsets[kCodeCount] = {};
    PfmExtension extension{};
    AdditionalBlock additional{};
    ExtTextMetric etm{};
    WorkBuffer bitmap;  // one glyph as rows
    WorkBuffer coded;   // one coded body

    // Closes the input on every way out, so the steps can return a message at once; HFILE_ERROR
    // marks a file that was not opened.
    ~FntToXfr()
    {
        if (in != HFILE_ERROR)
            _lclose(in);
    }
};

// Measure uses these by index: 0 to 3 give capital height, x-height, ascent and descent, and 5
// gives the average width.
const BYTE kMeasuring[6] = {'H', 'x', 'd', 'p', 'M', 'N'};
const char kDeviceName[] = "WINDOWS";

bool UsableHeader(const FontHeader& h)
{
    return h.dfPixHeight > 0 && h.dfAscent <= h.dfPixHeight;
}

// Reads the header, one reserved byte and the character table in file order. Each read goes on
// where the last one stopped, so none can be dropped or moved.
WORD ReadFntHead(FntToXfr& t)
{
    FontHeader& h = t.header;
    if (!ReadBytes(t.in, &h, sizeof h))
        return kFntReadHeader;
    if (h.dfType & 1)
        return kFntNotBitmap;
    if (h.dfVersion != kFntVersion2)
        return kFntNotVersion2;
    if (!UsableHeader(h))
        return kFntReadHeader;
    BYTE reserved;
    if (!ReadBytes(t.in, &reserved, 1))
        return kFntReadByte;
    if (h.dfFirstChar > h.dfLastChar)
        return kFntReadOffsets;
    // Both ends of the range count, and one closing entry follows: codes 32 to 255 give 225
    // entries. That closing entry is why the table has one slot more than kCodeCount.
    const DWORD entries = static_cast<DWORD>(h.dfLastChar - h.dfFirstChar) + 2;
    if (!ReadBytes(t.in, &t.table[h.dfFirstChar], entries * sizeof(FntEntry)))
        return kFntReadOffsets;
    return kFontOk;
}

// The face name: bytes up to a zero, at most 49 of them, so that the field
// always keeps its terminator; the end of the file ends the name too.
WORD ReadFace(FntToXfr& t)
{
    // Without a face offset the name field simply keeps its zeros.
    if (t.header.dfFace == 0)
        return kFontOk;
    if (!SeekTo(t.in, t.header.dfFace))
        return kFntSeekFace;
    char face[kNameFieldSize] = {};
    UINT got = _lread(t.in, face, sizeof face - 1);
    if (got == static_cast<UINT>(HFILE_ERROR))
        return kFntReadFace;
    std::memcpy(t.additional.faceName, face, strnlen(face, sizeof face));
    return kFontOk;
}

// Turns the header into the output's and fills the metrics with fallbacks, which Measure replaces
// for the characters the font has. It must come after ReadFace, because it overwrites dfFace, the
// place of the name in the input.
void PrepareBlocks(FntToXfr& t)
{
    FontHeader& h = t.header;
    h.dfVersion = kXfrVersion;
    h.dfWidthBytes = 0;
    h.dfDevice = kXfrAdditionalPlace;
    h.dfFace = kXfrFacePlace;
    h.dfBitsPointer = 0;
    t.extension.size = sizeof(PfmExtension);
    t.extension.extTextMetricOffset = kXfrEtmPlace;
    std::strncpy(t.additional.deviceName, kDeviceName, sizeof t.additional.deviceName);
    t.additional.marker = kAdditionalMarker;
    std::memcpy(t.additional.measuring, kMeasuring, sizeof kMeasuring);

    ExtTextMetric& e = t.etm;
    const SHORT height = static_cast<SHORT>(h.dfPixHeight);
    const SHORT ascent = static_cast<SHORT>(h.dfAscent);
    e.size = sizeof(ExtTextMetric);
    // Twentieths of a point: a 12 point font gets 240.
    e.pointSize = static_cast<SHORT>(h.dfPoints * 20);
    e.orientation = 1;
    e.masterHeight = e.minScale = e.maxScale = e.masterUnits = height;
    // Fallbacks for a font without the measuring letters; with height 16 and ascent 13, all three
    // become 13 and the descent 3.
    e.capHeight = e.xHeight = e.lowerCaseAscent = ascent;
    e.lowerCaseDescent = static_cast<SHORT>(height - ascent);
    e.superScript = 0;
    e.subScript = e.superScriptSize = e.subScriptSize = height;
    e.underlineOffset = 0;
    e.underlineWidth = 1;
    e.doubleUpperUnderlineOffset = 2;
    e.doubleLowerUnderlineOffset = 0;
    e.doubleUpperUnderlineWidth = e.doubleLowerUnderlineWidth = 1;
    e.strikeOutOffset = 1;
    e.strikeOutWidth = 1;
}

// One pair of buffers serves all glyphs, so both are sized for the widest one the header
// announces; the coded buffer takes the codec's own upper limit for that many rows.
WORD AllocateBuffers(FntToXfr& t)
{
    const size_t rowBytes = static_cast<size_t>(RowBytes(t.header.dfMaxWidth));
    const size_t height = t.header.dfPixHeight;
    if (!t.bitmap.Allocate(rowBytes * height))
        return kInputCharBuffer;
    if (!t.coded.Allocate(LargestBody(static_cast<int>(rowBytes), static_cast<int>(height))))
        return kOutputCharBuffer;
    return kFontOk;
}

// Runs twice. The first call reserves the room in front of the glyphs while the offsets are still
// zero, and the second overwrites it with the final values. The blocks have fixed sizes, so the
// second call does not reach the glyph data.
WORD WriteXfrHead(FntToXfr& t)
{
    HFILE f = t.out.file();
    if (!SeekTo(f, 0))
        return kXfrRewind;
    if (!WriteBytes(f, &t.header, sizeof t.header))
        return kXfrWriteHeader;
    if (!WriteBytes(f, t.offsets, sizeof t.offsets))
        return kXfrWriteOffsets;
    if (!WriteBytes(f, &t.extension, sizeof t.extension))
        return kXfrWriteExtension;
    if (!WriteBytes(f, &t.additional, sizeof t.additional))
        return kXfrWriteAdditional;
    if (!WriteBytes(f, &t.etm, sizeof t.etm))
        return kXfrWriteEtm;
    return kFontOk;
}

// Reads a glyph's byte columns into rows of the bitmap buffer.
WORD ReadGlyph(FntToXfr& t, const FntEntry& entry, int width)
{
    const int rowBytes = RowBytes(width);
    const int height = t.header.dfPixHeight;
    const size_t bytes = static_cast<size_t>(rowBytes) * height;
    // The width comes from the character table and may exceed dfMaxWidth, by which the buffer was
    // sized.
    if (bytes > t.bitmap.size)
        return kFntRead;
    // Clearing first removes the previous glyph, so a character of zero width comes out blank
    // without any read.
    std::memset(t.bitmap.data(), 0, t.bitmap.size);
    if (entry.width == 0)
        return kFontOk;
    WorkBuffer columns;
    if (!columns.Allocate(bytes))
        return kInputCharBuffer;
    if (!SeekTo(t.in, entry.offset))
        return kFntSeekChar;
    if (!ReadBytes(t.in, columns.data(), static_cast<DWORD>(bytes)))
        return kFntRead;
    // The file stores a glyph one byte column after another, the codec wants rows. With height 12
    // and 2 bytes per row, the second byte of row 3 moves from 1 * 12 + 3 = 15 to 3 * 2 + 1 = 7.
    for (int j = 0; j < rowBytes; ++j)
        for (int r = 0; r < height; ++r)
            t.bitmap.data()[static_cast<size_t>(r) * rowBytes + j] = columns.data()[static_cast<size_t>(j) * height + r];
    return kFontOk;
}

bool RowBlank(const BYTE* row, int rowBytes)
{
    for (int i = 0; i < rowBytes; ++i)
        if (row[i])
            return false;
    return true;
}

// Takes font metrics from the trimmed box of certain characters. ch.top is the height of the box's
// upper edge above the baseline, so it is negative for a box that starts below it.
void Measure(FntToXfr& t, int code, const CharHeader& ch)
{
    const BYTE* m = t.additional.measuring;
    ExtTextMetric& e = t.etm;
    if (code == m[5])
        t.header.dfAvgWidth = ch.width;
    if (code == m[0])
        e.capHeight = ch.top;
    if (code == m[1])
        e.xHeight = ch.top;
    if (code == m[2])
        e.lowerCaseAscent = ch.top;
    // The part below the baseline: a top of 7 and a height of 10 give 3.
    if (code == m[3])
        e.lowerCaseDescent = static_cast<SHORT>(ch.height - ch.top);
    if (code == '_') {
        e.underlineOffset = ch.top;
        e.underlineWidth = static_cast<SHORT>(ch.height);
    }
    if (code == '-') {
        e.strikeOutOffset = static_cast<SHORT>(ch.top - ch.height);
        e.strikeOutWidth = static_cast<SHORT>(ch.height);
    }
}

// Reads, trims, codes and appends one glyph, and notes where it went. The output position must be
// at the end of the data written so far.
WORD TranslateCharacter(FntToXfr& t, int code)
{
    const FntEntry entry = t.table[code];
    int width = entry.width;
    // A character without a width still gets a blank glyph: one pixel wide in a variable pitch
    // font, the common width in a fixed one. If that is 0 too, the font is refused.
    if (width == 0)
        width = (t.header.dfPitchAndFamily & kVariablePitch) ? 1 : t.header.dfPixWidth;
    WORD message = width > 0 ? ReadGlyph(t, entry, width) : static_cast<WORD>(kFntRead);
    if (message)
        return message;
    const int rowBytes = RowBytes(width);
    const int height = t.header.dfPixHeight;
    const BYTE* rows = t.bitmap.data();
    int d = 0;
    while (d < height && RowBlank(rows + static_cast<size_t>(d) * rowBytes, rowBytes))
        ++d;
    int e = 0;
    // Stopping at height - d keeps a row from being counted from both ends; for a blank glyph d is
    // the height and e stays 0.
    while (e < height - d && RowBlank(rows + static_cast<size_t>(height - 1 - e) * rowBytes, rowBytes))
        ++e;
    int stored = height - d - e;
    // With ascent 13 this gives d = 12 and a top of 1.
    if (d == height) {  // blank: one row just above the baseline
        d = t.header.dfAscent > 0 ? t.header.dfAscent - 1 : 0;
        stored = 1;
    }
    CharHeader ch{};
    ch.top = static_cast<SHORT>(t.header.dfAscent - d);
    ch.width = static_cast<WORD>(width);
    ch.height = static_cast<WORD>(stored);
    ch.advance = static_cast<WORD>(width);
    size_t size = EncodeRows(rows + static_cast<size_t>(d) * rowBytes, rowBytes, stored, t.coded.data(), t.coded.size);
    // bodySize has 16 bits, so a longer body could not be recorded.
    if (size == 0 || size > 0xFFFF)
        return kXfrWriteCharData;
    ch.bodySize = static_cast<WORD>(size);
    Measure(t, code, ch);
    // Taken before the write, so the offset leads to the CharHeader, with the coded rows right
    // behind it.
    LONG at = FilePosition(t.out.file());
    if (at < 0)
        return kXfrError2;
    t.offsets[code] = static_cast<DWORD>(at);
    if (!WriteBytes(t.out.file(), &ch, sizeof ch))
        return kXfrWriteCharHeader;
    if (!WriteBytes(t.out.file(), t.coded.data(), ch.bodySize))
        return kXfrWriteCharData;
    return kFontOk;
}

// Derives the metrics that depend on measured ones, so it has to wait for the last character.
// Height 16, capital height 10 and descent 3 leave an internal leading of 3.
void FinishMetrics(FntToXfr& t)
{
    ExtTextMetric& e = t.etm;
    t.header.dfInternalLeading = static_cast<WORD>(t.header.dfPixHeight - e.capHeight - e.lowerCaseDescent);
    t.header.dfBitsOffset = t.header.dfDevice + 52;
    e.superScript = static_cast<SHORT>(e.capHeight - e.xHeight);
    e.subScript = static_cast<SHORT>(-e.lowerCaseDescent);
    e.doubleUpperUnderlineOffset = static_cast<SHORT>(2 * e.underlineWidth + e.underlineOffset);
    e.doubleLowerUnderlineOffset = e.underlineOffset;
    e.doubleUpperUnderlineWidth = e.doubleLowerUnderlineWidth = e.underlineWidth;
}

// Runs the steps in order; the first message other than kFontOk stops the rest and is returned.
WORD Translate(FntToXfr& t)
{
    WORD message = ReadFntHead(t);
    if (!message)
        message = ReadFace(t);
    if (!message) {
        PrepareBlocks(t);
        message = AllocateBuffers(t);
    }
    if (!message)
        message = WriteXfrHead(t);
    // The counter is an int, so a last code of 255 still ends the loop.
    for (int c = t.header.dfFirstChar; !message && c <= t.header.dfLastChar; ++c)
        message = TranslateCharacter(t, c);
    if (message)
        return message;
    // The full length is known only now, hence the second writing of the head.
    LONG length = FileLength(t.out.file());
    if (length < 0)
        return kXfrError1;
    t.header.dfSize = static_cast<DWORD>(length);
    FinishMetrics(t);
    return WriteXfrHead(t);
}

}  // namespace

WORD TranslateFntToXfr(LPCSTR input, LPCSTR output)
{
    return RunTranslation<FntToXfr>(input, output, Translate);
}
