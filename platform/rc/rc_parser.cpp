// The statements of resource scripts; see rc_parser.h.
#include "rc_parser.h"

#include "rc_builtin_names.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <strings.h>

namespace {

// Resource type numbers.
constexpr uint16_t kCursorType = 1;
constexpr uint16_t kBitmapType = 2;
constexpr uint16_t kIconType = 3;
constexpr uint16_t kMenuType = 4;
constexpr uint16_t kDialogType = 5;
constexpr uint16_t kStringType = 6;
constexpr uint16_t kAcceleratorType = 9;
constexpr uint16_t kRcDataType = 10;

// Window style bits OR-ed into the 32-bit style fields. kCaption covers two bits, 0x00800000 and
// 0x00400000, so a style that has it also has kBorder.
constexpr uint32_t kChild = 0x40000000;
constexpr uint32_t kVisible = 0x10000000;
constexpr uint32_t kPopup = 0x80000000;
constexpr uint32_t kBorder = 0x00800000;
constexpr uint32_t kSysMenu = 0x00080000;
constexpr uint32_t kCaption = 0x00C00000;
constexpr uint32_t kVScroll = 0x00200000;
constexpr uint32_t kGroup = 0x00020000;
constexpr uint32_t kTabStop = 0x00010000;
constexpr uint32_t kSetFont = 0x00000040;

constexpr uint8_t kButton = 0x80;
constexpr uint8_t kEdit = 0x81;
constexpr uint8_t kStatic = 0x82;
constexpr uint8_t kListBox = 0x83;
constexpr uint8_t kScrollBar = 0x84;
constexpr uint8_t kComboBox = 0x85;

// Both limits are inclusive: a string of 255 passes and one of 256 throws, and the 256th control
// is refused. The error messages spell out 255 themselves, so a changed limit must be changed
// there as well.
constexpr size_t kLongestString = 255;
constexpr size_t kMostControls = 255;

// Accepted wherever SkipMemoryOptions runs and then dropped; none of them leaves a trace in the
// compiled resource.
const char* const kMemoryOptions[] = {"PRELOAD", "LOADONCALL", "FIXED",  "MOVEABLE", "DISCARDABLE",
                                      "PURE",    "IMPURE",     "SHARED", "NONSHARED"};

struct NamedFlag {
    const char* keyword;
    uint16_t flag;
};

// The popup bit 0x0010 is left out because no keyword sets it; Popup() adds it by itself.
const NamedFlag kMenuOptions[] = {
    {"GRAYED", 0x0001}, {"INACTIVE", 0x0002}, {"CHECKED", 0x0008},
    {"MENUBARBREAK", 0x0020}, {"MENUBREAK", 0x0040}, {"HELP", 0x4000},
};

// ASCII carries no bits. It stands in the table so that the keyword is accepted, and it does not
// clear a VIRTKEY given in the same entry.
const NamedFlag kAcceleratorOptions[] = {
    {"VIRTKEY", 0x01}, {"NOINVERT", 0x02}, {"SHIFT", 0x04}, {"CONTROL", 0x08}, {"ALT", 0x10}, {"ASCII", 0x00},
};

// The control statements with fixed classes: LTEXT "text", id, x, y, cx,
// cy [, style]; the text is missing for the kinds without one. A given
// style is added to the default (NOT takes bits away).
struct ControlKind {
    const char* keyword;
    bool hasText;
    uint8_t classByte;
    // Without kChild and kVisible, which OptionalStyle adds for each control.
    uint32_t defaultStyle;
};

// The low bits mean something different for each class, so a value is only valid beside its class
// byte. EDITTEXT, for example, ends up as 0x50810000 once the child and visible bits are added to
// its border and tab stop.
const ControlKind kControlKinds[] = {
    {"LTEXT", true, kStatic, 0x00 | kGroup},
    {"RTEXT", true, kStatic, 0x02 | kGroup},
    {"CTEXT", true, kStatic, 0x01 | kGroup},
    {"PUSHBUTTON", true, kButton, 0x00 | kTabStop},
    {"DEFPUSHBUTTON", true, kButton, 0x01 | kTabStop},
    {"CHECKBOX", true, kButton, 0x02 | kTabStop},
    {"AUTOCHECKBOX", true, kButton, 0x03 | kTabStop},
    {"RADIOBUTTON", true, kButton, 0x04},
    {"AUTORADIOBUTTON", true, kButton, 0x09},
    {"GROUPBOX", true, kButton, 0x07},
    {"EDITTEXT", false, kEdit, 0x00 | kBorder | kTabStop},
    {"LISTBOX", false, kListBox, 0x01 | kBorder | kVScroll},
    {"COMBOBOX", false, kComboBox, 0x01 | kTabStop},
    {"SCROLLBAR", false, kScrollBar, 0x00},
};

constexpr uint32_t kIconStyle = 0x03;  // SS_ICON

// Must stay in the order of the class bytes, kButton to kComboBox without a gap, because
// GenericControl adds the index to kButton: "LISTBOX" is at index 3 and gives 0x83.
const char* const kStandardClasses[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};

// The detour through unsigned char is needed because toupper is undefined for negative values,
// which a plain char above 0x7F may have.
std::string UpperCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return text;
}

