/*
 * Writes a rectangle of an image as a DOS EPS file, led line by line by the template EPS.DAT.
 * WriteEpsImage wraps the caller's handle in a FileChannel, WriteEps checks the picture and opens
 * the template, and WriteFromTemplate copies the expanded lines, then the hexadecimal rows, then
 * the trailer. The 30 header bytes are skipped at first and written last, because they hold the
 * length of the text. The inner writing functions return 0 for success, kSilent when nothing more
 * is to be shown, or the string id that WriteEpsImage puts in a box.
 */
#include "eps/eps_writer.h"

#include "file_channel.h"
#include "file_messages.h"
#include "globals.h"
#include "image_rows.h"
#include "imagestore.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

const int kSilent = -1;             // the failure was shown (or was a cancel)
const int kHeaderBytes = 30;        // the DOS EPS header
const size_t kTemplateLine = 149;   // longest template line taken at once
const size_t kExpandedLine = 1024;  // bound of one expanded line
const size_t kTemplateBuffer = 1024;
const int kTitleLimit = 70;
const int IDS_BUILDING_EPS_HEADER = 1043;
const int IDS_FILE_WRITE_ERROR = 1717;
const int IDS_CANNOT_OPEN_TEMPLATE = 1718;
const int IDS_BAD_TEMPLATE = 1719;

std::string Printed(const char* format, double a, double b)
{
    char text[96];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

std::string CurrentDate()
{
    const time_t now = std::time(nullptr);
    char text[32] = "";
    // ctime ends its text with a line feed; the 24 characters kept leave it out, so the tag does
    // not break the template line.
    if (const char* date = std::ctime(&now))
        std::snprintf(text, sizeof text, "%.24s", date);
    return text;
}

std::string TagText(char letter, const EpsValues& v, const char* title)
{
    char text[96];
    switch (letter) {
    case 'T':
        return title ? title : "";
    case 'D':
        return CurrentDate();
    case 'B':
        // The box reaches to width - 1 and height - 1 while 'S' below takes the full size: 100
        // pixels at 300 dpi give 23.76 here and 24 there.
        return Printed("0 0 %.6f %.6f", (v.width - 1) * 72.0 / v.xDpi, (v.height - 1) * 72.0 / v.yDpi);
    case 'S':
        return Printed("%.6f %.6f", v.width * 72.0 / v.xDpi, v.height * 72.0 / v.yDpi);
    case 'R':
        return "0 0";
    case 'W':
        std::snprintf(text, sizeof text, "%d", v.rowBytes);
        return text;
    case 'N':
        std::snprintf(text, sizeof text, "%d", v.colours - 1);
        return text;
    case 'U':
        // The negative height turns the picture over, since the rows are written from the top down
        // and PostScript counts y upwards.
        std::snprintf(text, sizeof text, "%d %d %d [%d 0 0 -%d 0 %d]", v.width, v.height, v.bits, v.width, v.height,
                      v.height);
        return text;
    case 'L': {
        const uint32_t r = (uint32_t)v.rowBytes;
        // (r + 62) / 63 is the number of hexadecimal lines in a row, rounded up: 50 rows of 13
        // bytes give 50 * (26 + 1) + 6 = 1356.
        std::snprintf(text, sizeof text, "%lu", (unsigned long)(uint32_t)((uint32_t)v.height * (2 * r + (r + 62) / 63) + 6));
        return text;
    }
    default:
        return std::string("<") + letter + ">";
    }
}

void Append(char* out, size_t size, size_t* used, const char* text, size_t count)
{
    // Needs a size of at least 1 and *used below size, or the unsigned subtraction wraps and the
    // copy runs past out. Text that does not fit is cut.
    const size_t room = size - 1 - *used;
    const size_t taken = count < room ? count : room;
    std::memcpy(out + *used, text, taken);
    *used += taken;
    out[*used] = '\0';
}

}  // namespace

EpsValues EpsValuesOf(const ImageSlot& image, int width, int height)
{
    EpsValues v = {};
    v.width = width;
    v.height = height;
    v.bits = image.bitsPerPixel * image.planes;
    // Rounds up to whole bytes: 100 pixels of 1 bit give 107 / 8 = 13.
    v.rowBytes = (int)(((long)v.bits * width + 7) / 8);
    v.colours = v.bits == 1 ? 2 : 256;
    // Three steps, the image's own resolution, the default, then 300, so that the divisions in
    // TagText never meet a zero.
    const int x = image.xResolution > 0 ? image.xResolution : DefaultImageXResolution;
    const int y = image.yResolution > 0 ? image.yResolution : DefaultImageYResolution;
    v.xDpi = x > 0 ? x : 300;
    v.yDpi = y > 0 ? y : 300;
    return v;
}

