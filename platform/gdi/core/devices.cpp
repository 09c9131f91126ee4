// Devices: the built-in display and printer drivers and driver modules
// loaded by file name, enabled in two steps (device description, then the
// PDEVICE with the caller's initialisation data) and disabled when the
// last device context on them goes.
#include "dc_internal.h"
#include "kernel_module.h"
#include "kernel_resource.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace gdi {

Device::~Device()
{
    if (enabled && entries.Disable)
        entries.Disable(pdev());
    if (module)
        FreeLibrary(module);
}

namespace {

bool SameName(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

// Asks the driver for its description, then builds its PDEVICE.
bool EnableDevice(Device& device, LPCSTR deviceName, LPCSTR output, const void* initData)
{
    if (!device.entries.Enable)
        return false;
    int written = device.entries.Enable(&device.info, ENABLE_INQUIRE, deviceName, output, nullptr);
    if (written <= 0 || device.info.dpHorzRes <= 0 || device.info.dpVertRes <= 0)
        return false;
    size_t bytes = std::max<size_t>(device.info.dpDEVICEsize, sizeof(PBITMAP));
    device.pdevice.assign((bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t), std::max_align_t{});
    if (!device.entries.Enable(device.pdev(), 0, deviceName, output, initData))
        return false;
    device.enabled = true;
    return true;
}

std::shared_ptr<Device> BuiltInDevice(const char* name, const DRIVERENTRIES* entries, LPCSTR deviceName,
                                      LPCSTR output, const void* initData)
{
    if (!entries)
        return nullptr;
    auto device = std::make_shared<Device>();
    device->name = name;
    device->entries = *entries;
    if (!EnableDevice(*device, deviceName, output, initData))
        return nullptr;
    return device;
}

template <typename F>
void Bind(F& member, HINSTANCE module, const char* name, WORD ordinal)
{
    FARPROC proc = GetProcAddress(module, name);
    if (!proc)
        proc = GetProcAddress(module, MAKEINTRESOURCE(ordinal));
    // Through the generic function type, as a cast between two unrelated
    // function types deserves.
    member = reinterpret_cast<F>(reinterpret_cast<void (*)()>(proc));
}

// The entry table of a driver module, by export name or else by ordinal.
DRIVERENTRIES BindEntries(HINSTANCE module)
{
    DRIVERENTRIES e{};
    Bind(e.BitBlt, module, "BITBLT", ORD_BITBLT);
    Bind(e.ColorInfo, module, "COLORINFO", ORD_COLORINFO);
    Bind(e.Control, module, "CONTROL", ORD_CONTROL);
    Bind(e.Disable, module, "DISABLE", ORD_DISABLE);
    Bind(e.Enable, module, "ENABLE", ORD_ENABLE);
    Bind(e.EnumDFonts, module, "ENUMDFONTS", ORD_ENUMDFONTS);
    Bind(e.EnumObj, module, "ENUMOBJ", ORD_ENUMOBJ);
    Bind(e.Output, module, "OUTPUT", ORD_OUTPUT);
    Bind(e.Pixel, module, "PIXEL", ORD_PIXEL);
    Bind(e.RealizeObject, module, "REALIZEOBJECT", ORD_REALIZEOBJECT);
    Bind(e.StrBlt, module, "STRBLT", ORD_STRBLT);
    Bind(e.ScanLR, module, "SCANLR", ORD_SCANLR);
    Bind(e.DeviceMode, module, "DEVICEMODE", ORD_DEVICEMODE);
    Bind(e.ExtTextOut, module, "EXTTEXTOUT", ORD_EXTTEXTOUT);
    Bind(e.GetCharWidth, module, "GETCHARWIDTH", ORD_GETCHARWIDTH);
    Bind(e.DeviceBitmap, module, "DEVICEBITMAP", ORD_DEVICEBITMAP);
    Bind(e.FastBorder, module, "FASTBORDER", ORD_FASTBORDER);
    Bind(e.SetAttribute, module, "SETATTRIBUTE", ORD_SETATTRIBUTE);
    Bind(e.DeviceBitmapBits, module, "DEVICEBITMAPBITS", ORD_DEVICEBITMAPBITS);
    Bind(e.CreateBitmap, module, "CREATEBITMAP", ORD_CREATEBITMAP);
    Bind(e.DIBScreenBlt, module, "DIBSCREENBLT", ORD_DIBSCREENBLT);
    Bind(e.SetPalette, module, "SETPALETTE", ORD_SETPALETTE);
    Bind(e.GetPalette, module, "GETPALETTE", ORD_GETPALETTE);
    Bind(e.SetPaletteTranslate, module, "SETPALETTETRANSLATE", ORD_SETPALETTETRANSLATE);
    Bind(e.GetPaletteTranslate, module, "GETPALETTETRANSLATE", ORD_GETPALETTETRANSLATE);
    Bind(e.UpdateColors, module, "UPDATECOLORS", ORD_UPDATECOLORS);
    Bind(e.StretchBlt, module, "STRETCHBLT", ORD_STRETCHBLT);
    Bind(e.Wep, module, "WEP", ORD_WEP);
    Bind(e.Inquire, module, "INQUIRE", ORD_INQUIRE);
    Bind(e.SetCursor, module, "SETCURSOR", ORD_SETCURSOR);
    Bind(e.MoveCursor, module, "MOVECURSOR", ORD_MOVECURSOR);
    Bind(e.CheckCursor, module, "CHECKCURSOR", ORD_CHECKCURSOR);
    return e;
}

// "QV381" and "C:\\DRV\\QV381" name the file "QV381.DRV"; a name with an
// extension is taken as it is.
std::string DriverFileName(const char* driver)
{
    std::string name = driver;
    size_t base = name.find_last_of("\\/:");
    base = base == std::string::npos ? 0 : base + 1;
    if (name.find('.', base) == std::string::npos)
        name += ".DRV";
    return name;
}

std::shared_ptr<Device> ModuleDevice(LPCSTR driver, LPCSTR deviceName, LPCSTR output, const void* initData)
{
    HINSTANCE module = LoadLibrary(DriverFileName(driver).c_str());
    if (module < 32)
        return nullptr;
    auto device = std::make_shared<Device>();
    device->name = driver;
    device->module = module;  // freed by ~Device from here on
    device->entries = BindEntries(module);
    if (!EnableDevice(*device, deviceName, output, initData))
        return nullptr;
    return device;
}

}  // namespace

std::shared_ptr<Device> DisplayDevice()
{
    // Enabled once and kept to the end of the process: never disabled
    // during static destruction, when the driver may be gone already.
    static auto* display = new std::shared_ptr<Device>();
    if (!*display) {
        *display = BuiltInDevice("DISPLAY", DisplayDriverEntries(), nullptr, nullptr, nullptr);
        if (*display)
            (*display)->isDisplay = true;
    }
    return *display;
}

std::shared_ptr<Device> OpenDevice(LPCSTR driver, LPCSTR deviceName, LPCSTR output, const void* initData)
{
    if (!driver || !*driver)
        return nullptr;
    if (SameName(driver, "DISPLAY"))
        return DisplayDevice();
    if (std::shared_ptr<Device> device = ModuleDevice(driver, deviceName, output, initData))
        return device;
    // A printer without a driver module of its own is the built-in printer.
    if (!deviceName || !*deviceName)
        return nullptr;
    std::shared_ptr<Device> printer = BuiltInDevice(driver, PrinterDriverEntries(), deviceName, output, initData);
    if (printer)
        printer->isPrinter = true;
    return printer;
}

}  // namespace gdi