// A recursive descent parser over one shared cursor. Statement() reads a resource's name and type
// and hands over to the method for that type, which consumes exactly its own part of the script,
// fills a record, has it encoded and passes the bytes to Add(). Strings take another way: they
// gather in strings_ and become resources only when the script is finished. The first fault
// throws, so a half-read resource never reaches the result.
class ScriptParser {
public:
    // Symbols, preprocessor and the list of read files are kept as references and have to outlive
    // the parser.
    ScriptParser(const std::vector<Token>& tokens, const Location& end, const Symbols& symbols,
                 const Preprocessor& files, std::vector<std::string>& filesRead)
        : cursor_(tokens, end), symbols_(symbols), files_(files), filesRead_(filesRead)
    {
    }

    // To be called once per parser, since the result is moved out of resources_ at the end.
    std::vector<CompiledResource> Parse()
    {
        while (!cursor_.AtEnd())
            Statement();
        // Has to wait for the end of the script: a bundle can hold strings from several
        // STRINGTABLE statements, so none is complete earlier. Going through Add() also gives the
        // bundles the check for duplicates.
        for (auto& [bundle, data] : EncodeStringBundles(strings_))
            Add(kStringType, ResourceName{bundle, ""}, std::move(data), cursor_.Where());
        // The explicit move is needed because a member, unlike a local variable, would be copied
        // on return.
        return std::move(resources_);
    }

private:
    // ---- Common pieces ----------------------------------------------

    int64_t Number() { return EvaluateExpression(cursor_, symbols_, UnknownNames::AreErrors).value; }

    // Both bounds are allowed. The range check is what makes the narrowing casts of the callers
    // harmless, so their bounds must fit the type they cast to, apart from the negative ids in
    // ControlId().
    int64_t NumberIn(int64_t lowest, int64_t highest, const char* what)
    {
        // Taken before the expression is read, so that the error points at its first token and not
        // behind it.
        Location where = cursor_.Where();
        int64_t value = Number();
        if (value < lowest || value > highest)
            throw RcError(where, std::string(what) + " " + std::to_string(value) + " is out of range");
        return value;
    }

    // Control ids may be written -1 for "no id".
    uint16_t ControlId() { return static_cast<uint16_t>(NumberIn(-32768, 65535, "id")); }
    int Coordinate() { return static_cast<int>(NumberIn(-32768, 32767, "coordinate")); }

    void Comma() { cursor_.ExpectPunct(","); }

    // An empty string is accepted here; callers that can't use one must check for it themselves.
    std::string String(const char* what)
    {
        const Token& token = cursor_.Next();
        if (token.kind != TokenKind::String)
            throw RcError(token.where, std::string("expected ") + what + " in quotes, found '" + token.text + "'");
        return token.text;
    }

    void Begin()
    {
        if (!cursor_.TakeKeyword("BEGIN") && !cursor_.TakePunct("{"))
            throw RcError(cursor_.Where(), "expected BEGIN, found '" + cursor_.Peek().text + "'");
    }

