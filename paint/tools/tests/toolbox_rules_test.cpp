// The toolbox's arithmetic and tables: button sizes by height, the layout
// with half buttons and the label band, the tool lists per mode, hit tests,
// the right-click topics and the replacement after an effect change.
#include "tools.h"
#include "toolbox_draw.h"

#include <gtest/gtest.h>

namespace {

struct ModeWords {
    WORD a, b;
};

const ModeWords kStandard = {kEffectStandard, 0};
const ModeWords kBlend = {kEffectBlend, 0};

// The records as UpdateToolboxForEffect leaves them for a list.
void ShowOnly(const ToolList& list)
{
    for (int slot = 1; slot <= kToolboxSlots; ++slot)
        ToolboxRecords[slot].flags &= (BYTE)~(kSlotVisible | kSlotDisabled);
    for (const int* s = list.slots; *s >= 0; ++s) {
        ToolboxRecords[*s].flags |= kSlotVisible;
        if (*s <= list.disabled)
            ToolboxRecords[*s].flags |= kSlotDisabled;
    }
}

ToolList ListFor(ModeWords words)
{
    BOOL found;
    return ChooseToolList(words.a, words.b, &found);
}

class ToolboxRulesTest : public ::testing::Test {
protected:
    void SetUp() override { ResetToolboxRecords(); }
};

TEST_F(ToolboxRulesTest, ButtonSizeFollowsTheClientHeight)
{
    struct Case {
        int height, width, buttonHeight;
    } cases[] = {{0, 15, 14},   {182, 15, 14}, {183, 24, 23}, {230, 24, 23},
                 {231, 29, 29}, {318, 29, 29}, {319, 40, 40}, {2000, 40, 40}};
    for (const Case& c : cases) {
        ButtonSize size = ToolboxButtonSize(c.height);
        EXPECT_EQ(size.width, c.width) << c.height;
        EXPECT_EQ(size.height, c.buttonHeight) << c.height;
    }
}

TEST_F(ToolboxRulesTest, StandardLayoutPutsTwoButtonsInARowAndHalvesOnTheRight)
{
    LayOutToolbox(320, 0);  // 40 x 40
    auto rect = [](int slot) { return ToolboxRecords[slot].rect; };
    EXPECT_EQ(rect(1).left, 1);
    EXPECT_EQ(rect(1).top, 1);
    EXPECT_EQ(rect(1).right, 39);
    EXPECT_EQ(rect(1).bottom, 40);
    EXPECT_EQ(rect(2).left, 40);
    EXPECT_EQ(rect(2).right, 78);
    EXPECT_EQ(rect(3).top, 41);  // rows follow without a gap
    // Slot 13 is the left button of the seventh row; 14 its right part.
    EXPECT_EQ(rect(13).left, 1);
    EXPECT_EQ(rect(13).top, 241);
    EXPECT_EQ(rect(14).left, 1 + 39 / 2);
    EXPECT_EQ(rect(14).right, rect(13).right);
    EXPECT_EQ(rect(14).top, rect(13).top);
    EXPECT_EQ(rect(15).left, 40);  // the next full record: right column
    EXPECT_EQ(rect(16).left, 40 + 19);
    EXPECT_EQ(rect(19).top, 281);
}

TEST_F(ToolboxRulesTest, EffectLayoutLeavesTheLabelBandBeforeSlotFive)
{
    ShowOnly(ListFor(kBlend));
    LayOutToolbox(150, 12);  // 15 x 14
    EXPECT_EQ(ToolboxRecords[4].rect.top, 15);
    EXPECT_EQ(ToolboxRecords[8].rect.left, 1);
    EXPECT_EQ(ToolboxRecords[8].rect.top, 29 + 12);
    EXPECT_EQ(ToolboxRecords[22].rect.left, 15);
    EXPECT_EQ(ToolboxRecords[22].rect.top, 29 + 12);
    EXPECT_EQ(ToolboxRecords[16].rect.right, 0);  // hidden: empty
}

TEST_F(ToolboxRulesTest, ToolListsByMode)
{
    struct Case {
        ModeWords words;
        int fifth, sixth, disabled, label;
    } cases[] = {
        {{kEffectBrightness, 0}, 8, 22, 3, 1065}, {{kEffectContrast, 0}, 8, 22, 3, 1066},
        {{kEffectTint, 0}, 8, 22, 3, 1069},       {kBlend, 8, 22, 3, 1064},
        {{kEffectGradient, 0}, 6, 22, 3, 1067},   {{0, kEffectSmudge}, 7, 22, 3, 1068},
        {{0, kEffectTilePattern}, 12, 22, 3, 1070},
    };
    for (const Case& c : cases) {
        ToolList list = ListFor(c.words);
        EXPECT_EQ(list.slots[4], c.fifth) << c.label;
        EXPECT_EQ(list.slots[5], c.sixth) << c.label;
        EXPECT_EQ(list.slots[6], -1) << c.label;
        EXPECT_EQ(list.disabled, c.disabled) << c.label;
        EXPECT_EQ(list.label, c.label);
    }
    // Local-undo mode wins over the effect.
    ToolList undo = ListFor({kEffectBlend, kLocalUndoMode});
    EXPECT_EQ(undo.label, 1060);
    EXPECT_EQ(undo.disabled, 4);
    EXPECT_EQ(undo.slots[4], -1);
    ToolList standard = ListFor(kStandard);
    EXPECT_EQ(standard.label, 0);
    EXPECT_EQ(standard.slots[19], 20);
    EXPECT_EQ(standard.slots[20], -1);
    BOOL found = TRUE;
    ToolList none = ChooseToolList(0, 0, &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(none.slots, standard.slots);
    EXPECT_EQ(none.label, 0);
}

TEST_F(ToolboxRulesTest, HitTestPrefersTheHalfButtonAndSkipsDisabledAndHidden)
{
    LayOutToolbox(320, 0);
    RECT shared = ToolboxRecords[13].rect;
    EXPECT_EQ(ToolboxHitSlot(POINT{shared.left + 2, shared.top + 5}), 13);
    EXPECT_EQ(ToolboxHitSlot(POINT{shared.right - 2, shared.top + 5}), 14);
    EXPECT_EQ(ToolboxHitSlot(POINT{0, 0}), 0);  // the border; hidden records sit here
    ToolboxRecords[1].flags |= kSlotDisabled;
    EXPECT_EQ(ToolboxHitSlot(POINT{5, 5}), 0);
}

TEST_F(ToolboxRulesTest, RightClickTopicsUnderEffects)
{
    struct Case {
        int slot;
        ModeWords words;
        int topic;
    } cases[] = {
        {22, kBlend, 201},
        {22, {kEffectBrightness, 0}, 203},
        {22, {kEffectContrast, 0}, 205},
        {22, {kEffectGradient, 0}, 207},
        {22, {0, kEffectTilePattern}, 211},
        {22, {0, kEffectSmudge}, 209},
        {22, {kEffectTint, 0}, 213},
        {16, kStandard, 90},
        {8, kBlend, 200},
        {8, {kEffectBrightness, 0}, 202},
        {8, {kEffectContrast, 0}, 204},
        {8, {kEffectTint, 0}, 212},
        {8, kStandard, 84},
        {6, {kEffectGradient, 0}, 206},
        {7, {0, kEffectSmudge}, 208},
        {12, {0, kEffectTilePattern}, 210},
        {12, kStandard, 87},
        {1, kBlend, 77},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolboxHelpTopic(c.slot, c.words.a, c.words.b), c.topic) << "slot " << c.slot;
    EXPECT_EQ(ToolboxHelpTopic(0, kEffectStandard, 0), 0);
    EXPECT_EQ(ToolboxHelpTopic(25, kEffectStandard, 0), 0);
}

TEST_F(ToolboxRulesTest, ReplacementAfterAnEffectChange)
{
    // From Blend with the effect rectangle current to Standard: the filled box.
    ToolList standard = ListFor(kStandard);
    ShowOnly(standard);
    EXPECT_EQ(ChooseReplacementSlot(22, standard.slots), 16);
    // From Blend with the brush current to Smudge: the spray slot.
    ToolList smudge = ListFor({0, kEffectSmudge});
    ShowOnly(smudge);
    EXPECT_EQ(ChooseReplacementSlot(8, smudge.slots), 7);
    // From the filled box to Blend: the effect rectangle is tried first.
    ToolList blend = ListFor(kBlend);
    ShowOnly(blend);
    EXPECT_EQ(ChooseReplacementSlot(16, blend.slots), 22);
    EXPECT_EQ(ChooseReplacementSlot(3, blend.slots), 8);
    // Local-undo mode: every listed slot is disabled.
    ToolList undo = ListFor({kEffectStandard, kLocalUndoMode});
    ShowOnly(undo);
    EXPECT_EQ(ChooseReplacementSlot(8, undo.slots), 0);
}

TEST_F(ToolboxRulesTest, BitmapIdsBySizeAndForm)
{
    EXPECT_EQ(ToolboxBitmapId(1002, 15, FALSE), 2302);
    EXPECT_EQ(ToolboxBitmapId(1002, 24, FALSE), 2202);
    EXPECT_EQ(ToolboxBitmapId(1002, 29, FALSE), 2102);
    EXPECT_EQ(ToolboxBitmapId(1002, 40, FALSE), 2002);
    EXPECT_EQ(ToolboxBitmapId(1020, 15, TRUE), 1320);
}

} // namespace
