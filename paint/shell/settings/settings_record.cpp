// The settings record and its values before any settings file is read.
#include "settings.h"

namespace {

const HalftoneSettings kDefaultHalftone[HALFTONE_RECORDS] = {
    {HALFTONE_BAYER, 8, 24, 128, 1, 0},   // Gradient
    {HALFTONE_BAYER, 8, 53, 128, 1, 0},   // Printer
    {HALFTONE_BAYER, 16, 12, 128, 1, 0},  // Screen
};

} // namespace

SettingsRecord DefaultSettings()
{
    // The empty braces zero every field not set below, so file names start empty and the
    // separation marks start off.
    SettingsRecord record = {};
    for (int i = 0; i < HALFTONE_RECORDS; ++i)
        record.halftone[i] = kDefaultHalftone[i];
    record.lineWidth = 1;
    record.brushShape = 1;
    record.colourModel = COLOUR_MODEL_RGB;
    // Both aspect values are held in thousandths, so 1000 is written to a file as 1.00.
    record.aspectRatio = 1000;
    record.customAspect = 1000;
    record.aspectType = ASPECT_SCREEN;
    record.gradientType = GRADIENT_HORIZONTAL;
    record.charSize = 36;
    record.italicSlant = 15;
    record.shadowX = 4;
    record.shadowY = 4;
    record.textGradientType = GRADIENT_HORIZONTAL;
    record.colourSepType = 4;
    return record;
}

// Filled during static initialisation, so a static initialiser in another source file may still
// find it all zeros.
SettingsRecord Settings = DefaultSettings();
