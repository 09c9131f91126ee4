// Device control (44h) on open handles.
#include "dos.h"
#include "../kernel/files/file_table.h"

// Answers two device-control queries from the file table. The handle is checked before the result
// pointer, and the pointer before the function, so a closed handle is reported ahead of either.
int DosIoctl(HFILE hFile, BYTE function, LPWORD lpResult)
{
    const FileEntry* entry = FindFile(hFile);
    if (!entry)
        return DOSERR_INVALID_HANDLE;
    if (!lpResult)
        return DOSERR_INVALID_FUNCTION;
    switch (function) {
    case DOSIOCTL_GET_DEVICE_INFO:
        *lpResult = entry->kind == FileKind::Device ? DOSDEVICE_IS_DEVICE : static_cast<WORD>(entry->drive);
        return 0;
    case DOSIOCTL_OUTPUT_STATUS:
        *lpResult = 0xFF;
        return 0;
    default:
        return DOSERR_INVALID_FUNCTION;
    }
}
