// Writing the binary resource formats; see rc_binary.h.
#include "rc_binary.h"

namespace {

// Encodes menus, dialogs, accelerators and string tables as byte vectors. The encoders append
// their fields through the Put helpers, which write numbers low byte first whatever the host's
// byte order. The fields carry no tags, so the order of the calls is the format. The limits in the
// header, such as 255 dialog items, are preconditions, and nothing here reports an error.
constexpr uint16_t kMenuPopup = 0x0010;
constexpr uint16_t kMenuEnd = 0x0080;
constexpr uint32_t kSetFont = 0x0040;
constexpr uint8_t kOrdinalMark = 0xFF;
constexpr uint8_t kLastAccelerator = 0x80;

void PutByte(Bytes& out, uint8_t value)
{
    out.push_back(value);
}

void PutWord(Bytes& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// The low word goes first, so 0x12345678 becomes 78 56 34 12.
void PutDword(Bytes& out, uint32_t value)
{
    PutWord(out, static_cast<uint16_t>(value & 0xFFFF));
    PutWord(out, static_cast<uint16_t>(value >> 16));
}

void PutString(Bytes& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

// A separator is written with no flags of its own, a zero id and empty text, whatever its record
// holds. A popup has no id word; its items follow right after its text, down to the one with the
// end flag. A popup with flags 0x10 that comes last is written as 0x90.
void PutMenuItems(Bytes& out, const std::vector<MenuItemRecord>& items)
{
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItemRecord& item = items[i];
        uint16_t flags = item.separator ? 0 : item.flags;
        if (i + 1 == items.size())
            flags |= kMenuEnd;
        PutWord(out, flags);
        if (!(flags & kMenuPopup))
            PutWord(out, item.separator ? 0 : item.id);
        PutString(out, item.separator ? "" : item.text);
        if (flags & kMenuPopup)
            PutMenuItems(out, item.items);
    }
}

void PutCoordinates(Bytes& out, int x, int y, int cx, int cy)
{
    // Negative positions wrap to two's complement: -1 is written as FF FF.
    for (int value : {x, y, cx, cy})
        PutWord(out, static_cast<uint16_t>(value));
}

void PutReference(Bytes& out, const ResourceName& name)
{
    // Id 0 means named, and an empty name then leaves a single zero byte. Id 300 is written as FF
    // 2C 01.
    if (name.id != 0) {
        PutByte(out, kOrdinalMark);
        PutWord(out, name.id);
    } else {
        PutString(out, name.name);
    }
}

}  // namespace

Bytes EncodeMenu(const std::vector<MenuItemRecord>& items)
{
    Bytes out;
    PutWord(out, 0);
    PutWord(out, 0);
    PutMenuItems(out, items);
    return out;
}

Bytes EncodeDialog(const DialogRecord& dialog)
{
    Bytes out;
    PutDword(out, dialog.style);
    PutByte(out, static_cast<uint8_t>(dialog.items.size()));
    PutCoordinates(out, dialog.x, dialog.y, dialog.cx, dialog.cy);
    PutReference(out, dialog.menu);
    PutString(out, dialog.className);
    PutString(out, dialog.caption);
    // The style bit tells a reader whether the font fields follow, so bit and fields must agree.
    if (dialog.style & kSetFont) {
        PutWord(out, static_cast<uint16_t>(dialog.pointSize));
        PutString(out, dialog.faceName);
    }
    for (const DialogItemRecord& item : dialog.items) {
        PutCoordinates(out, item.x, item.y, item.cx, item.cy);
        PutWord(out, item.id);
        PutDword(out, item.style);
        if (item.classByte)
            PutByte(out, item.classByte);
        else
            PutString(out, item.className);
        PutString(out, item.text);
        PutByte(out, 0);  // no creation data
    }
    return out;
}

Bytes EncodeAccelerators(const std::vector<AcceleratorRecord>& table)
{
    Bytes out;
    for (size_t i = 0; i < table.size(); ++i) {
        PutByte(out, static_cast<uint8_t>(table[i].flags | (i + 1 == table.size() ? kLastAccelerator : 0)));
        PutWord(out, table[i].key);
        PutWord(out, table[i].id);
    }
    return out;
}

std::map<uint16_t, Bytes> EncodeStringBundles(const std::map<uint16_t, std::string>& strings)
{
    std::map<uint16_t, Bytes> bundles;
    for (const auto& [id, text] : strings) {
        // Id 37 falls in bundle 37 / 16 + 1 = 3, which covers ids 32 to 47, and takes slot 5. The
        // first id met in a bundle writes all 16 slots, so later ones are skipped. A missing id
        // becomes a zero length byte, which keeps the others in their slots.
        uint16_t bundle = static_cast<uint16_t>(id / 16 + 1);
        if (bundles.count(bundle))
            continue;
        Bytes& out = bundles[bundle];
        for (int slot = 0; slot < 16; ++slot) {
            auto found = strings.find(static_cast<uint16_t>((bundle - 1) * 16 + slot));
            std::string value = found == strings.end() ? "" : found->second;
            PutByte(out, static_cast<uint8_t>(value.size()));
            out.insert(out.end(), value.begin(), value.end());
        }
    }
    return bundles;
}
