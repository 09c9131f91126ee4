// TranslateFile and the program's message boxes and texts.
#include "fontxlat.h"
#include "fontxlat_ids.h"

#include "font_translate.h"

#include <cstdio>

namespace {

// Runs the translation chosen by mode and turns its numeric result into text. The translators hand
// back a string-table id, which LoadXlatString looks up in Xlat.instance, so that handle must be
// set before a text is needed.
const int kTextSize = 256;

}  // namespace

std::string LoadXlatString(int id)
{
    // Starts empty, so an id that cannot be loaded gives an empty string.
    char text[kTextSize] = "";
    LoadString(Xlat.instance, static_cast<UINT>(id), text, sizeof text);
    return text;
}

std::string FormatXlatString(int id, const std::string& argument)
{
    char text[kTextSize + DOS_MAX_PATH];
    std::snprintf(text, sizeof text, LoadXlatString(id).c_str(), argument.c_str());
    return text;
}

int XlatMessage(HWND owner, const std::string& text, UINT style)
{
    return MessageBox(owner, text.c_str(), Xlat.caption, style | MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
}

std::string TranslateFile(LPCSTR input, LPCSTR output, TranslateMode mode, UINT* fntNumber)
{
    WORD message = 0;
    switch (mode) {
    case kXfrToFnt:
        // The two XFR/FNT modes append the extension themselves; the FON modes pass output on
        // unchanged.
        message = TranslateXfrToFnt(input, (std::string(output) + ".FNT").c_str());
        break;
    case kFntToXfr:
        message = TranslateFntToXfr(input, (std::string(output) + ".XFR").c_str());
        break;
    case kFonBuild:
        message = BuildFonFile(input, output);
        break;
    case kFonExtract:
        message = ExtractFonFile(input, output, fntNumber);
        break;
    }
    // Zero means no message and comes back as an empty string.
    return message ? LoadXlatString(message) : std::string();
}
