// Parsing binary menu templates: a header of two words (version, offset of
// the items), then items, each a word of MF_* flags, an id word unless it
// is a popup, and its text; a popup's items follow it; MF_END marks the
// last item of each level.
#include "kernel_resource.h"

#include "byte_reader.h"

namespace {

constexpr WORD kPopup = 0x0010;
constexpr WORD kEnd = 0x0080;
// Deeper nesting than any menu bar has is taken for damaged data.
constexpr int kDeepestLevel = 32;

bool ParseItems(ByteReader& reader, std::vector<ParsedMenuItem>& items, int level)
{
    if (level > kDeepestLevel)
        return false;
    for (;;) {
        WORD flags;
        ParsedMenuItem item;
        if (!reader.Word(flags))
            return false;
        item.flags = flags & ~kEnd;
        if (!(flags & kPopup) && !reader.Word(item.id))
            return false;
        if (!reader.String(item.text))
            return false;
        if (flags & kPopup) {
            if (!ParseItems(reader, item.items, level + 1))
                return false;
        } else {
            item.separator = item.id == 0 && item.text.empty();
        }
        items.push_back(std::move(item));
        if (flags & kEnd)
            return true;
    }
}

}  // namespace

bool ParseMenuTemplate(const BYTE* data, DWORD size, ParsedMenu& menu)
{
    ByteReader reader(data, size);
    WORD version, offset;
    ParsedMenu parsed;
    if (!reader.Word(version) || !reader.Word(offset) || !reader.Seek(reader.Offset() + offset) ||
        !ParseItems(reader, parsed.items, 0))
        return false;
    menu = std::move(parsed);
    return true;
}
