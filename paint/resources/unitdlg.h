// Numbers of the Set Units dialog (template 26). The radio buttons carry
// the unit codes themselves (100 inches ... 104 pixels).
#pragma once

#define DLG_UNITDLG 26
#define IDC_UNIT_INCHES 100
#define IDC_UNIT_CENTIMETERS 101
#define IDC_UNIT_POINTS 102
#define IDC_UNIT_PICAS 103
#define IDC_UNIT_PIXELS 104
#define IDC_UNIT_FIRST IDC_UNIT_INCHES
#define IDC_UNIT_LAST IDC_UNIT_PIXELS
