// The radio button of a group that is checked.
#include "globals.h"

int CheckedRadio(HWND dialog, int first, int last, int none)
{
    for (int id = first; id <= last; ++id) {
        if (IsDlgButtonChecked(dialog, id))
            return id;
    }
    return none;
}
