// The Effects menu (one painting effect at a time) and Solid Colors Only.
#include "globals.h"
#include "qvwand_ids.h"
#include "shell_procs.h"
#include "tools.h"
#include "views.h"

namespace {

// One effect: its menu command and the bit that stands for it in one of the two mode words.
struct EffectEntry {
    int id;
    WORD* word;
    WORD bit;
};

const EffectEntry kEffects[] = {
    {CMD_STANDARD, &ModeWordA, kEffectStandard},     {CMD_GRADIENT, &ModeWordA, kEffectGradient},
    {CMD_BRIGHTNESS, &ModeWordA, kEffectBrightness}, {CMD_CONTRAST, &ModeWordA, kEffectContrast},
    {CMD_TINT, &ModeWordA, kEffectTint},             {CMD_BLEND, &ModeWordA, kEffectBlend},
    {CMD_SMUDGE, &ModeWordB, kEffectSmudge},         {CMD_TILEPATTERN, &ModeWordB, kEffectTilePattern},
};

const EffectEntry* FindEffect(int id)
{
    for (const EffectEntry& entry : kEffects) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

void RebuildPatternBox()
{
    // Posted, not sent, so the pattern box rebuilds only after the current command has let the
    // message loop run again.
    if (Startup.paletteWindow)
        PostMessage(Startup.paletteWindow, PATBOX_REBUILD, 0, 0);
}

} // namespace

void EffectCommand(int id)
{
    const EffectEntry* chosen = FindEffect(id);
    // An unknown id, or the effect that is already on, changes nothing and does not commit edits
    // either.
    if (!chosen || (*chosen->word & chosen->bit))
        return;
    HMENU menu = Startup.menu;
    // Going from Tint to Smudge clears a bit in ModeWordA and sets one in ModeWordB, so the loop
    // has to cover both words. Only bits from the table are cleared, which leaves the other modes
    // kept in these words alone.
    for (const EffectEntry& entry : kEffects) {
        *entry.word &= ~entry.bit;
        CheckMenuItem(menu, (UINT)entry.id, MF_BYCOMMAND | MF_UNCHECKED);
    }
    *chosen->word |= chosen->bit;
    CheckMenuItem(menu, (UINT)id, MF_BYCOMMAND | MF_CHECKED);
    RebuildPatternBox();
    UpdateColorPatternItem();
    // The brush shape can be chosen only with the Standard effect.
    EnableMenuItem(menu, CMD_BRUSHSHAPE,
                   MF_BYCOMMAND | (id == CMD_STANDARD ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
    UpdateToolboxForEffect();
    CommitEdits();
}

void SolidColorsCommand()
{
    // The flag is flipped first and then read back, so the check mark and both updates below show
    // the new state.
    ModeWordB ^= kSolidColorsOnly;
    BOOL on = (ModeWordB & kSolidColorsOnly) != 0;
    CheckMenuItem(Startup.menu, CMD_SOLIDCOLORS, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
    UpdateColorPatternItem();
    RebuildPatternBox();
}
