// Memory device contexts for the image formats: 8-bit images through the
// 256-colour driver (one cached driver context program-wide), every other
// format compatible with the system display; and the format query.
#include <cstring>

#include "imagestore.h"
#include "globals.h"

static HDC DriverDCCache = 0;
static HBITMAP ScratchBitmap = 0;

const char* DriverModuleName()
{
    return Startup.winMajor == 2 ? "QV281" : "QV381";
}

// The driver's full path without ".DRV" when OpenFile finds the file, else
// the plain module name.
static void DriverName(char* name, size_t size)
{
    char file[16];
    std::strcpy(file, DriverModuleName());
    std::strcat(file, ".DRV");
    OFSTRUCT found = {};
    found.cBytes = sizeof found;
    const char* chosen = DriverModuleName();
    size_t length = std::strlen(chosen);
    if (OpenFile(file, &found, OF_EXIST) != HFILE_ERROR) {
        const size_t pathLength = strnlen(found.szPathName, sizeof found.szPathName);
        if (pathLength > 4 && pathLength - 4 < size) {
            chosen = found.szPathName;
            length = pathLength - 4;
        }
    }
    std::memcpy(name, chosen, length);
    name[length] = 0;
}

// The driver's device, opened with the current image's colour table when it
// has a palette (256 entries of red, green, blue, flags from the LOGPALETTE).
static HDC CreateDriverDevice(const char* driver)
{
    HGLOBAL logPalette = MakeLogPalette(CurrentSlot().palette);
    if (!logPalette)
        return CreateDC(driver, nullptr, nullptr, nullptr);
    HDC device = 0;
    BYTE* bytes = static_cast<BYTE*>(GlobalLock(logPalette));
    if (bytes) {
        device = CreateDC(driver, nullptr, nullptr, bytes + 4);
        GlobalUnlock(logPalette);
        if (Startup.mainWindow) {
            HDC windowDC = GetDC(Startup.mainWindow);
            ProgramDisplayPalette(windowDC, CurrentSlot().palette);
            ReleaseDC(Startup.mainWindow, windowDC);
        }
    } else {
        device = CreateDC(driver, nullptr, nullptr, nullptr);
    }
    GlobalFree(logPalette);
    return device;
}

// A device context to make the new memory DC compatible with; the caller
// deletes it.
static HDC FormatDevice(int bitsPerPixel, int planes)
{
    if (bitsPerPixel != 8 || planes != 1)
        return CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    if (DriverDCCache)
        return CreateCompatibleDC(DriverDCCache);
    char driver[OFS_MAXPATHNAME];
    DriverName(driver, sizeof driver);
    HDC device = CreateDriverDevice(driver);
    if (device && !DriverDCCache)
        DriverDCCache = CreateCompatibleDC(device);
    return device;
}

HDC FormatMemoryDC(int bitsPerPixel, int planes)
{
    if (bitsPerPixel == 0 && planes == 0) {
        bitsPerPixel = 8;
        planes = 1;
    }
    HDC device = FormatDevice(bitsPerPixel, planes);
    if (!device)
        return 0;
    HDC memory = CreateCompatibleDC(device);
    DeleteDC(device);
    return memory;
}

HDC BandBitmapMemoryDC(HANDLE bandBitmap)
{
    BITMAP header;
    if (!ReadBandBitmapHeader(bandBitmap, BAND_HEADER_BYTES, &header))
        return 0;
    return FormatMemoryDC(header.bmBitsPixel, header.bmPlanes);
}

BOOL DropDriverDC()
{
    if (DriverDCCache)
        DeleteDC(DriverDCCache);
    DriverDCCache = 0;
    return TRUE;
}

BOOL DCBitmapFormat(HDC dc, int* bitsPerPixel, int* planes)
{
    if (!ScratchBitmap)
        ScratchBitmap = CreateBitmap(1, 1, 1, 1, nullptr);
    if (!ScratchBitmap || !bitsPerPixel || !planes)
        return FALSE;
    const HGDIOBJ previous = SelectObject(dc, ScratchBitmap);
    if (previous) {
        BITMAP header = {};
        GetObject(previous, sizeof header, &header);
        *bitsPerPixel = header.bmBitsPixel;
        *planes = header.bmPlanes;
        SelectObject(dc, previous);
    } else {
        *bitsPerPixel = GetDeviceCaps(dc, BITSPIXEL);
        *planes = GetDeviceCaps(dc, PLANES);
    }
    return TRUE;
}

void FreeScratchBitmap()
{
    DeleteObjectIfAny(ScratchBitmap);
    ScratchBitmap = 0;
}

void DeleteDCIfAny(HDC dc)
{
    if (dc)
        DeleteDC(dc);
}

void DeleteObjectIfAny(HGDIOBJ object)
{
    if (object)
        DeleteObject(object);
}

void FreeBandBitmapIfAny(HANDLE bandBitmap)
{
    if (bandBitmap)
        FreeBandBitmap(bandBitmap);
}
