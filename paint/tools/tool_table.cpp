// The tool ids with their paint-area cursors and help texts, and their
// registration with the paint area; forced re-activation; the help-topic
// hook of the right click.
#include "tools.h"

#include "brush_tool.h"
#include "effect_rect_tool.h"
#include "freehand.h"
#include "tile_line_tool.h"
#include "views.h"

int LastHelpTopic = 0;

namespace {

struct ToolEntry {
    int tool;
    int cursor;    // resource id, kCursorIBeam or 0 (arrow)
    int helpText;  // the context-sensitive help of the paint area
};

// The tool functions built so far; the others come with their tools.
struct ToolFunctionEntry {
    int tool;
    ToolFunction function;
};
const ToolFunctionEntry kToolFunctions[] = {
    {kToolSpray, SPRAYFUNCTION},           {kToolColourEraser, ERASERFUNCTION},
    {kToolEraser, ERASERFUNCTION},         {kToolBrush, DAUBWANDFUNCTION},
    {kToolFilledBox, BOXFUNCTION},         {kToolLine, LINEFUNCTION},
    {kToolLocalUndo, ERASERFUNCTION},
};

// Tool 19 has no entry: no function, the arrow.
const ToolEntry kTools[] = {
    {kToolPick, 13, 1401},         {kToolSpray, 4, 1402},          {kToolText, kCursorIBeam, 1403},
    {kToolColourEraser, 42, 1404}, {kToolEraser, 41, 1405},        {kToolFloodFill, 1, 1406},
    {kToolBrush, 40, 1407},        {kToolCurve, 3, 1408},          {kToolLine, 2, 1409},
    {kToolBox, 7, 1410},           {kToolFilledBox, 8, 1411},      {kToolRoundBox, 9, 1412},
    {kToolFilledRoundBox, 10, 1413}, {kToolEllipse, 5, 1414},      {kToolFilledEllipse, 6, 1415},
    {kToolPolygon, 11, 1416},      {kToolFilledPolygon, 12, 1417}, {kToolLocalUndo, 45, 1418},
    {kToolScissors, 14, 1420},     {kToolHand, 32, 1421},          {kToolPickUp, 33, 1422},
};

HelpTopicShower TopicShower = nullptr;

ToolFunction FunctionOf(int tool)
{
    for (const ToolFunctionEntry& entry : kToolFunctions) {
        if (entry.tool == tool)
            return entry.function;
    }
    return nullptr;
}

const ToolEntry* FindTool(int tool)
{
    for (const ToolEntry& entry : kTools) {
        if (entry.tool == tool)
            return &entry;
    }
    return nullptr;
}

HCURSOR LoadToolCursor(int id)
{
    if (id == kCursorIBeam)
        return LoadCursor(0, IDC_IBEAM);
    return LoadCursor(Startup.instance, MAKEINTRESOURCE(id));
}

} // namespace

int ToolCursorId(int tool)
{
    const ToolEntry* entry = FindTool(tool);
    return entry ? entry->cursor : 0;
}

// A tool without its function yet still shows its cursor and help text;
// the paint area passes its input to no function.
void RegisterTools()
{
    for (const ToolEntry& entry : kTools)
        RegisterToolFunction(entry.tool, FunctionOf(entry.tool), LoadToolCursor(entry.cursor), entry.helpText);
}

void ReactivateCurrentTool()
{
    HWND paintArea = Startup.paintArea;
    if (!paintArea)
        return;
    PreviousTool = -1;
    SendMessage(paintArea, WM_TOOLDEACTIVATE, (WPARAM)CurrentTool, 0);
    SendMessage(paintArea, WM_TOOLACTIVATE, (WPARAM)CurrentTool, 0);
}

void RegisterHelpTopicShower(HelpTopicShower shower) { TopicShower = shower; }

void ShowToolHelpTopic(int topic)
{
    LastHelpTopic = topic;
    if (TopicShower)
        TopicShower(topic);
}
