// The toolbox's 24 records, the tool lists per painting effect, the
// right-click help topics and the choice of a replacement tool.
#include "tools.h"

#include "qvwand_ids.h"

#include <initializer_list>

// Holds the live toolbox records and the tables that turn the mode words into a tool list, a help
// topic or a replacement slot. ResetToolboxRecords has to run first: until then all flags are
// zero, so no slot counts as visible and the searches find nothing. After that the flags decide
// which slots a search accepts, while the rectangles stay empty until the layout fills them. The
// mode-dependent functions get the mode words as arguments and leave the records unchanged.
ToolboxRecord ToolboxRecords[kToolboxSlots + 1];

namespace {

const BYTE kShown = kSlotVisible;
const BYTE kShownHalf = kSlotVisible | kSlotHalf;

// Slot order; the rectangles come from the layout.
const ToolboxRecord kStartRecords[kToolboxSlots + 1] = {
    {},
    {77, 1420, 0, kToolScissors, 1002, {}, kShown},
    {78, 1401, CMD_SHOWSCREEN, kToolPick, 1003, {}, kShown},
    {81, 1403, 0, kToolText, 1007, {}, kShown},
    {79, 1421, 0, kToolHand, 1014, {}, kShown},
    {80, 1422, 0, kToolPickUp, 1016, {}, kShown},
    {83, 1406, 0, kToolFloodFill, 1012, {}, kShown},
    {82, 1402, 0, kToolSpray, 1008, {}, kShown},
    {84, 1407, CMD_BRUSHSHAPE, kToolBrush, 1011, {}, kShown | kSlotSelected},
    {86, 1404, CMD_OPTIONSHIDDEN, kToolColourEraser, 1017, {}, kShown},
    {85, 1405, CMD_ERASEIMAGE, kToolEraser, 1013, {}, kShown},
    {88, 1408, 0, kToolCurve, 1005, {}, kShown},
    {87, 1409, CMD_LINEWIDTH, kToolLine, 1004, {}, kShown},
    {91, 1412, 0, kToolRoundBox, 1006, {}, kShown},
    {92, 1413, 0, kToolFilledRoundBox, 0, {}, kShownHalf},
    {89, 1410, 0, kToolBox, 1009, {}, kShown},
    {90, 1411, 0, kToolFilledBox, 0, {}, kShownHalf},
    {93, 1414, 0, kToolEllipse, 1015, {}, kShown},
    {94, 1415, 0, kToolFilledEllipse, 0, {}, kShownHalf},
    {95, 1416, 0, kToolPolygon, 1010, {}, kShown},
    {96, 1417, 0, kToolFilledPolygon, 0, {}, kShownHalf},
    {92, 1413, 0, kToolFilledRoundBox, 1022, {}, 0},
    {90, 1431, 0, kToolFilledBox, 1020, {}, 0},
    {94, 1415, 0, kToolFilledEllipse, 1024, {}, 0},
    {96, 1417, 0, kToolFilledPolygon, 1026, {}, 0},
};

// The walks over these lists stop at the first negative entry, so a list without its -1 would be
// read past its end. Order counts as well: ChooseReplacementSlot falls back to the first usable
// entry.
const int kStandardSlots[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, -1};
// Slot 22 takes the place of slot 16 here. Both carry kToolFilledBox, but record 22 has no
// kSlotHalf flag, so it gets a full button and doesn't need slot 15 before it.
const int kBrushEffectSlots[] = {1, 2, 3, 4, 8, 22, -1};
const int kGradientSlots[] = {1, 2, 3, 4, 6, 22, -1};
const int kSmudgeSlots[] = {1, 2, 3, 4, 7, 22, -1};
const int kTileSlots[] = {1, 2, 3, 4, 12, 22, -1};
const int kLocalUndoSlots[] = {1, 2, 3, 4, -1};

struct ModeList {
    // Only compared with the address of ModeWordA to pick one of the caller's words; the global
    // behind it is not read.
    const WORD* word;
    WORD bit;
    ToolList list;
};

// Tested in this order; local-undo mode comes before every effect.
const ModeList kModeLists[] = {
    {&ModeWordB, kLocalUndoMode, {kLocalUndoSlots, 4, 1060}},
    {&ModeWordA, kEffectStandard, {kStandardSlots, 0, 0}},
    {&ModeWordA, kEffectBlend, {kBrushEffectSlots, 3, 1064}},
    {&ModeWordA, kEffectBrightness, {kBrushEffectSlots, 3, 1065}},
    {&ModeWordA, kEffectContrast, {kBrushEffectSlots, 3, 1066}},
    {&ModeWordA, kEffectGradient, {kGradientSlots, 3, 1067}},
    {&ModeWordB, kEffectSmudge, {kSmudgeSlots, 3, 1068}},
    {&ModeWordA, kEffectTint, {kBrushEffectSlots, 3, 1069}},
    {&ModeWordB, kEffectTilePattern, {kTileSlots, 3, 1070}},
};

struct TopicRule {
    // Matched against the record's tool and not its slot, so slots 16 and 22 share the filled-box
    // rules.
    int tool;
    WORD modeB;  // 1: the bit is of ModeWordB, 0: of ModeWordA
    WORD bit;
    int topic;
};

// Right-click topics that an effect replaces, tested in this order.
const TopicRule kTopicRules[] = {
    {kToolFilledBox, 0, kEffectBlend, 201},     {kToolFilledBox, 0, kEffectBrightness, 203},
    {kToolFilledBox, 0, kEffectContrast, 205},  {kToolFilledBox, 0, kEffectGradient, 207},
    {kToolFilledBox, 1, kEffectTilePattern, 211}, {kToolFilledBox, 1, kEffectSmudge, 209},
    {kToolFilledBox, 0, kEffectTint, 213},      {kToolBrush, 0, kEffectBlend, 200},
    {kToolBrush, 0, kEffectBrightness, 202},    {kToolBrush, 0, kEffectContrast, 204},
    {kToolBrush, 0, kEffectTint, 212},          {kToolFloodFill, 0, kEffectGradient, 206},
    {kToolSpray, 1, kEffectSmudge, 208},        {kToolLine, 1, kEffectTilePattern, 210},
};

BOOL Listed(int slot, const int* listedSlots)
{
    for (const int* s = listedSlots; *s >= 0; ++s) {
        if (*s == slot)
            return TRUE;
    }
    return FALSE;
}

BOOL Contains(const RECT& r, POINT p)
{
    // All four edges belong to the button, as the layout makes them. With 40-pixel buttons the
    // left column ends at x = 39 and the right one starts at 40, so neither column claims a pixel
    // of the other.
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

} // namespace

BOOL SlotUsable(int slot)
{
    BYTE flags = ToolboxRecords[slot].flags;
    return (flags & kSlotVisible) && !(flags & kSlotDisabled);
}

void ResetToolboxRecords()
{
    // Whole records are copied, so old rectangles and flags are lost and the layout must run again
    // before a click can hit a button.
    for (int slot = 0; slot <= kToolboxSlots; ++slot)
        ToolboxRecords[slot] = kStartRecords[slot];
}

ToolList ChooseToolList(WORD modeA, WORD modeB, BOOL* found)
{
    for (const ModeList& mode : kModeLists) {
        WORD word = mode.word == &ModeWordA ? modeA : modeB;
        // The first row with a set bit wins. With kLocalUndoMode and kEffectBlend both set, the
        // result is the local-undo list with 4 disabled slots and label 1060.
        if (word & mode.bit) {
            *found = TRUE;
            return mode.list;
        }
    }
    *found = FALSE;
    return ToolList{kStandardSlots, 0, 0};
}

int VisibleSlotOfTool(int tool)
{
    for (int slot = 1; slot <= kToolboxSlots; ++slot) {
        // The visibility test picks between records that share a tool, such as slots 14 and 21. A
        // disabled slot is still found, since only kSlotVisible is tested.
        if ((ToolboxRecords[slot].flags & kSlotVisible) && ToolboxRecords[slot].tool == tool)
            return slot;
    }
    return 0;
}

// Invisible records keep an empty rectangle at the origin, so visibility is
// tested as well as the enabled state.
int ToolboxHitSlot(POINT point)
{
    // With all 20 standard slots shown at 40 pixels, slot 15 spans x = 40 to 78 and its half
    // button, slot 16, spans 59 to 78. A click at x = 60 lies in both, and counting down reaches
    // 16 first.
    for (int slot = kToolboxSlots; slot >= 1; --slot) {
        if (SlotUsable(slot) && Contains(ToolboxRecords[slot].rect, point))
            return slot;
    }
    return 0;
}

int ToolboxHelpTopic(int slot, WORD modeA, WORD modeB)
{
    if (slot < 1 || slot > kToolboxSlots)
        return 0;
    const ToolboxRecord& record = ToolboxRecords[slot];
    for (const TopicRule& rule : kTopicRules) {
        WORD word = rule.modeB ? modeB : modeA;
        // Slot 16 with kEffectBlend set in modeA gives topic 201; with no matching bit it falls
        // through to the record's own topic, 90.
        if (rule.tool == record.tool && (word & rule.bit))
            return rule.topic;
    }
    return record.helpTopic;
}

int ChooseReplacementSlot(int r, const int* listedSlots)
{
    // At most five entries are used: r can equal 22 or 16 but not both, which adds one to the
    // fixed four. A repeated slot does no harm, as it just fails the same test twice.
    int candidates[6];
    int count = 0;
    // Slots 16 and 22 are the same tool in two places, so the twin is tried first and the user
    // keeps the filled box across the effect change.
    if (r == 22)
        candidates[count++] = 16;
    if (r == 16)
        candidates[count++] = 22;
    for (int slot : {7, 8, 22, 16})
        candidates[count++] = slot;
    for (int i = 0; i < count; ++i) {
        if (Listed(candidates[i], listedSlots) && SlotUsable(candidates[i]))
            return candidates[i];
    }
    // None of the preferred slots will do, so the list's own order decides. Disabled leading slots
    // are passed over, and if nothing listed is usable the result is 0.
    for (const int* s = listedSlots; *s >= 0; ++s) {
        if (SlotUsable(*s))
            return *s;
    }
    return 0;
}
