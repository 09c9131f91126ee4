// Numbers of the gradient dialog (template 22, GRADDLG): the type radio
// buttons carry the gradient type ids themselves (100 Horizontal, 101
// Vertical, 102 Radial).
#pragma once

#define DLG_GRADIENT 22
#define IDC_GRADIENT_HORIZONTAL 100
#define IDC_GRADIENT_VERTICAL 101
#define IDC_GRADIENT_RADIAL 102
#define IDC_GRADIENT_HALFTONES 120
#define IDC_GRADIENT_HELP 10
#define HELP_GRADDLG 59