    // Both spellings are taken independently of how the block was opened. Without an end the token
    // is left alone, which lets the callers use this as their loop condition.
    bool TakeEnd() { return cursor_.TakeKeyword("END") || cursor_.TakePunct("}"); }

    // Only the existence counts; the value found for a built-in name is thrown away and NumberIn
    // works it out again.
    bool IsDefinedName(const std::string& name) const
    {
        int64_t value;
        return symbols_.Find(name) || LookupBuiltinName(name, value);
    }

    // A name token: a number or defined name gives a number, any other
    // identifier or a string a name.
    ResourceName Name()
    {
        const Token& token = cursor_.Peek();
        // With "#define MAIN 101" the token MAIN gives {101, ""}, without it {0, "MAIN"}. A quoted
        // "101" stays a name. Upper case makes names that differ only in case the same resource.
        if (token.kind == TokenKind::String || (token.kind == TokenKind::Identifier && !IsDefinedName(token.text))) {
            cursor_.Next();
            // Id 0 marks a named resource, so an empty text would leave a resource with neither
            // number nor name. The range below starts at 1 for the same reason.
            if (token.text.empty())
                throw RcError(token.where, "empty resource name");
            return ResourceName{0, UpperCase(token.text)};
        }
        return ResourceName{static_cast<uint16_t>(NumberIn(1, 65535, "resource number")), ""};
    }

    void SkipMemoryOptions()
    {
        // The options may come in any order and be repeated. After a hit the rest of the table is
        // skipped by the short circuit and the next round starts from the top; the loop ends with
        // the first round that takes nothing.
        for (bool more = true; more;) {
            more = false;
            for (const char* option : kMemoryOptions)
                more = more || cursor_.TakeKeyword(option);
        }
    }

    // Takes one keyword at most. The return value tells whether one was there, which the flags
    // can't, as ASCII changes none of them. Flags is a template parameter so that callers can pass
    // fields of different integer types.
    template <typename Flags, size_t N>
    bool TakeFlag(const NamedFlag (&table)[N], Flags& flags)
    {
        for (const NamedFlag& entry : table) {
            if (cursor_.TakeKeyword(entry.keyword)) {
                flags = static_cast<Flags>(flags | entry.flag);
                return true;
            }
        }
        return false;
    }

    // Type and name together identify a resource: menu 1 and dialog 1 can stand side by side, a
    // second menu 1 throws. Resources keep the order in which they were added.
    void Add(uint16_t type, const ResourceName& name, Bytes data, const Location& where)
    {
        for (const CompiledResource& known : resources_) {
            if (known.type == type && known.name.id == name.id && known.name.name == name.name)
                throw RcError(where, "resource " + (name.id ? std::to_string(name.id) : name.name) +
                                         " of this type is defined twice");
        }
        resources_.push_back(CompiledResource{type, name, std::move(data)});
    }

    // ---- Statements -------------------------------------------------

    void Statement()
    {
        Location where = cursor_.Where();
        // Must be tried before Name(), since a string table has no name and the keyword would be
        // taken for one.
        if (cursor_.TakeKeyword("STRINGTABLE")) {
            StringTable();
            return;
        }
        ResourceName name = Name();
        const Token& type = cursor_.Next();
        // The methods share one signature so that the table can call them through a member
        // pointer. A new resource type needs a row here and a method that takes name and location.
        struct Kind {
            const char* keyword;
            void (ScriptParser::*parse)(const ResourceName&, const Location&);
        };
        static const Kind kKinds[] = {
            {"MENU", &ScriptParser::Menu},
            {"DIALOG", &ScriptParser::Dialog},
            {"ACCELERATORS", &ScriptParser::Accelerators},
            {"BITMAP", &ScriptParser::Bitmap},
            {"CURSOR", &ScriptParser::Cursor},
            {"ICON", &ScriptParser::Icon},
            {"RCDATA", &ScriptParser::RcData},
        };
        for (const Kind& kind : kKinds) {
            if (IsKeyword(type, kind.keyword)) {
                // The options stand between the type and the body or file name, so one call here
                // serves all kinds in the table. StringTable() is reached another way and skips
                // its own.
                SkipMemoryOptions();
                (this->*kind.parse)(name, where);
                return;
            }
        }
        throw RcError(type.where, "unknown resource type '" + type.text + "'");
    }

