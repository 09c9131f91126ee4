// Numbers of the Halftone Options dialog (template 17, HALFTONEDLG). The
// method radio buttons carry the method ids themselves (110 None ... 115
// HexBayer), the record radio buttons 116 + the record number.
#pragma once

#define DLG_HALFTONEDLG 17
#define IDC_HT_FREQUENCY 102
#define IDC_HT_SIZE_LABEL 103
#define IDC_HT_LPI_LABEL 104
#define IDC_HT_NONE 110
#define IDC_HT_BAYER 111
#define IDC_HT_DIFFUSED 112
#define IDC_HT_ENHANCED 113
#define IDC_HT_FATTING 114
#define IDC_HT_HEXBAYER 115
#define IDC_HT_GRADIENT 116
#define IDC_HT_PRINTER 117
#define IDC_HT_SCREEN 118
#define IDC_HT_BLACKWHITE 119
#define IDC_HT_COLOUR 120
#define IDC_HT_BRIGHTNESS_BAR 141
#define IDC_HT_BRIGHTNESS 142
#define IDC_HT_CELL_BAR 151
#define IDC_HT_HIGHEST 153
#define IDC_HT_LOWEST 154
#define IDC_HT_HELP 10
