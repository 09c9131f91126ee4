// Scripts as records: each line of a script file is one step (blank lines
// and comments aside). docs/script-steps.md describes the language.
#pragma once

#include "script_keys.h"

#include <string>
#include <vector>

enum class StepKind {
    Menu,         // menu ID
    Key,          // key KEYS...
    Type,         // type TEXT
    Mouse,        // mouse ACTION X Y [left|right] [shift] [ctrl]
    Drag,         // drag X1 Y1 X2 Y2 [STEPS] [left|right] [shift] [ctrl]
    Paint,        // paint ACTION X Y ...  (image pixels of the current view)
    PaintDrag,    // paint drag X1 Y1 X2 Y2 ...
    Click,        // click ID
    Set,          // set ID TEXT
    Select,       // select ID TEXT|#N
    DoubleClick,  // dblclick ID [TEXT|#N]
    Expect,       // expect TEXT
    Answer,       // answer ok|cancel|yes|no|abort|retry|ignore
    ExpectTitle,  // expect-title TEXT
    ExpectMenu,   // expect-menu ID TEXT
    Snapshot,     // snapshot FILE.png
    Wait,         // wait [MS]
    Quit,         // quit
};

enum class MouseAction { Down, Up, Move, Click, DoubleClick, Drag };

struct ScriptStep {
    int line = 0;
    StepKind kind = StepKind::Wait;
    int id = 0;                  // menu command, control id, or the answer's button id
    std::string text;            // typed, set, expected or selected text; snapshot file;
                                 // the answer as written
    int item = -1;               // select/dblclick "#N": the item number, else -1
    std::vector<KeyChord> keys;  // key
    MouseAction action = MouseAction::Move;
    int x1 = 0, y1 = 0;          // mouse position, or where a drag starts
    int x2 = 0, y2 = 0;          // where a drag ends
    int moves = 10;              // the moves of a drag
    bool right = false;          // the right button, else the left
    bool shift = false;
    bool ctrl = false;
    int ms = 0;                  // wait
};

struct ScriptParseError {
    int line = 0;
    std::string why;
};

// Reads one line into `step` (its line number already set). Returns false
// for a blank or comment line; `error->why` is set when the line is wrong.
bool ParseScriptLine(const std::string& line, ScriptStep* step, ScriptParseError* error);

// Reads a whole script; false with `error` for the first wrong line.
bool ParseScript(const std::string& text, std::vector<ScriptStep>* steps, ScriptParseError* error);
