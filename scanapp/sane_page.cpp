// Scanning one page through libsane.
#include "scanned_page.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <cstddef>
#include <cstring>

namespace {

// The most that one sane_read may deliver; it often returns less.
const SANE_Int kReadChunk = 32768;

// SANE is started for one scan and stopped again, whatever happens.
struct SaneSession {
    // Stays null until a device is open; the destructor relies on that to know whether there is
    // anything to cancel and close.
    SANE_Handle handle = nullptr;
    bool started = false;
    SaneSession() { started = sane_init(nullptr, nullptr) == SANE_STATUS_GOOD; }
    // The order matters: the scan is cancelled, then the device closed, and only then SANE shut
    // down. SANE expects the cancel after a completed scan too, not only after a failed one.
    ~SaneSession()
    {
        if (handle) {
            sane_cancel(handle);
            sane_close(handle);
        }
        if (started)
            sane_exit();
    }
};

std::string FirstDevice()
{
    // SANE_TRUE limits the search to local devices. The list belongs to SANE, so the name is
    // returned as a string of its own.
    const SANE_Device** devices = nullptr;
    if (sane_get_devices(&devices, SANE_TRUE) != SANE_STATUS_GOOD || !devices || !devices[0])
        return "";
    return devices[0]->name;
}

// The resolution option's number, 0 when the device has none of one word.
SANE_Int ResolutionOption(SANE_Handle handle, SANE_Value_Type& type)
{
    // In SANE, option 0 holds the number of options, itself included, so the search below starts
    // at 1 and stops before count.
    SANE_Int count = 0;
    if (sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return 0;
    for (SANE_Int option = 1; option < count; ++option) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, option);
        // Descriptors may lack a name, and an option of more than one word would not fit the
        // single SANE_Word that Resolution passes.
        if (!d || !d->name || std::strcmp(d->name, SANE_NAME_SCAN_RESOLUTION) != 0 || d->size != sizeof(SANE_Word))
            continue;
        if (d->type != SANE_TYPE_FIXED && d->type != SANE_TYPE_INT)
            return 0;
        type = d->type;
        return option;
    }
    return 0;
}

// Asks for dotsPerInch (when above 0) and returns the resolution in force,
// 0 when the device does not tell.
int Resolution(SANE_Handle handle, int dotsPerInch)
{
    SANE_Value_Type type = SANE_TYPE_INT;
    const SANE_Int option = ResolutionOption(handle, type);
    if (!option)
        return 0;
    const bool fixed = type == SANE_TYPE_FIXED;
    if (dotsPerInch > 0) {
        // SANE's fixed-point numbers have 16 fraction bits, so 100 dpi is sent as 6553600.
        SANE_Word wanted = fixed ? SANE_FIX(dotsPerInch) : dotsPerInch;
        // The result is not tested because the device may round or refuse the value; the read that
        // follows tells what is really in force.
        sane_control_option(handle, option, SANE_ACTION_SET_VALUE, &wanted, nullptr);
    }
    SANE_Word value = 0;
    if (sane_control_option(handle, option, SANE_ACTION_GET_VALUE, &value, nullptr) != SANE_STATUS_GOOD)
        return 0;
    return fixed ? (int)SANE_UNFIX(value) : value;
}

// The shape of the page from SANE's parameters; false for frames the
// writer cannot take (separate colour frames, depths other than 1, 8, 16).
bool TakeParameters(const SANE_Parameters& p, ScannedPage& page, int& sourceDepth)
{
    const bool grey = p.format == SANE_FRAME_GRAY;
    // Only a frame that is also the last one is accepted, since ScanPage reads a single frame.
    if ((!grey && p.format != SANE_FRAME_RGB) || !p.last_frame || p.pixels_per_line <= 0)
        return false;
    if (p.depth != 1 && p.depth != 8 && p.depth != 16)
        return false;
    if (p.depth == 1 && !grey)
        return false;
    sourceDepth = p.depth;
    page.width = p.pixels_per_line;
    page.samples = grey ? 1 : 3;
    // 16-bit pages are announced as 8-bit because ScanPage reduces them later; sourceDepth keeps
    // the real depth for that decision.
    page.bitsPerSample = p.depth == 1 ? 1 : 8;
    // ScanPage divides by this value to find the number of rows, so zero must not pass.
    return p.bytes_per_line > 0;
}

