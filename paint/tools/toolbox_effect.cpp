// UpdateToolboxForEffect: the toolbox after an effect change or a switch of
// local-undo mode.
#include "tools.h"
#include "toolbox_draw.h"
#include "tools/tool_resources.h"

namespace {

// Rebuilds the toolbox from the mode words: help strings, label and slot flags first, then layout
// and repaint, and last a replacement if the current tool's slot is no longer usable. Label and
// flags must precede the layout, which reserves the label band and gives hidden records empty
// rectangles.
void SetHelpStrings(BOOL standard)
{
    ToolboxRecords[7].helpString = standard ? 1402 : 1434;
    ToolboxRecords[8].helpString = standard ? 1407 : 1432;
    ToolboxRecords[12].helpString = standard ? 1409 : 1433;
}

void ShowList(const ToolList& list)
{
    for (int slot = 1; slot <= kToolboxSlots; ++slot)
        ToolboxRecords[slot].flags &= (BYTE)~(kSlotDisabled | kSlotVisible);
    for (const int* s = list.slots; *s >= 0; ++s) {
        ToolboxRecords[*s].flags |= kSlotVisible;
        // The limit is a slot number, not a count: 3 disables the listed slots 1 to 3.
        if (*s <= list.disabled)
            ToolboxRecords[*s].flags |= kSlotDisabled;
    }
}

} // namespace

void UpdateToolboxForEffect()
{
    // Looked up before ShowList rewrites the visibility flags.
    int r = VisibleSlotOfTool(CurrentTool);
    if (!r)
        r = 1;
    SetHelpStrings((ModeWordA & kEffectStandard) != 0);
    BOOL found;
    ToolList list = ChooseToolList(ModeWordA, ModeWordB, &found);
    if (!found)
        ErrorBox(LoadText(IDS_EFFECT_NOT_FOUND));
    SetToolboxLabel(list.label);
    ShowList(list);
    HWND window = Startup.toolbox;
    if (window) {
        LayOutToolboxWindow(window);
        InvalidateRect(window, nullptr, TRUE);
    }
    if (SlotUsable(r) || CurrentTool == kToolLocalUndo)
        return;
    int replacement = ChooseReplacementSlot(r, list.slots);
    if (replacement && window)
        SendMessage(window, WM_TOOLSELECT, ToolboxRecords[replacement].tool, kToolSelectShown);
}
