// PostScript level 2 pages of the built-in printer driver.
#include "postscript_page.h"

#include <algorithm>
#include <cstdio>

namespace printer {
namespace {

// Turns a page bitmap into the text of a PostScript document. PageProgram gathers the pixel bytes
// of the rows into one buffer, sends it through RunLengthEncode and then Ascii85Encode, and places
// the result right after the image operator, whose filters undo the two steps in reverse order. No
// state is kept between calls, so the caller must write the prolog first, then the pages with
// their numbers, then the trailer with the page count.
const size_t kLineLength = 75;

// The bytes of one scan line that hold pixels.
size_t RowBytes(const rop::Surface& page) {
    // Rounds up to whole bytes but leaves out the padding of the surface: 2550 pixels at 1 bit
    // give 319 bytes, even where a row takes 320.
    return (size_t(page.width) * page.bitsPixel + 7) / 8;
}

std::string Hex(const display::ColourTable& colours) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (int i = 0; i < 256; ++i) {
        // Places past the table's count repeat entry 0, because the indexed colour space declares
        // 255 as its highest index and needs 256 full entries.
        const PALETTEENTRY& e = colours.entries[i < colours.count ? i : 0];
        for (BYTE c : {e.peRed, e.peGreen, e.peBlue}) {
            hex += digits[c >> 4];
            hex += digits[c & 15];
        }
        if (i % 16 == 15) hex += '\n';
    }
    return hex;
}

}  // namespace

// Writes a run as 257 - length and the byte, and other bytes as count - 1 and the bytes. For
// example 5 5 5 7 8 becomes 254 5, then 1 7 8, then 128.
std::string RunLengthEncode(const BYTE* data, size_t size) {
    std::string out;
    size_t i = 0;
    while (i < size) {
        size_t run = 1;
        while (i + run < size && run < 128 && data[i + run] == data[i]) ++run;
        if (run >= 2) {
            // Runs of 2 to 128 give 255 down to 129, so a length byte never equals the end mark
            // 128.
            out += char(257 - run);
            out += char(data[i]);
            i += run;
            continue;
        }
        // Literal bytes up to the next run of two or more.
        size_t n = 1;
        while (i + n < size && n < 128 && !(i + n + 1 < size && data[i + n] == data[i + n + 1])) ++n;
        out += char(n - 1);
        out.append(reinterpret_cast<const char*>(data + i), n);
        i += n;
    }
    out += char(128);  // end of data
    return out;
}

std::string Ascii85Encode(const std::string& data) {
    std::string out;
    size_t column = 0;
    auto put = [&](char c) {
        out += c;
        if (++column == kLineLength) {
            out += '\n';
            column = 0;
        }
    };
    for (size_t i = 0; i < data.size(); i += 4) {
        const size_t n = std::min<size_t>(4, data.size() - i);
        uint32_t word = 0;
        // A short last group is filled up with zero bytes and then written as n + 1 characters:
        // the single byte 0x80 becomes "J,".
        for (size_t k = 0; k < 4; ++k) word = (word << 8) | (k < n ? BYTE(data[i + k]) : 0u);
        // The short form stands for four bytes, so a shorter group of zeros has to be written out.
        if (n == 4 && word == 0) {
            put('z');
            continue;
        }
        char group[5];
        // The remainder gives the lowest digit first, hence the filling from the back.
        for (int k = 4; k >= 0; --k) {
            group[k] = char('!' + word % 85);
            word /= 85;
        }
        for (size_t k = 0; k < n + 1; ++k) put(group[k]);
    }
    // Appended directly, since put could break the line between the two characters.
    out += "~>\n";
    return out;
}

std::string DocumentProlog(const std::string& title, int widthPoints, int heightPoints) {
    // A line feed in the title would end its comment line and let the rest be read as PostScript.
    std::string safeTitle;
    for (char c : title)
        if (c >= 32 && c < 127) safeTitle += c;
    char buffer[512];
    std::snprintf(buffer, sizeof buffer,
                  "%%!PS-Adobe-3.0\n%%%%Title: %s\n%%%%Creator: QV platform printer\n%%%%LanguageLevel: 2\n"
                  "%%%%BoundingBox: 0 0 %d %d\n%%%%Pages: (atend)\n%%%%EndComments\n",
                  safeTitle.substr(0, 200).c_str(), widthPoints, heightPoints);
    return buffer;
}

std::string DocumentTrailer(int pages) {
    return "%%Trailer\n%%Pages: " + std::to_string(pages) + "\n%%EOF\n";
}

std::string PageProgram(const rop::Surface& page, const display::ColourTable* colours, int dpi, int number) {
    // In points: 2550 x 3300 pixels at 300 dpi are 612 x 792.
    const double width = page.width * 72.0 / dpi, height = page.height * 72.0 / dpi;
    char head[512];
    std::snprintf(head, sizeof head,
                  "%%%%Page: %d %d\n<< /PageSize [%.3f %.3f] >> setpagedevice\ngsave\n%.3f %.3f scale\n",
                  number, number, width, height, width, height);
    std::string out = head;
    const bool mono = page.bitsPixel == 1;
    if (mono)
        out += "/DeviceGray setcolorspace\n";
    else
        out += "[/Indexed /DeviceRGB 255 <\n" + Hex(colours ? *colours : display::DefaultColourTable()) +
               ">] setcolorspace\n";
    char image[256];
    // The negative height in the matrix puts row 0 at the top: y = 1 in the unit square maps to
    // -height + height = 0. Decode passes 8-bit samples on as table indexes.
    std::snprintf(image, sizeof image,
                  "<< /ImageType 1 /Width %d /Height %d /BitsPerComponent %d /Decode [0 %d]\n"
                  "   /ImageMatrix [%d 0 0 %d 0 %d]\n"
                  "   /DataSource currentfile /ASCII85Decode filter /RunLengthDecode filter >> image\n",
                  page.width, page.height, page.bitsPixel, mono ? 1 : 255, page.width, -page.height, page.height);
    out += image;
    const size_t rowBytes = RowBytes(page);
    std::string samples;
    samples.reserve(rowBytes * size_t(page.height));
    // Copied row by row, because the image data must not contain the padding between the surface's
    // rows.
    for (int y = 0; y < page.height; ++y)
        samples.append(reinterpret_cast<const char*>(rop::ScanLine(page, y)), rowBytes);
    const std::string packed = RunLengthEncode(reinterpret_cast<const BYTE*>(samples.data()), samples.size());
    out += Ascii85Encode(packed);
    out += "grestore\nshowpage\n";
    return out;
}

}  // namespace printer
