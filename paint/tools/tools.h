// The tool protocol and the toolbox: the tool ids with their cursors, the
// toolbox's 24 records and its layout, the tool lists per painting effect,
// the line-width box and its rules, the constraint helpers the freehand and
// shape tools share, and the width, brush-shape and aspect dialogs.
//
// The shared tool settings (line width, brush shape, aspect ratio and type)
// are the fields of `Settings` (settings.h); `CurrentTool`, `PreviousTool`
// and the mode words are in globals.h.
#pragma once

#include "windows.h"
#include "../shell/globals.h"

// ---------------------------------------------------------------------------
// Tool ids
// ---------------------------------------------------------------------------

enum {
    kToolPick = 1,
    kToolSpray = 2,
    kToolText = 3,
    kToolColourEraser = 4,
    kToolEraser = 5,
    kToolFloodFill = 6,
    kToolBrush = 7,
    kToolCurve = 8,
    kToolLine = 9,
    kToolBox = 10,
    kToolFilledBox = 11,  // the effect rectangle under an effect
    kToolRoundBox = 12,
    kToolFilledRoundBox = 13,
    kToolEllipse = 14,
    kToolFilledEllipse = 15,
    kToolPolygon = 16,
    kToolFilledPolygon = 17,
    // kToolLocalUndo (18) is in globals.h.
    kToolScissors = 20,
    kToolHand = 21,
    kToolPickUp = 22,
    kToolIdLimit = 23
};

// The paint-area cursor of a tool id: a cursor resource id of the program,
// kCursorIBeam for the system I-beam, 0 for the system arrow (ids without a
// tool).
enum { kCursorIBeam = -1 };
int ToolCursorId(int tool);

// Loads the tool cursors and fills the paint area's tool table; tool
// functions that exist register here too. Called once the instance is known.
void RegisterTools();

// Forced re-activation: the current tool drops or finishes its gesture.
// PreviousTool becomes -1 first, so that the paint area commits the drawing
// buffer even right after local undo was left.
void ReactivateCurrentTool();

// ---------------------------------------------------------------------------
// Toolbox records
// ---------------------------------------------------------------------------

enum {
    kToolboxSlots = 24,
    kSlotSelected = 0x01,  // face inverted
    kSlotDisabled = 0x02,  // greyed, ignores the mouse
    kSlotVisible = 0x04,
    kSlotHalf = 0x08       // the right half of the previous record's button
};

struct ToolboxRecord {
    WORD helpTopic;
    WORD helpString;
    WORD doubleClickCommand;  // 0 = none
    WORD tool;
    WORD bitmap;              // base bitmap id, 0 = no picture of its own
    RECT rect;                // inclusive, toolbox client coordinates
    BYTE flags;
};

// Slots 1-24; index 0 is unused.
extern ToolboxRecord ToolboxRecords[kToolboxSlots + 1];

// The records as the program starts (Standard: slots 1-20 visible, the brush
// selected, no layout yet).
void ResetToolboxRecords();

// The tool list of the current mode: the listed slots, how many leading
// slots are disabled and the label string (0 for none). found is FALSE when
// no effect bit is set (the Standard list is then given, without label).
struct ToolList {
    const int* slots;  // ended by -1
    int disabled;
    int label;
};
ToolList ChooseToolList(WORD modeA, WORD modeB, BOOL* found);

// Visible and not disabled.
BOOL SlotUsable(int slot);
// The first visible record of a tool id, or 0.
int VisibleSlotOfTool(int tool);
// The slot whose enabled, visible rectangle holds the point, walking from 24
// down to 1 (so a half button wins over the button it lies on), or 0.
int ToolboxHitSlot(POINT point);
// The help topic a right click on the slot shows under the mode words.
int ToolboxHelpTopic(int slot, WORD modeA, WORD modeB);
// The replacement slot after an effect change when slot r (the old current
// tool's) is no longer usable; 0 when no listed slot is.
int ChooseReplacementSlot(int r, const int* listedSlots);