    void StringTable()
    {
        SkipMemoryOptions();
        Begin();
        while (!TakeEnd()) {
            Location where = cursor_.Where();
            uint16_t id = static_cast<uint16_t>(NumberIn(0, 65535, "string id"));
            // The comma between id and text is optional, so the result is ignored.
            cursor_.TakePunct(",");
            std::string text = String("the string");
            if (text.size() > kLongestString)
                throw RcError(where, "string " + std::to_string(id) + " is longer than 255 characters");
            // emplace keeps the existing entry and reports false when the id is taken. strings_ is
            // shared by all string tables, so a repeated id is also caught between two of them.
            if (!strings_.emplace(id, text).second)
                throw RcError(where, "string " + std::to_string(id) + " is defined twice");
        }
    }

    // ---- MENU -------------------------------------------------------

    void Menu(const ResourceName& name, const Location& where)
    {
        Add(kMenuType, name, EncodeMenu(MenuItems(where)), where);
    }

    // Calls itself through Popup() for nested menus; each level consumes its own BEGIN and END.
    // `where` is only used to report an empty list, which is refused for popups as well as for the
    // whole menu.
    std::vector<MenuItemRecord> MenuItems(const Location& where)
    {
        std::vector<MenuItemRecord> items;
        Begin();
        while (!TakeEnd()) {
            const Token& token = cursor_.Next();
            if (IsKeyword(token, "MENUITEM"))
                items.push_back(MenuItem());
            else if (IsKeyword(token, "POPUP"))
                items.push_back(Popup());
            else
                throw RcError(token.where, "expected MENUITEM, POPUP or END, found '" + token.text + "'");
        }
        if (items.empty())
            throw RcError(where, "a menu needs at least one item");
        return items;
    }

    // Commas between options are optional, so ", GRAYED, CHECKED" and "GRAYED CHECKED" both give
    // 0x0001 | 0x0008 = 0x0009.
    uint16_t MenuOptions()
    {
        uint16_t flags = 0;
        for (;;) {
            bool comma = cursor_.TakePunct(",");
            if (!TakeFlag(kMenuOptions, flags)) {
                // Once a comma has been taken an option must follow; without a comma the missing
                // option just ends the list.
                if (comma)
                    throw RcError(cursor_.Where(), "expected a menu option, found '" + cursor_.Peek().text + "'");
                return flags;
            }
        }
    }

    MenuItemRecord MenuItem()
    {
        MenuItemRecord item;
        // A separator has neither text, id nor options, so those fields keep their initial values.
        if (cursor_.TakeKeyword("SEPARATOR")) {
            item.separator = true;
            return item;
        }
        item.text = String("the item text");
        Comma();
        item.id = static_cast<uint16_t>(NumberIn(0, 65535, "menu id"));
        item.flags = MenuOptions();
        return item;
    }

    MenuItemRecord Popup()
    {
        MenuItemRecord popup;
        Location where = cursor_.Where();
        popup.text = String("the popup text");
        // 0x0010 marks the item as one that opens a submenu: POPUP "File", GRAYED gives 0x0011.
        // The options must be read before the items, as they stand in front of BEGIN.
        popup.flags = static_cast<uint16_t>(MenuOptions() | 0x0010);
        popup.items = MenuItems(where);
        return popup;
    }

    // ---- ACCELERATORS -------------------------------------------------

    void Accelerators(const ResourceName& name, const Location& where)
    {
        std::vector<AcceleratorRecord> table;
        Begin();
        while (!TakeEnd())
            table.push_back(Accelerator());
        if (table.empty())
            throw RcError(where, "an accelerator table needs at least one entry");
        Add(kAcceleratorType, name, EncodeAccelerators(table), where);
    }