// 16-bit samples (host byte order) keep their high byte.
std::vector<uint8_t> EightBitSamples(const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> eight(data.size() / 2);
    for (size_t i = 0; i < eight.size(); ++i) {
        uint16_t sample;
        // Copying the two bytes avoids reading a uint16_t through a byte pointer. A sample of
        // 0x12F0 becomes 0x12.
        std::memcpy(&sample, &data[2 * i], 2);
        eight[i] = (uint8_t)(sample >> 8);
    }
    return eight;
}

// SANE's lines may be padded beyond the picture's own row.
std::vector<uint8_t> PackedRows(const std::vector<uint8_t>& lines, size_t stride, const ScannedPage& page)
{
    // Expects lines to hold page.height full strides. With a stride of 104 and a row of 100 bytes,
    // row 2 is copied from bytes 208 to 307.
    const size_t rowBytes = page.RowBytes();
    if (stride == rowBytes)
        return lines;
    std::vector<uint8_t> packed;
    packed.reserve(rowBytes * (size_t)page.height);
    for (size_t y = 0; y < (size_t)page.height; ++y)
        packed.insert(packed.end(), lines.begin() + (ptrdiff_t)(stride * y),
                      lines.begin() + (ptrdiff_t)(stride * y + rowBytes));
    return packed;
}

// Appends whatever arrives until SANE reports the end of the frame, which is the normal way out.
// On an error, the bytes read so far stay in data.
bool ReadAll(SANE_Handle handle, std::vector<uint8_t>& data, std::string& error)
{
    std::vector<SANE_Byte> chunk(kReadChunk);
    for (;;) {
        SANE_Int length = 0;
        const SANE_Status status = sane_read(handle, chunk.data(), kReadChunk, &length);
        if (status == SANE_STATUS_EOF)
            return true;
        if (status != SANE_STATUS_GOOD) {
            error = sane_strstatus(status);
            return false;
        }
        // Only the first length bytes of the chunk are new; a read that brought none adds nothing
        // and the loop goes on.
        data.insert(data.end(), chunk.begin(), chunk.begin() + length);
    }
}

}  // namespace

bool ScanPage(const std::string& device, int dotsPerInch, ScannedPage& page, std::string& error)
{
    // Lives until the function returns, so every early return below also ends the scan and closes
    // the device.
    SaneSession sane;
    if (!sane.started) {
        error = "SANE does not start";
        return false;
    }
    const std::string name = device.empty() ? FirstDevice() : device;
    if (name.empty() || sane_open(name.c_str(), &sane.handle) != SANE_STATUS_GOOD) {
        // Makes sure that the destructor does not cancel or close a handle that was never opened.
        sane.handle = nullptr;
        error = "no scanner " + name;
        return false;
    }
    // The resolution must be set before the scan starts; the parameters are asked for afterwards,
    // when SANE gives exact values instead of estimates.
    page.dotsPerInch = Resolution(sane.handle, dotsPerInch);
    SANE_Status status = sane_start(sane.handle);
    SANE_Parameters parameters;
    if (status == SANE_STATUS_GOOD)
        status = sane_get_parameters(sane.handle, &parameters);
    if (status != SANE_STATUS_GOOD) {
        error = sane_strstatus(status);
        return false;
    }
    int depth = 0;
    if (!TakeParameters(parameters, page, depth)) {
        error = "the scanner delivers a kind of page the writer does not take";
        return false;
    }
    std::vector<uint8_t> data;
    if (!ReadAll(sane.handle, data, error))
        return false;
    const size_t lineBytes = (size_t)parameters.bytes_per_line;
    // Rows are counted from the data because SANE may not know the number of lines in advance. The
    // division drops an unfinished last line: 1050 bytes in lines of 100 give 10 rows, and the
    // resize below cuts the data to 1000.
    page.height = (int)(data.size() / lineBytes);
    if (page.height <= 0) {
        error = "the scanner delivered no rows";
        return false;
    }
    data.resize((size_t)page.height * lineBytes);
    if (depth == 16)
        page.rows = PackedRows(EightBitSamples(data), lineBytes / 2, page);
    else
        page.rows = PackedRows(data, lineBytes, page);
    return true;
}
