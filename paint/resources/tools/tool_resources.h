// Resource numbers of the toolbox, the width box and the tool dialogs, for
// the resource script and the code alike.
#pragma once

// Dialog templates.
#define DLG_BRUSHSHAPES 7
#define DLG_ASPECT 21
#define DLG_WIDTH 30

// Help topics of the dialogs' Help buttons.
#define HELP_WIDTHDLG 58
#define HELP_ASPECTDLG 70
#define HELP_BRUSHSHAPESDLG 72

// Controls.
#define IDC_DIALOG_HELP 10
#define IDC_SHAPE_FIRST 100  // brush shapes 0-6: 100-106
#define IDC_SHAPE_LAST 106
#define IDC_SHAPE_SIZE 120
#define IDC_ASPECT_CUSTOM 101
#define IDC_ASPECT_SCREEN 102
#define IDC_ASPECT_PRINTER 103
#define IDC_ASPECT_CURRENT 106
#define IDC_ASPECT_EDIT 107
#define IDC_WIDTH_EDIT 106
#define IDC_WIDTH_PIXELS 107
#define IDC_WIDTH_SCROLL 110
#define IDC_PREVIEW 116
#define IDC_WIDTH_UNITS 160
#define IDC_WIDTH_UNIT_NAME 161

// The width box's edit control inside the width box window.
#define IDC_WIDTHBOX_EDIT 1

// Bitmaps and texts.
#define BMP_WIDTH_ICON 18
#define IDS_INFO_VERTICAL_HINT 1507
#define IDS_EFFECT_NOT_FOUND 1440
#define IDS_LINE_WIDTH_RANGE 1441
#define IDS_ASPECT_RANGE 1442