    // "^C" is the control character, "a" the character itself; a number or
    // a VK_ name is a virtual key with VIRTKEY, else a character code.
    AcceleratorRecord Accelerator()
    {
        AcceleratorRecord entry;
        Location where = cursor_.Where();
        // The key comes first in the entry, but what a quoted key means depends on VIRTKEY among
        // the options behind it. The text is therefore kept and only turned into a key once the
        // flags are known.
        bool quoted = cursor_.Peek().kind == TokenKind::String;
        std::string event = quoted ? cursor_.Next().text : "";
        int64_t key = quoted ? 0 : NumberIn(0, 65535, "key");
        Comma();
        entry.id = static_cast<uint16_t>(NumberIn(0, 65535, "command id"));
        // Unlike in MenuOptions(), each option here needs its comma.
        while (cursor_.TakePunct(",")) {
            if (!TakeFlag(kAcceleratorOptions, entry.flags))
                throw RcError(cursor_.Where(), "expected an accelerator option, found '" + cursor_.Peek().text + "'");
        }
        entry.key = quoted ? QuotedKey(event, entry.flags & 0x01, where) : static_cast<uint16_t>(key);
        return entry;
    }

    // "^c" gives 3 as a character ('C' - 'A' + 1) and 0x43 as a virtual key. Plain "c" gives 0x63
    // as a character and 0x43 as a virtual key, because the virtual keys of letters have the codes
    // of the capitals.
    static uint16_t QuotedKey(const std::string& event, bool virtualKey, const Location& where)
    {
        if (event.size() == 2 && event[0] == '^') {
            char letter = static_cast<char>(toupper(static_cast<unsigned char>(event[1])));
            if (letter < 'A' || letter > 'Z')
                throw RcError(where, "\"^\" needs a letter");
            return virtualKey ? static_cast<uint16_t>(letter) : static_cast<uint16_t>(letter - 'A' + 1);
        }
        if (event.size() != 1)
            throw RcError(where, "an accelerator key is one character or \"^\" and a letter");
        unsigned char c = static_cast<unsigned char>(event[0]);
        return static_cast<uint16_t>(virtualKey ? toupper(c) : c);
    }

    // ---- DIALOG -------------------------------------------------------

    void Dialog(const ResourceName& name, const Location& where)
    {
        DialogRecord dialog;
        Box(dialog.x, dialog.y, dialog.cx, dialog.cy);
        DialogOptions given;
        // The statements may come in any order, and a repeated one replaces the earlier value. The
        // style is completed only after the loop, since a STYLE behind CAPTION or FONT would
        // overwrite bits set on the way.
        while (DialogOption(dialog, given)) {
        }
        // The default 0x80880000 applies only without a STYLE statement; with a CAPTION it becomes
        // 0x80C80000.
        if (!given.style)
            dialog.style = kPopup | kBorder | kSysMenu;
        if (given.caption)
            dialog.style |= kCaption;
        // This bit tells the reader of a dialog template that font data follows, so it is tied to
        // the FONT statement, whatever STYLE says about it.
        dialog.style = given.font ? dialog.style | kSetFont : dialog.style & ~kSetFont;
        Begin();
        while (!TakeEnd()) {
            if (dialog.items.size() == kMostControls)
                throw RcError(cursor_.Where(), "a dialog holds at most 255 controls");
            dialog.items.push_back(Control());
        }
        Add(kDialogType, name, EncodeDialog(dialog), where);
    }

    // Records which statements were present, as the values alone can't show it: STYLE 0 is a given
    // style and must not bring in the default.
    struct DialogOptions {
        bool style = false;
        bool caption = false;
        bool font = false;
    };

    // One of the statements between DIALOG and its BEGIN; false when the
    // next token is none of them.
    bool DialogOption(DialogRecord& dialog, DialogOptions& given)
    {
        if (cursor_.TakeKeyword("STYLE")) {
            // Starts from 0, so the statement sets the whole style instead of adding to an earlier
            // one.
            dialog.style = static_cast<uint32_t>(EvaluateStyle(cursor_, symbols_, 0));
            given.style = true;
        } else if (cursor_.TakeKeyword("CAPTION")) {
            dialog.caption = String("the caption");
            given.caption = true;
        } else if (cursor_.TakeKeyword("FONT")) {
            dialog.pointSize = static_cast<int>(NumberIn(1, 65535, "point size"));
            Comma();
            dialog.faceName = String("the face name");
            given.font = true;
        } else if (cursor_.TakeKeyword("MENU")) {
            dialog.menu = Name();
        } else if (cursor_.TakeKeyword("CLASS")) {
            dialog.className = String("the class name");
        } else {
            return false;
        }
        return true;
    }

