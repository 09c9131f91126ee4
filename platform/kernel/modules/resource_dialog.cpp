// Parsing binary dialog templates.
//
// Header: style (dword), control count (byte), x, y, cx, cy (words), menu
// (0 none, 0xFF and a number, or a name), class name, caption, and with
// DS_SETFONT a point size word and a face name. Each control: x, y, cx, cy,
// id (words), style (dword), class (a byte 0x80.. for the standard classes,
// else a name), text, then a count byte and that many bytes of creation data.
#include "kernel_resource.h"

#include "byte_reader.h"

namespace {

constexpr DWORD kSetFont = 0x0040;  // DS_SETFONT
constexpr BYTE kOrdinalMark = 0xFF;
constexpr BYTE kFirstClassByte = 0x80;

const char* const kStandardClasses[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};

// A string whose first byte has been read already.
bool RestOfString(ByteReader& reader, BYTE first, std::string& text)
{
    return reader.Seek(reader.Offset() - 1) && reader.String(text) && first != 0;
}

bool ReadReference(ByteReader& reader, ResourceRef& reference)
{
    BYTE first;
    if (!reader.Byte(first))
        return false;
    if (first == 0)
        return true;
    if (first == kOrdinalMark)
        return reader.Word(reference.id);
    return RestOfString(reader, first, reference.name);
}

bool ReadClass(ByteReader& reader, ParsedDialogItem& item)
{
    BYTE first;
    if (!reader.Byte(first))
        return false;
    if (first & kFirstClassByte) {
        BYTE index = first - kFirstClassByte;
        if (index >= sizeof kStandardClasses / sizeof kStandardClasses[0])
            return false;
        item.classByte = first;
        item.className = kStandardClasses[index];
        return true;
    }
    return RestOfString(reader, first, item.className);
}

bool ReadItem(ByteReader& reader, ParsedDialogItem& item)
{
    BYTE extra;
    return reader.Short(item.x) && reader.Short(item.y) && reader.Short(item.cx) && reader.Short(item.cy) &&
        reader.Word(item.id) && reader.Dword(item.style) && ReadClass(reader, item) && reader.String(item.text) &&
        reader.Byte(extra) && reader.Bytes(extra, item.extra);
}

}  // namespace

bool ParseDialogTemplate(const BYTE* data, DWORD size, ParsedDialog& dialog)
{
    ByteReader reader(data, size);
    ParsedDialog parsed;
    BYTE count;
    if (!reader.Dword(parsed.style) || !reader.Byte(count) || !reader.Short(parsed.x) || !reader.Short(parsed.y) ||
        !reader.Short(parsed.cx) || !reader.Short(parsed.cy) || !ReadReference(reader, parsed.menu) ||
        !reader.String(parsed.className) || !reader.String(parsed.caption))
        return false;
    if (parsed.style & kSetFont) {
        WORD points;
        if (!reader.Word(points) || !reader.String(parsed.faceName))
            return false;
        parsed.pointSize = points;
    }
    parsed.items.resize(count);
    for (ParsedDialogItem& item : parsed.items) {
        if (!ReadItem(reader, item))
            return false;
    }
    dialog = std::move(parsed);
    return true;
}
