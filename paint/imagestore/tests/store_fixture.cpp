#include "store_fixture.h"

void StoreTest::SetUp()
{
    PlatformFaultClearAll();
    UseDiskFree(400000000);
    Startup = StartupState{};
    Startup.instance = PlatformProgramInstance();
    Startup.winMajor = 3;
    Startup.displayCaps.bitsPixel = 8;
    Startup.displayCaps.planes = 1;
    Startup.displayCaps.colours = 256;
    Startup.displayCaps.horzRes = 640;
    Startup.displayCaps.vertRes = 480;
    DisplayPalette = DisplayPaletteState{};
    InitImageSlots();
    ASSERT_TRUE(VmInit(Startup.instance));
}

void StoreTest::TearDown()
{
    PlatformFaultClearAll();
    for (int i = 0; i < MAX_IMAGE_SLOTS; i++)
        FreeImage(i);
    DropDriverDC();
    FreeScratchBitmap();
    FreeDisplayPalettes();
    VmExit();
}

HANDLE MakePalette(std::initializer_list<COLORREF> colours)
{
    HANDLE palette = NewPalette((int)colours.size());
    int i = 0;
    for (COLORREF c : colours)
        SetPaletteEntry(palette, i++, c);
    return palette;
}

void UseDiskFree(long long bytes)
{
    PlatformFaultSetDiskFree(bytes);
    VIRTRECALCDISKSPACE();
}