size_t ExpandTemplateLine(const char* line, char* out, size_t size, const EpsValues& values, const char* title)
{
    if (!out || size == 0)
        return 0;
    size_t used = 0;
    out[0] = '\0';
    for (const char* p = line; p && *p && used + 1 < size;) {
        // The tests run left to right and stop at the NUL, so a '<' at the end of the line reads
        // nothing beyond it. The replacement is not scanned again: a title holding "<W>" stays as
        // it is.
        if (p[0] == '<' && p[1] >= 'A' && p[1] <= 'Z' && p[2] == '>') {
            const std::string text = TagText(p[1], values, title);
            Append(out, size, &used, text.data(), text.size());
            p += 3;
        } else {
            Append(out, size, &used, p, 1);
            p++;
        }
    }
    return used;
}

std::string EpsGreyTable(HANDLE palette, int colours)
{
    if (colours == 2)
        return "0.0 1.0";
    std::string table;
    for (int i = 0; i < 256; i++) {
        const COLORREF c = GetPaletteEntry(palette, i);
        char value[16];
        // Every entry takes seven characters, blank included, as the weights add up to 1: pure red
        // gives "0.3000 ".
        std::snprintf(value, sizeof value, "%.4f ",
                      (0.30 * GetRValue(c) + 0.59 * GetGValue(c) + 0.11 * GetBValue(c)) / 255);
        table += value;
        if (i % 8 == 7)
            table += "\r\n";
    }
    return table;
}

std::string EpsHexRow(const uint8_t* row, int rowBytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve((size_t)rowBytes * 2 + ((size_t)rowBytes / 63 + 1) * 2);
    for (int i = 0; i < rowBytes; i++) {
        text += kDigits[row[i] >> 4];
        text += kDigits[row[i] & 15];
        if (i % 63 == 62)
            text += "\r\n";
    }
    text += "\r\n";  // a row of a multiple of 63 bytes ends with an empty line
    return text;
}

const char* EpsShortTitle(const char* name)
{
    // Returns a pointer into name, so it lasts only as long as name does. A long name without a
    // backslash is kept whole.
    if (!name || std::strlen(name) <= (size_t)kTitleLimit)
        return name;
    const char* slash = std::strrchr(name, '\\');
    return slash ? slash + 1 : name;
}

namespace {

// The template file, read line by line (each up to and including its LF,
// a longer line in pieces) and closed when done.
class TemplateLines {
public:
    explicit TemplateLines(HFILE file)
        : channel_{file, nullptr, OF_READ, "EPS.DAT", kProgressReading, -100}, input_(&channel_, kTemplateBuffer)
    {
    }
    ~TemplateLines() { _lclose(channel_.file); }
    // A copy would close the handle twice, and its input_ would still point to the channel_ of the
    // first object.
    TemplateLines(const TemplateLines&) = delete;
    TemplateLines& operator=(const TemplateLines&) = delete;

    // False at the end of the template.
    bool Next(std::string* line)
    {
        line->clear();
        while (line->size() < kTemplateLine) {
            // A refill fails at the end of the file and on a read error alike; a last line without
            // LF is still returned.
            if (input_.Held() == 0 && !input_.Refill())
                break;
            const char c = (char)*input_.Data();
            input_.Take(1);
            *line += c;
            if (c == '\n')
                break;
        }
        return !line->empty();
    }

private:
    FileChannel channel_;
    FileInput input_;
};

// The text of a template line or the header written; a short write shows
// "File write error" first.
int WriteTemplateText(FileChannel& out, const char* text, size_t count)
{
    if (WriteAll(&out, text, count))
        return 0;
    // Two boxes result: this one, then the one WriteEpsImage shows for the id returned.
    ErrorBox(LoadText(IDS_FILE_WRITE_ERROR));
    return IDS_OUT_OF_DISK;
}

int WriteExpanded(FileChannel& out, const std::string& line, const EpsValues& v, const char* title)
{
    char expanded[kExpandedLine];
    const size_t length = ExpandTemplateLine(line.c_str(), expanded, sizeof expanded, v, title);
    return WriteTemplateText(out, expanded, length);
}

int WriteData(ImageSlot* image, FileChannel& out, const RECT& r, const EpsValues& v)
{
    std::vector<uint8_t> row((size_t)v.rowBytes);
    ShowProgress(0, out.name, kProgressWriting);
    for (int y = 0; y < v.height; y++) {
        if (!FetchImageRows(image->pixels, r.left, r.top + y, v.width, 1, row.data(), row.size())) {
            MemoryErrorBox();
            return kSilent;
        }
        // The last row has y = height - 1 and so reports 100 percent. The yield may change
        // out.file, so the handle must not be kept in a local across it.
        if (v.height > 1 && !ReportAndYield(&out, y, v.height - 1)) {
            CancelBeep();
            return kSilent;
        }
        const std::string text = EpsHexRow(row.data(), v.rowBytes);
        if (!WriteAll(&out, text.data(), text.size()))
            return IDS_OUT_OF_DISK;
    }
    return 0;
}

int WriteTrailer(TemplateLines& lines, FileChannel& out, const EpsValues& v)
{
    std::string line;
    while (lines.Next(&line)) {
        // Goes on reading where WriteFromTemplate stopped. The marker must match with its CR LF,
        // and template text after it is not written.
        if (line == "<EOF>\r\n")
            return 0;
        if (const int result = WriteExpanded(out, line, v, out.name))
            return result;
    }
    ErrorBox(LoadText(IDS_BAD_TEMPLATE));
    return kSilent;
}

void PutLong(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; i++)
        at[i] = (uint8_t)(value >> (8 * i));
}

