// String-table texts of the pattern box (patternbox.rc).
#pragma once

#define IDS_PATBOX_HELP_STANDARD 3300    // "Use <- for primary, -> for secondary, ..."
#define IDS_PATBOX_HELP_BRIGHTNESS 3301  // "Use <- to set brightness level"
#define IDS_PATBOX_HELP_CONTRAST 3302    // "Use <- to set contrast level"
#define IDS_PATBOX_HELP_TINT 3303        // "Use <- to set tint hue/saturation level"
#define IDS_PATBOX_HELP_TILE 3304        // "Use <- for transparency, Shift <- for ..."
#define IDS_PATBOX_HELP_IGNORED 3305     // "The current effect ignores Color Pattern settings"
