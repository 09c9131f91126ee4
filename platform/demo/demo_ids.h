// Numbers shared by the demonstration program's resources and code.
#pragma once

// Menu commands.
#define IDM_CHOOSE 100
#define IDM_CLEAR 101
#define IDM_EXIT 102
#define IDM_ABOUT 200

// The menu and the dialog.
#define IDR_MENU 1
#define IDD_CHOOSE 10
#define IDC_NAME 101
#define IDC_COLOURS 102
#define IDC_CHANGES 103

// Texts.
#define IDS_TITLE 1
#define IDS_NEED_NAME 2
#define IDS_CONFIRM 3
#define IDS_SAVE 4
#define IDS_ABOUT 5
#define IDS_CHANGES 6
