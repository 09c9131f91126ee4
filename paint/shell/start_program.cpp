// Starts another program through the DOS execute call with a command tail.
#include "dos.h"
#include "globals.h"

#include <cstring>

namespace {

const int kTailCharacters = 126;
char CommandTail[kTailCharacters + 2];  // count byte, text, carriage return

} // namespace

int StartProgram(LPCSTR program, LPCSTR commandTail, int showCommand)
{
    if (!program)
        return 0;
    size_t length = commandTail ? std::strlen(commandTail) : 0;
    // A tail longer than DOS takes is refused rather than cut.
    if (length > (size_t)kTailCharacters)
        return 0;
    CommandTail[0] = (char)length;
    if (length)
        std::memcpy(CommandTail + 1, commandTail, length);
    CommandTail[1 + length] = '\r';
    WORD showBlock[2] = {2, (WORD)showCommand};
    DOSEXECBLOCK block = {0, CommandTail, showBlock, 0};
    LockSegment((UINT)-1);
    int result = DosExec(program, &block);
    UnlockSegment((UINT)-1);
    return result == -1 ? 0 : 1;
}
