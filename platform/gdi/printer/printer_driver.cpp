// The built-in PRINTER driver: a page-sized bitmap that GDI and the shared
// drawing entry points draw on, and the printing escapes that turn each
// finished page into PostScript.
//
// Settings: "PrinterDpi" (300), "PrinterPaper" ("Letter" or "A4"),
// "PrinterBits" (1 or 8), "PrinterOutput" (a file for the PostScript; none:
// the job goes to `lp -d <printer>`, the printer named by the device name
// GDI passes or WIN.INI [windows] "device").
#include "device_surface.h"
#include "drawing.h"
#include "physical_objects.h"
#include "postscript_page.h"
#include "print_spool.h"

#include "kernel.h"
#include "platform.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

namespace printer {
namespace {

// Prints through a page-sized bitmap in memory. Enable builds a job from the settings and attaches
// it to the device block, whose header points at the job's page bytes, so that the display
// functions in the entry table can draw there. Control finds the job through JobOf and runs the
// escapes: STARTDOC opens the spool and writes the prolog, NEWFRAME writes the bitmap as
// PostScript and whitens it, and ENDDOC writes the trailer and finishes the spool. Disable deletes
// the job along with any unfinished output.
struct PrinterJob {
    int dpi = 300;
    int bits = 1;
    int width = 0, height = 0;  // page pixels
    long rowBytes = 0;
    std::vector<BYTE> page;
    std::string printer;
    std::string output;
    PrintSpool spool;
    bool started = false;
    int pages = 0;
    int copies = 1;
};

const int kMaxCopies = 99;

// Paper sizes in thousandths of an inch.
struct Paper {
    const char* name;
    int width, height;
};
const Paper kPapers[] = {{"Letter", 8500, 11000}, {"A4", 8268, 11693}, {"Legal", 8500, 14000}};

// Compares without regard to case; an unknown name gives the first entry, Letter.
Paper PaperOfSetting() {
    const std::string name = PlatformSettingString("PrinterPaper", "Letter");
    for (const Paper& p : kPapers)
        if (strcasecmp(p.name, name.c_str()) == 0) return p;
    return kPapers[0];
}

std::string PrinterOfProfile() {
    char device[80] = "";
    GetProfileString("windows", "device", "", device, sizeof device);
    std::string name = device;
    // The entry lists the name first, so "Laser,DRIVER,PORT" gives "Laser". Without a separator
    // the whole string is kept.
    return name.substr(0, name.find_first_of(",;"));
}

void Configure(PrinterJob& job) {
    // Limits the resolution to 30 to 1200, which also keeps dpi from being zero in the divisions
    // by it. At 1200 dpi the longest paper has 14000 * 1200 / 1000 = 16800 rows, which still fits
    // the SHORT fields of GDIINFO.
    job.dpi = int(std::min(1200L, std::max(30L, PlatformSettingInt("PrinterDpi", 300))));
    job.bits = PlatformSettingInt("PrinterBits", 1) == 8 ? 8 : 1;
    const Paper paper = PaperOfSetting();
    // Letter at 300 dpi gives 8500 * 300 / 1000 = 2550 by 3300 pixels.
    job.width = int(long(paper.width) * job.dpi / 1000);
    job.height = int(long(paper.height) * job.dpi / 1000);
    // Rows are padded to 16 bits: 2550 pixels at 1 bit need 160 words, or 320 bytes.
    job.rowBytes = ((long(job.width) * job.bits + 15) / 16) * 2;
    job.output = PlatformSettingString("PrinterOutput", "");
}

PrinterJob* JobOf(LPPDEVICE device) {
    // The type is checked before the cast, because only a printer's block has a job behind it.
    // After Disable the result is null as well.
    if (device == nullptr || DdiDeviceType(device) != display::kPrinterType) return nullptr;
    return static_cast<PrinterJob*>(static_cast<display::BuiltinPDevice*>(device)->job);
}

// Gives a view of the page without copying it, valid as long as the job lives and its page is not
// resized.
rop::Surface PageSurface(PrinterJob& job) {
    rop::Surface s;
    s.bits = job.page.data();
    s.width = job.width;
    s.height = job.height;
    s.widthBytes = job.rowBytes;
    s.bitsPixel = job.bits;
    return s;
}

void ClearPage(PrinterJob& job) {
    // White: all bits set at 1 bit, the last entry of the colour table at 8.
    std::fill(job.page.begin(), job.page.end(), BYTE(0xFF));
}

// Maps one inch of logical units to dpi pixels; the negative y extent makes logical y grow
// upwards.
void Mapping(POINT16& window, POINT16& viewport, int unitsPerInch, int dpi) {
    window = POINT16{SHORT(unitsPerInch), SHORT(unitsPerInch)};
    viewport = POINT16{SHORT(dpi), SHORT(-dpi)};
}

void DescribePrinter(const PrinterJob& job, GDIINFO& info) {
    std::memset(&info, 0, sizeof info);
    info.dpVersion = 0x0300;
    info.dpTechnology = DT_RASPRINTER;
    // Millimetres, rounded down: 2550 * 254 / 3000 = 215.
    info.dpHorzSize = SHORT(long(job.width) * 254 / (job.dpi * 10));
    info.dpVertSize = SHORT(long(job.height) * 254 / (job.dpi * 10));
    info.dpHorzRes = SHORT(job.width);
    info.dpVertRes = SHORT(job.height);
    info.dpBitsPixel = SHORT(job.bits);
    info.dpPlanes = 1;
    info.dpNumBrushes = -1;
    info.dpNumPens = SHORT(job.bits == 8 ? 256 * 5 : 2 * 5);
    info.dpNumColors = SHORT(job.bits == 8 ? 256 : 2);
    info.dpDEVICEsize = sizeof(display::BuiltinPDevice);
    info.dpLines = LC_POLYLINE | LC_STYLED;
    info.dpPolygonals = PC_SCANLINE;
    info.dpText = TC_RA_ABLE;
    info.dpClip = CP_RECTANGLE;
    info.dpRaster = RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT;
    info.dpAspectX = 100;
    info.dpAspectY = 100;
    // The diagonal of a 100 x 100 square, rounded.
    info.dpAspectXY = 141;
    info.dpStyleLen = 200;
    // Units per inch for tenths and hundredths of a millimetre, hundredths and thousandths of an
    // inch, and twips. At 300 dpi, 254 units of the first mode cover 300 pixels.
    Mapping(info.dpMLoWin, info.dpMLoVpt, 254, job.dpi);
    Mapping(info.dpMHiWin, info.dpMHiVpt, 2540, job.dpi);
    Mapping(info.dpELoWin, info.dpELoVpt, 100, job.dpi);
    Mapping(info.dpEHiWin, info.dpEHiVpt, 1000, job.dpi);
    Mapping(info.dpTwpWin, info.dpTwpVpt, 1440, job.dpi);
    info.dpLogPixelsX = SHORT(job.dpi);
    info.dpLogPixelsY = SHORT(job.dpi);
}

int Enable(void* devInfo, WORD style, LPCSTR deviceName, LPCSTR, const void*) {
    if (devInfo == nullptr) return 0;
    auto job = std::make_unique<PrinterJob>();
    Configure(*job);
    // For an inquiry devInfo is a GDIINFO and not a device block. The temporary job is freed on
    // return, before any page memory was allocated.
    if (style & ENABLE_INQUIRE) {
        DescribePrinter(*job, *static_cast<GDIINFO*>(devInfo));
        return sizeof(GDIINFO);
    }
    job->page.assign(size_t(job->rowBytes) * size_t(job->height), 0);
    ClearPage(*job);
    job->printer = deviceName && *deviceName ? deviceName : PrinterOfProfile();
    display::BuiltinPDevice& pdev = *static_cast<display::BuiltinPDevice*>(devInfo);
    std::memset(&pdev, 0, sizeof pdev);
    PBITMAP& h = pdev.header;
    h.bmType = display::kPrinterType;
    h.bmWidth = WORD(job->width);
    h.bmHeight = WORD(job->height);
    h.bmWidthBytes = WORD(job->rowBytes);
    h.bmPlanes = 1;
    h.bmBitsPixel = BYTE(job->bits);
    // Points into the job's vector, so the page must keep its size while the device is enabled.
    h.bmBits = job->page.data();
    h.bmWidthPlanes = DWORD(job->rowBytes);
    // The segment spans the full height, as the page is one continuous block.
    h.bmScanSegment = WORD(job->height);
    // From here on the device block owns the job, and Disable has to delete it.
    pdev.job = job.release();
    return 1;
}

int Disable(LPPDEVICE device) {
    PrinterJob* job = JobOf(device);
    if (job == nullptr) return 0;
    delete job;  // an unfinished job is dropped with its spool
    // Later calls then get null from JobOf instead of a deleted job.
    static_cast<display::BuiltinPDevice*>(device)->job = nullptr;
    return 1;
}

int StartDoc(PrinterJob& job, const void* in) {
    // A second STARTDOC fails and leaves the running document untouched.
    if (job.started) return SP_ERROR;
    const std::string title = in ? static_cast<const char*>(in) : "";
    if (!job.spool.Open(job.output, job.printer, title)) return SP_ERROR;
    const int w = int(long(job.width) * 72 / job.dpi), h = int(long(job.height) * 72 / job.dpi);
    if (!job.spool.Write(DocumentProlog(title, w, h))) {
        // Removes the output just opened; started is still false, so STARTDOC can be tried again.
        job.spool.Abort();
        return SP_OUTOFDISK;
    }
    job.started = true;
    job.pages = 0;
    return 1;
}

int NewFrame(PrinterJob& job) {
    if (!job.started) return SP_ERROR;
    const display::ColourTable* colours = job.bits == 8 ? &display::DefaultColourTable() : nullptr;
    // Copies are written as complete pages with numbers of their own: two frames at three copies
    // become pages 1 to 6. If a write fails, the bitmap is not cleared and the document stays
    // started.
    for (int copy = 0; copy < job.copies; ++copy) {
        ++job.pages;
        if (!job.spool.Write(PageProgram(PageSurface(job), colours, job.dpi, job.pages))) return SP_OUTOFDISK;
    }
    // The next page has to begin white, since drawing goes on in the same bitmap.
    ClearPage(job);
    return 1;
}

int EndDoc(PrinterJob& job) {
    if (!job.started) return SP_ERROR;
    // Reset before the writes, so that a new STARTDOC is accepted whether or not they succeed.
    job.started = false;
    if (!job.spool.Write(DocumentTrailer(job.pages))) {
        job.spool.Abort();
        return SP_OUTOFDISK;
    }
    return job.spool.Finish() ? 1 : SP_ERROR;
}

// Also works with no document open, where Abort finds nothing to close or remove.
int AbortDoc(PrinterJob& job) {
    job.spool.Abort();
    job.started = false;
    ClearPage(job);
    return 1;
}

void PutPoint(void* out, int x, int y) {
    if (out) *static_cast<POINT*>(out) = POINT{x, y};
}

bool Supported(int escape) {
    // Has to match the cases in Control: an escape handled there but missing here would be
    // reported as unsupported.
    static const int kEscapes[] = {NEWFRAME,      ABORTDOC, FLUSHOUTPUT,     QUERYESCSUPPORT,
                                   SETABORTPROC,  STARTDOC, ENDDOC,          GETPHYSPAGESIZE,
                                   GETPRINTINGOFFSET, GETSCALINGFACTOR, SETCOPYCOUNT};
    return std::find(std::begin(kEscapes), std::end(kEscapes), escape) != std::end(kEscapes);
}

int Control(LPPDEVICE device, int function, const void* in, void* out) {
    PrinterJob* job = JobOf(device);
    if (job == nullptr) return 0;
    switch (function) {
        case QUERYESCSUPPORT: {
            if (in == nullptr) return 0;
            SHORT escape;
            // Copied bytewise, as the caller's pointer need not be aligned for a SHORT.
            std::memcpy(&escape, in, sizeof escape);
            return Supported(escape) ? 1 : 0;
        }
        case STARTDOC:
            return StartDoc(*job, in);
        case NEWFRAME:
            return NewFrame(*job);
        case ENDDOC:
            return EndDoc(*job);
        case ABORTDOC:
            return AbortDoc(*job);
        case FLUSHOUTPUT:
            // Clears only what was drawn on the current page; pages already written to the spool
            // stay.
            ClearPage(*job);
            return 1;
        case SETABORTPROC:  // GDI keeps the procedure and calls it; nothing for the driver to do
            return 1;
        case GETPHYSPAGESIZE:
            PutPoint(out, job->width, job->height);
            return 1;
        case GETPRINTINGOFFSET:
            PutPoint(out, 0, 0);
            return 1;
        case GETSCALINGFACTOR:  // no scaling: exponents 0, 0
            PutPoint(out, 0, 0);
            return 1;
        case SETCOPYCOUNT: {
            int wanted = 1;
            if (in) std::memcpy(&wanted, in, sizeof wanted);
            // Keeps the count within 1 to 99: 0 becomes 1 and 500 becomes 99. The value in force
            // goes back through out.
            job->copies = std::min(kMaxCopies, std::max(1, wanted));
            if (out) std::memcpy(out, &job->copies, sizeof job->copies);
            return 1;
        }
        default:
            return 0;
    }
}

// Only Control, Enable and Disable are the printer's own; the drawing entries are shared with the
// display. Entries not set here stay zero.
DRIVERENTRIES MakeEntries() {
    DRIVERENTRIES e{};
    e.BitBlt = display::BitBlt;
    e.ColorInfo = display::ColorInfo;
    e.Control = Control;
    e.Disable = Disable;
    e.Enable = Enable;
    e.EnumDFonts = display::EnumDFonts;
    e.EnumObj = display::EnumObj;
    e.Output = display::Output;
    e.Pixel = display::Pixel;
    e.RealizeObject = display::RealizeObject;
    e.StrBlt = display::StrBlt;
    e.ScanLR = display::ScanLR;
    e.ExtTextOut = display::ExtTextOut;
    e.StretchBlt = display::StretchBlt;
    return e;
}

}  // namespace
}  // namespace printer

const DRIVERENTRIES* PrinterDriverEntries() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // pointer.
    static const DRIVERENTRIES entries = printer::MakeEntries();
    return &entries;
}
