// The classic 16-bit binary resource formats, written from plain records.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

typedef std::vector<uint8_t> Bytes;

// A resource (or a dialog's menu) named by number or by name.
struct ResourceName {
    uint16_t id = 0;   // non-zero when numbered
    std::string name;  // upper-case when named
};

struct MenuItemRecord {
    uint16_t flags = 0;  // MF_* options; MF_POPUP for popups
    uint16_t id = 0;
    bool separator = false;
    std::string text;
    std::vector<MenuItemRecord> items;  // a popup's items, never empty
};
// Header (version 0, offset 0), then the items; MF_END on the last item of
// each level.
Bytes EncodeMenu(const std::vector<MenuItemRecord>& items);

struct DialogItemRecord {
    int x = 0, y = 0, cx = 0, cy = 0;
    uint16_t id = 0;
    uint32_t style = 0;
    uint8_t classByte = 0;  // 0x80.. for a standard class, else 0
    std::string className;  // when classByte is 0
    std::string text;
};
struct DialogRecord {
    uint32_t style = 0;  // DS_SETFONT set exactly when a font is given
    int x = 0, y = 0, cx = 0, cy = 0;
    ResourceName menu;
    std::string className;
    std::string caption;
    int pointSize = 0;
    std::string faceName;
    std::vector<DialogItemRecord> items;  // at most 255
};
Bytes EncodeDialog(const DialogRecord& dialog);

struct AcceleratorRecord {
    uint8_t flags = 0;
    uint16_t key = 0;
    uint16_t id = 0;
};
// Five bytes an entry; 0x80 in the flags of the last.
Bytes EncodeAccelerators(const std::vector<AcceleratorRecord>& table);

// Strings by id, each at most 255 characters, into bundles of 16 strings
// (bundle number id / 16 + 1), each string a length byte and its characters.
std::map<uint16_t, Bytes> EncodeStringBundles(const std::map<uint16_t, std::string>& strings);
