/*
 * Brings the shared globals, the image slots and the virtual-memory client to a known state around
 * each test. StartTestProgram runs first because VmInit registers with the instance it puts into
 * Startup.
 */
#include "store_fixture.h"
#include "test_program.h"

void StoreTest::SetUp()
{
    StartTestProgram();
    DisplayPalette = DisplayPaletteState{};
    InitImageSlots();
    ASSERT_TRUE(VmInit(Startup.instance));
}

void StoreTest::TearDown()
{
    // Armed faults are cleared before the releases so that these run undisturbed. VmExit comes
    // last, because VmFree does nothing once the client number is gone.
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