int WriteHeader(FileChannel& out)
{
    // The seek to the end gives the length, so all text must be written by now; a failed seek (-1)
    // also falls under the size check.
    const LONG end = _llseek(out.file, 0, 2);
    if (end < kHeaderBytes || _llseek(out.file, 0, 0) != 0) {
        ErrorBox(LoadText(IDS_FILE_WRITE_ERROR));
        return IDS_OUT_OF_DISK;
    }
    uint8_t header[kHeaderBytes] = {0xC5, 0xD0, 0xD3, 0xC6};
    PutLong(header + 4, kHeaderBytes);
    PutLong(header + 8, (uint32_t)(end - kHeaderBytes));
    header[28] = header[29] = 0xFF;
    return WriteTemplateText(out, reinterpret_cast<const char*>(header), sizeof header);
}

// The template's lines up to "<DATA>", the data, the trailer, the header.
int WriteFromTemplate(ImageSlot* image, FileChannel& out, const RECT& r, const EpsValues& v, HFILE templateFile)
{
    // Takes over the handle, so each return below closes the template.
    TemplateLines lines(templateFile);
    if (!YieldFile(&out)) {
        CancelBeep();
        return kSilent;
    }
    SetInfoLineText(LoadText(IDS_BUILDING_EPS_HEADER));
    if (_llseek(out.file, kHeaderBytes, 0) != kHeaderBytes) {
        ErrorBox(LoadText(IDS_FILE_WRITE_ERROR));
        return IDS_OUT_OF_DISK;
    }
    const char* title = EpsShortTitle(out.name);
    std::string line;
    while (lines.Next(&line)) {
        int result = 0;
        if (line == "<DATA>\r\n") {
            result = WriteData(image, out, r, v);
            if (result == 0)
                result = WriteTrailer(lines, out, v);
            if (result == 0)
                result = WriteHeader(out);
            if (result == 0)
                ShowProgress(100, out.name, kProgressWriting);
            return result;
        }
        if (line == "<GRAYS>\r\n") {
            const std::string table = EpsGreyTable(image->palette, v.colours);
            result = WriteTemplateText(out, table.data(), table.size());
        } else {
            result = WriteExpanded(out, line, v, title);
        }
        if (result)
            return result;
    }
    ErrorBox(LoadText(IDS_BAD_TEMPLATE));
    return kSilent;
}

int WriteEps(ImageSlot* image, FileChannel& out, const RECT& r)
{
    // Both edges belong to the rectangle, hence the + 1.
    const int width = r.right - r.left + 1;
    const int height = r.bottom - r.top + 1;
    if (image->planes != 1 || (image->bitsPerPixel != 1 && image->bitsPerPixel != 8) || width < 1 || height < 1 ||
        r.left < 0 || r.top < 0 || r.right >= image->width || r.bottom >= image->height) {
        NamedWarning(IDS_NOT_A_PICTURE, out.name);
        return kSilent;
    }
    OFSTRUCT ofs = {};
    const HFILE templateFile = OpenFile("EPS.DAT", &ofs, OF_READ);
    if (templateFile == HFILE_ERROR) {
        ErrorBox(LoadText(IDS_CANNOT_OPEN_TEMPLATE));
        return kSilent;
    }
    return WriteFromTemplate(image, out, r, EpsValuesOf(*image, width, height), templateFile);
}

}  // namespace

BOOL WriteEpsImage(HWND owner, ImageSlot* image, PictureFile* file, const RECT* rect)
{
    if (!image || !image->pixels || !file || file->file == HFILE_ERROR || !file->name)
        return FALSE;
    const RECT whole = {0, 0, image->width - 1, image->height - 1};
    // With -100 as the last percentage the first report is shown even at 0.
    FileChannel channel = {file->file, file->reopen, OF_WRITE, file->name, kProgressWriting, -100};
    const int result = WriteEps(image, channel, rect ? *rect : whole);
    // A yield may have reopened the file under another handle; the caller goes on with the current
    // one.
    file->file = channel.file;
    if (result == 0)
        return TRUE;
    if (result != kSilent)
        FileErrorBox(owner, file->name, result);
    return FALSE;
}
