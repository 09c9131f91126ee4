// The frame both single-file translations share: the names checked, the
// input opened, the output made under a fresh name beside its target, the
// translation run, and the output put in the target's place only when the
// translation succeeded. `Translation` holds the open files as `in` (closed
// by its destructor) and `out` (a PendingOutput, deleted unless committed).
#pragma once

#include "font_io.h"
#include "font_messages.h"
#include "types.h"

template <class Translation>
WORD RunTranslation(LPCSTR input, LPCSTR output, WORD (*translate)(Translation&))
{
    if (!input || !output)
        return kInputMissing;
    if (SameFile(input, output))
        return kSameInputOutput;
    Translation t;
    t.in = _lopen(input, OF_READ);
    if (t.in == HFILE_ERROR)
        return kInputMissing;
    if (!t.out.Create(output))
        return kOutputOpen;
    WORD message = translate(t);
    if (message)
        return message;
    return t.out.Commit() ? kFontOk : kOutputOpen;
}