// ---------------------------------------------------------------------------
// Toolbox layout
// ---------------------------------------------------------------------------

struct ButtonSize {
    int width;   // W
    int height;  // B
};
ButtonSize ToolboxButtonSize(int clientHeight);
// Lays the records out for a toolbox client height; labelHeight is added
// before slot 5 (0 under the Standard effect).
void LayOutToolbox(int clientHeight, int labelHeight);

// ---------------------------------------------------------------------------
// The toolbox window (TOOLBOXWPROC is declared in shell_procs.h)
// ---------------------------------------------------------------------------

enum { WM_TOOLBOXHILITE = 2224 };
// WM_TOOLSELECT's long parameter: show the button selected (every sender).
const LPARAM kToolSelectShown = 8;

// Rebuilds the visible set, label and enabled states for the current effect
// (or local-undo mode), lays out and repaints, and makes a usable tool
// current when the old one is not.
void UpdateToolboxForEffect();

// Where a right click's help topic goes; the help system registers. Until
// then the topic is only remembered (LastHelpTopic).
typedef void (*HelpTopicShower)(int topic);
void RegisterHelpTopicShower(HelpTopicShower shower);
void ShowToolHelpTopic(int topic);
extern int LastHelpTopic;

// ---------------------------------------------------------------------------
// Line width
// ---------------------------------------------------------------------------

enum { kMaxLineWidth = 40 };

LRESULT WIDTHBOXWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Where a width scroll bar's code moves `position`: a step for an arrow,
// `page` for a page, the thumb's place for the thumb, held to 0..40; -1 for
// any other code.
int ScrolledLineWidth(int position, WPARAM code, LPARAM lParam, int page);
// The width rules: under the spray at least 3 and odd, else at least 1.
int LineWidthForTool(int width, int tool);
// What the width box makes of its text: an empty text is 0, a number above
// 40 is 40 and anything but digits is 1, the last two with *warn set.
int WidthBoxTextValue(LPCSTR text, BOOL* warn);

// The number in the width box; 1 without a box or when it holds no number.
int GetWidthBoxValue();
// Moves the thumb, writes the number and applies the width rules.
void SetLineWidth(int width);
// Applies the width rules under the current tool; the result becomes the
// line width (Settings.lineWidth).
int SetLineWidthForTool(int width);
// The width box takes the line width the settings file gave.
void ApplyToolSettings();

// ---------------------------------------------------------------------------
// Constraint helpers
// ---------------------------------------------------------------------------

enum { kNoAnchor = -9999 };

struct LineConstraintState {
    POINT anchor;     // screen point; x = kNoAnchor when none is held
    BOOL on;
    BOOL vertical;
    BOOL pending;     // switch on at the next mouse move
};
extern LineConstraintState LineConstraint;

void BeginLineConstraint();
void SetLineConstraint(BOOL on, BOOL vertical);
void ReapplyCursorClip();
// The information-line format of the constraint state (1500, 1506-1509).
int LineConstraintFormat(BOOL on, BOOL vertical, BOOL mousePresent);

void SnapTo45Degrees(POINT start, POINT* end);
// Under Settings.aspectRatio.
void SnapToAspectSquare(POINT start, POINT* end);

// ---------------------------------------------------------------------------
// Dialogs
// ---------------------------------------------------------------------------

BOOL WIDTHDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL BRUSHSHAPESDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL ASPECTDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Commands 701 (aspect), 702 (brush shape) and 707 (line width) with their
// dialogs, and 890 (the colour eraser's double click); FALSE for any other
// command.
BOOL ToolOptionsCommand(HWND owner, int id);

// A ratio typed as digits with at most one decimal point, 0.25 to 4.0;
// *thousandths = ratio x 1000 + 0.5 cut to whole. FALSE when not valid.
BOOL ParseAspectRatio(LPCSTR text, int* thousandths);
// Digits with at most one decimal point (an empty text is not a number).
BOOL IsDecimalText(LPCSTR text);