    void Box(int& x, int& y, int& cx, int& cy)
    {
        x = Coordinate();
        Comma();
        y = Coordinate();
        Comma();
        cx = Coordinate();
        Comma();
        cy = Coordinate();
    }

    // The child and visible bits belong to the defaults, so a script has to remove them with NOT
    // if it doesn't want them. An LTEXT without a style gets 0x50020000.
    uint32_t OptionalStyle(uint32_t defaults)
    {
        defaults |= kChild | kVisible;
        return cursor_.TakePunct(",") ? static_cast<uint32_t>(EvaluateStyle(cursor_, symbols_, defaults)) : defaults;
    }

    // CONTROL and ICON are handled apart because their arguments come in another order or are
    // partly optional; the kinds in the table share one layout.
    DialogItemRecord Control()
    {
        const Token& keyword = cursor_.Next();
        if (IsKeyword(keyword, "CONTROL"))
            return GenericControl();
        if (IsKeyword(keyword, "ICON"))
            return IconControl();
        for (const ControlKind& kind : kControlKinds) {
            if (IsKeyword(keyword, kind.keyword))
                return FixedControl(kind);
        }
        throw RcError(keyword.where, "expected a control or END, found '" + keyword.text + "'");
    }

    DialogItemRecord FixedControl(const ControlKind& kind)
    {
        DialogItemRecord item;
        item.classByte = kind.classByte;
        if (kind.hasText) {
            item.text = String("the control text");
            Comma();
        }
        // An id of -1 is stored as 0xFFFF by the cast in ControlId().
        item.id = ControlId();
        Comma();
        Box(item.x, item.y, item.cx, item.cy);
        item.style = OptionalStyle(kind.defaultStyle);
        return item;
    }

    // ICON name, id, x, y [, cx, cy [, style]]; a numbered icon is named "#n".
    DialogItemRecord IconControl()
    {
        DialogItemRecord item;
        item.classByte = kStatic;
        // Name() accepts a number, a defined name, an identifier or a quoted text, so an icon is
        // referred to here just as it is named in its own statement.
        ResourceName icon = Name();
        item.text = icon.id ? "#" + std::to_string(icon.id) : icon.name;
        Comma();
        item.id = ControlId();
        Comma();
        item.x = Coordinate();
        Comma();
        item.y = Coordinate();
        item.style = kIconStyle | kChild | kVisible;
        // A comma after y commits the script to both cx and cy. The style set above holds only
        // when the statement ends at y; otherwise OptionalStyle builds it anew from the same
        // default.
        if (cursor_.TakePunct(",")) {
            item.cx = Coordinate();
            Comma();
            item.cy = Coordinate();
            item.style = OptionalStyle(kIconStyle);
        }
        return item;
    }

    // CONTROL "text", id, class, style, x, y, cx, cy
    DialogItemRecord GenericControl()
    {
        DialogItemRecord item;
        item.text = String("the control text");
        Comma();
        item.id = ControlId();
        Comma();
        // The class may be quoted or bare, and the standard names are recognised in either form
        // and in any case.
        const Token& classToken = cursor_.Next();
        if (classToken.kind != TokenKind::String && classToken.kind != TokenKind::Identifier)
            throw RcError(classToken.where, "expected a class name, found '" + classToken.text + "'");
        for (size_t i = 0; i < sizeof kStandardClasses / sizeof kStandardClasses[0]; ++i) {
            if (strcasecmp(classToken.text.c_str(), kStandardClasses[i]) == 0)
                item.classByte = static_cast<uint8_t>(kButton + i);
        }
        // Zero can stand for "no standard class" because the lowest class byte is 0x80. Any other
        // class is kept by its name as written.
        if (!item.classByte)
            item.className = classToken.text;
        Comma();
        // The style is required here and stands before the position, unlike in the other controls.
        // It still builds on the child and visible bits.
        item.style = static_cast<uint32_t>(EvaluateStyle(cursor_, symbols_, kChild | kVisible));
        Comma();
        Box(item.x, item.y, item.cx, item.cy);
        return item;
    }

    // ---- BITMAP, CURSOR, ICON, RCDATA ---------------------------------

    Bytes FileContents(const char* what)
    {
        Location where = cursor_.Where();
        std::string name = String("the file name");
        // The search starts beside the file in which the name is written, so a file name in an
        // included script is relative to that script.
        std::string path = files_.FindFile(name, where);
        if (path.empty())
            throw RcError(where, "cannot find " + std::string(what) + " file " + name);
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses around the first iterator keep the line from being read as the
        // declaration of a function.
        Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        filesRead_.push_back(path);
        return data;
    }

    void Bitmap(const ResourceName& name, const Location& where)
    {
        Location at = cursor_.Where();
        Bytes data = FileContents("bitmap");
        // 14 bytes is the length of the BMP file header. The size is tested first so that the two
        // index accesses stay in range. The data is passed on whole, with this header.
        if (data.size() < 14 || data[0] != 'B' || data[1] != 'M')
            throw RcError(at, "not a BMP file");
        Add(kBitmapType, name, std::move(data), where);
    }

    void CursorOrIcon(const ResourceName& name, const Location& where, uint16_t type, uint8_t fileType,
                      const char* what)
    {
        // Two locations are in play: `at` is the file name, for a file of the wrong kind, and
        // `where` the start of the statement, for a duplicate.
        Location at = cursor_.Where();
        Bytes data = FileContents(what);
        // The header is three little-endian words: zero, the file type (1 icon, 2 cursor) and the
        // number of images, which must not be zero. An icon file with one image starts 00 00 01 00
        // 01 00.
        if (data.size() < 6 || data[0] || data[1] || data[2] != fileType || data[3] || (!data[4] && !data[5]))
            throw RcError(at, std::string("not a ") + (fileType == 2 ? ".CUR" : ".ICO") + " file");
        Add(type, name, std::move(data), where);
    }

    void Cursor(const ResourceName& name, const Location& where)
    {
        CursorOrIcon(name, where, kCursorType, 2, "cursor");
    }

    void Icon(const ResourceName& name, const Location& where)
    {
        CursorOrIcon(name, where, kIconType, 1, "icon");
    }

    // Strings as their characters, numbers as words, or double words when
    // written with L.
    void RcData(const ResourceName& name, const Location& where)
    {
        Bytes data;
        Begin();
        while (!TakeEnd()) {
            if (cursor_.Peek().kind == TokenKind::String) {
                // No terminating zero is added; a script that needs one has to write it.
                const std::string& text = cursor_.Next().text;
                data.insert(data.end(), text.begin(), text.end());
            } else {
                ExpressionValue value = EvaluateExpression(cursor_, symbols_, UnknownNames::AreErrors);
                int bytes = value.isLong ? 4 : 2;
                // Low byte first: 0x1234 gives 34 12, 1L gives 01 00 00 00 and -1 gives FF FF. The
                // cast to unsigned keeps the shift well defined for negative values.
                for (int i = 0; i < bytes; ++i)
                    data.push_back(static_cast<uint8_t>((static_cast<uint64_t>(value.value) >> (8 * i)) & 0xFF));
            }
            cursor_.TakePunct(",");
        }
        Add(kRcDataType, name, std::move(data), where);
    }

    TokenCursor cursor_;
    const Symbols& symbols_;
    const Preprocessor& files_;
    std::vector<std::string>& filesRead_;
    std::vector<CompiledResource> resources_;
    // Filled by all STRINGTABLE statements and read once at the end of Parse(); the map keeps the
    // ids sorted.
    std::map<uint16_t, std::string> strings_;
};

}  // namespace

std::vector<CompiledResource> ParseScript(const std::vector<Token>& tokens, const std::string& script,
                                          const Symbols& symbols, const Preprocessor& files,
                                          std::vector<std::string>& filesRead)
{
    // A script that stops short is reported at its last token.
    Location end = tokens.empty() ? Location{script, 1} : tokens.back().where;
    return ScriptParser(tokens, end, symbols, files, filesRead).Parse();
}
