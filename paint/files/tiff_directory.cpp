// Parsing and checking the first IFD. Every array is read either from the
// value field (four bytes or fewer) or from inside the file, and every
// count is checked before it sizes anything.
#include "tiff_directory.h"

#include "file_channel.h"
#include "picture_files.h"

#include <cmath>
#include <cstring>

namespace {

enum Tag {
    kNewSubfileType = 254, kImageWidth = 256, kImageLength = 257, kBitsPerSample = 258, kCompression = 259,
    kPhotometric = 262, kFillOrder = 266, kStripOffsets = 273, kSamplesPerPixel = 277, kRowsPerStrip = 278,
    kStripByteCounts = 279, kXResolution = 282, kYResolution = 283, kPlanarConfiguration = 284,
    kGrayResponseUnit = 290, kGrayResponseCurve = 291, kResolutionUnit = 296, kColorResponseCurves = 301,
    kPredictor = 317, kColorImageType = 318, kColorList = 319, kColorMap = 320, kHalftoneHints = 321
};

// A tag's position here is also its slot in Directory::entries_, so a tag missing from this list
// is skipped by Directory::Read and cannot be found later.
const uint16_t kKnownTags[] = {kNewSubfileType, kImageWidth, kImageLength, kBitsPerSample, kCompression,
                               kPhotometric, kFillOrder, kStripOffsets, kSamplesPerPixel, kRowsPerStrip,
                               kStripByteCounts, kXResolution, kYResolution, kPlanarConfiguration,
                               kGrayResponseUnit, kGrayResponseCurve, kResolutionUnit, kColorResponseCurves,
                               kPredictor, kColorImageType, kColorList, kColorMap, kHalftoneHints};
const int kTagCount = sizeof kKnownTags / sizeof kKnownTags[0];

enum Type { kByte = 1, kAscii = 2, kShort = 3, kLong = 4, kRational = 5 };

const uint32_t kMostValues = 8u * 65536u;  // strips of the tallest picture in every plane

// The value bytes stay undecoded, because type and count decide whether they are values or a file
// offset.
struct Entry {
    uint16_t tag = 0;  // 0 = absent
    uint16_t type = 0;
    uint32_t count = 0;
    uint8_t value[4] = {};
};

// Read has to succeed before the lookups mean anything. They then search the entries in memory and
// go back to the channel only for data that does not fit in an entry.
class Directory {
public:
    Directory(FileChannel* channel, bool bigEndian, long length)
        : channel_(channel), bigEndian_(bigEndian), length_(length)
    {
    }

    uint16_t Word(const uint8_t* p) const { return bigEndian_ ? (uint16_t)(p[0] << 8 | p[1]) : (uint16_t)(p[1] << 8 | p[0]); }
    uint32_t Long(const uint8_t* p) const
    {
        return bigEndian_ ? (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3]
                          : (uint32_t)p[3] << 24 | (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0];
    }

    bool Read(uint32_t ifd);
    uint32_t EntryCount() const { return entryCount_; }
    const Entry* Find(int tag) const
    {
        for (const Entry& e : entries_) {
            if (e.tag == tag)
                return &e;
        }
        return nullptr;
    }
    bool Has(int tag) const { return Find(tag) != nullptr; }
    // The first `wanted` values of an array of BYTE, SHORT or LONG (all of
    // it when wanted is 0); false when it lies outside the file or is too big.
    bool Values(int tag, std::vector<uint32_t>* out, uint32_t wanted = 0) const;
    // The first value, or the default when the tag is absent; false when it
    // cannot be read.
    bool Single(int tag, uint32_t fallback, uint32_t* value) const;
    // A RATIONAL as a whole number, rounded; 0 when absent or unreadable.
    int Rational(int tag) const;

private:
    FileChannel* channel_;
    bool bigEndian_;
    long length_;
    Entry entries_[kTagCount];
    uint32_t entryCount_ = 0;
};

int KnownIndex(uint16_t tag)
{
    for (int i = 0; i < kTagCount; i++) {
        if (kKnownTags[i] == tag)
            return i;
    }
    return -1;
}

// Reads the count, then all entries at once, and stores the known ones by KnownIndex. Entries may
// come in any order; of two with the same tag, the later replaces the earlier.
bool Directory::Read(uint32_t ifd)
{
    uint8_t count[2];
    // An offset below 8 would put the directory inside the file header.
    if (ifd < 8 || (long)ifd + 2 > length_ || !ReadAt(channel_, (long)ifd, count, 2))
        return false;
    const uint32_t n = Word(count);
    // The file must be long enough for all entries before the buffer is made; n is at most 65535,
    // so that buffer never exceeds 786420 bytes.
    if ((long)ifd + 2 + 12L * n > length_)
        return false;
    // Unknown entries count too, since ReadTiffLayout works out the end of the directory from this
    // number.
    entryCount_ = n;
    std::vector<uint8_t> bytes(12 * (size_t)n);
    if (n && !ReadAt(channel_, (long)ifd + 2, bytes.data(), bytes.size()))
        return false;
    for (uint32_t i = 0; i < n; i++) {
        const uint8_t* p = bytes.data() + 12 * i;
        const int known = KnownIndex(Word(p));
        if (known < 0)
            continue;
        Entry& e = entries_[known];
        e.tag = Word(p);
        e.type = Word(p + 2);
        e.count = Long(p + 4);
        std::memcpy(e.value, p + 8, 4);
    }
    return true;
}

// The 0 for RATIONAL and for unknown types makes Values refuse the entry.
int TypeSize(int type)
{
    switch (type) {
    case kByte:
    case kAscii:
        return 1;
    case kShort:
        return 2;
    case kLong:
        return 4;
    default:
        return 0;
    }
}

// Gathers the raw bytes from the entry or the file, then widens each value to 32 bits. An absent
// tag fails just as an empty array does, so callers ask Has first where a tag is optional.
bool Directory::Values(int tag, std::vector<uint32_t>* out, uint32_t wanted) const
{
    const Entry* e = Find(tag);
    const int size = e ? TypeSize(e->type) : 0;
    if (!size || e->count == 0 || e->count > kMostValues)
        return false;
    const uint32_t take = wanted && wanted < e->count ? wanted : e->count;
    // The size of the whole array, not of the part taken, tells where it is stored: three SHORTs
    // fill 6 bytes and lie at an offset even when only the first is wanted.
    const uint64_t total = (uint64_t)e->count * size;
    std::vector<uint8_t> bytes((size_t)take * size);
    if (total <= 4) {
        std::memcpy(bytes.data(), e->value, bytes.size());
    } else {
        const uint32_t at = Long(e->value);
        // The sum is made in 64 bits so that a large offset cannot wrap round and pass the test.
        if ((uint64_t)at + total > (uint64_t)length_ || !ReadAt(channel_, (long)at, bytes.data(), bytes.size()))
            return false;
    }
    out->resize(take);
    for (uint32_t i = 0; i < take; i++) {
        const uint8_t* p = bytes.data() + (size_t)i * size;
        (*out)[i] = size == 1 ? *p : size == 2 ? Word(p) : Long(p);
    }
    return true;
}

bool Directory::Single(int tag, uint32_t fallback, uint32_t* value) const
{
    if (!Has(tag)) {
        *value = fallback;
        return true;
    }
    std::vector<uint32_t> values;
    if (!Values(tag, &values, 1))
        return false;
    *value = values[0];
    return true;
}

int Directory::Rational(int tag) const
{
    const Entry* e = Find(tag);
    uint8_t bytes[8];
    if (!e || e->type != kRational || e->count < 1)
        return 0;
    // A rational takes eight bytes, so its value field can only hold an offset.
    const uint32_t at = Long(e->value);
    if ((long)at + 8 > length_ || !ReadAt(channel_, (long)at, bytes, 8))
        return 0;
    const uint32_t numerator = Long(bytes);
    // A zero denominator counts as 1, which keeps the division defined.
    const uint32_t denominator = Long(bytes + 4) ? Long(bytes + 4) : 1;
    // Half the denominator is added to round to the nearest: 2835 / 10 becomes 2840 / 10 = 284.
    // The cap of 65535 below also keeps the multiplication in Resolution within an int.
    const uint64_t whole = ((uint64_t)numerator + denominator / 2) / denominator;
    return whole > 65535 ? 65535 : (int)whole;
}

// ---------------------------------------------------------------------------

struct Fields {
    uint32_t width, height, bits, samples, compression, photometric, fillOrder, rowsPerStrip, planar, predictor,
        subfile, greyUnit, resolutionUnit;
};

// Width, height and strip offsets have no usable default and must be present. The chain of reads
// stops at the first unreadable tag and leaves the later fields unset, so f may be used only when
// the result is 0.
int ReadFields(const Directory& d, Fields* f)
{
    if (!d.Has(kImageWidth) || !d.Has(kImageLength) || !d.Has(kStripOffsets))
        return IDS_TIFF_BAD_HEADER;
    // A missing RowsPerStrip becomes the largest 32-bit value, which ReadTiffLayout cuts down to
    // the picture height, giving one strip per plane.
    const bool ok = d.Single(kImageWidth, 0, &f->width) && d.Single(kImageLength, 0, &f->height) &&
                    d.Single(kBitsPerSample, 1, &f->bits) && d.Single(kSamplesPerPixel, 1, &f->samples) &&
                    d.Single(kCompression, TIFF_NONE, &f->compression) && d.Single(kPhotometric, 1, &f->photometric) &&
                    d.Single(kFillOrder, 1, &f->fillOrder) && d.Single(kRowsPerStrip, 0xFFFFFFFFu, &f->rowsPerStrip) &&
                    d.Single(kPlanarConfiguration, 1, &f->planar) && d.Single(kPredictor, 1, &f->predictor) &&
                    d.Single(kNewSubfileType, 0, &f->subfile) && d.Single(kGrayResponseUnit, 2, &f->greyUnit) &&
                    d.Single(kResolutionUnit, 2, &f->resolutionUnit);
    return ok ? 0 : IDS_TIFF_BAD_HEADER;
}

// Header errors are tested before unsupported kinds, so a file with both gets the header message.
// The arithmetic in ReadTiffLayout, ReadStrips and ReadColours relies on these ranges.
int CheckFields(const Directory& d, const Fields& f)
{
    if (f.subfile != 0 || f.width < 1 || f.width > 65535 || f.height < 1 || f.height > 65535)
        return IDS_TIFF_BAD_HEADER;
    if (f.bits != 1 && f.bits != 2 && f.bits != 4 && f.bits != 8)
        return IDS_TIFF_BAD_HEADER;
    // rowsPerStrip is a divisor later on, so zero has to stop here.
    if (f.samples < 1 || f.samples > 8 || f.rowsPerStrip == 0)
        return IDS_TIFF_BAD_HEADER;
    if ((f.bits > 1 || f.samples > 1) && !d.Has(kPhotometric))
        return IDS_TIFF_BAD_HEADER;
    if (f.photometric == 3 && !d.Has(kColorMap))
        return IDS_TIFF_BAD_HEADER;
    if (f.compression != TIFF_NONE && f.compression != TIFF_LZW && f.compression != TIFF_PACKBITS)
        return IDS_TIFF_BAD_HEADER;
    if (f.fillOrder != 1 && f.fillOrder != 2)
        return IDS_TIFF_BAD_HEADER;
    // Several samples are accepted only as separate planes; with one sample the planar value makes
    // no difference.
    if (f.samples > 1 && f.planar != 2)
        return IDS_TIFF_SUBFORMAT;
    // Eight bits per pixel at most keep an index in one byte and the table within 256 entries:
    // four samples of 2 bits pass, three of 4 bits do not.
    if (f.samples * f.bits > 8 || (f.photometric != 0 && f.photometric != 1 && f.photometric != 3))
        return IDS_TIFF_SUBFORMAT;
    // With the limit above, predictor 2 can only come with a single 8-bit sample, which is what
    // the bytewise sums of TiffReader::Undifference need.
    if (f.predictor != 1 && !(f.predictor == 2 && f.bits == 8))
        return IDS_TIFF_SUBFORMAT;
    return 0;
}

// Leaves exactly one offset and one count for each strip of each plane, cutting off surplus
// values. The geometry in t must be set beforehand.
int ReadStrips(const Directory& d, const Fields& f, TiffLayout* t)
{
    const uint32_t strips = (uint32_t)t->stripsPerPlane * t->samples;
    if (!d.Values(kStripOffsets, &t->offsets) || t->offsets.size() < strips)
        return IDS_TIFF_BAD_HEADER;
    t->offsets.resize(strips);
    if (d.Has(kStripByteCounts)) {
        if (!d.Values(kStripByteCounts, &t->counts) || t->counts.size() < strips)
            return IDS_TIFF_BAD_HEADER;
        t->counts.resize(strips);
        return 0;
    }
    // The length of compressed data does not follow from the geometry, so it cannot be worked out
    // here.
    if (f.compression != TIFF_NONE)
        return IDS_TIFF_BAD_HEADER;
    // Uncompressed strips without their sizes hold exactly their rows.
    t->counts.resize(strips);
    for (uint32_t s = 0; s < strips; s++) {
        // The modulo starts the rows again with each plane. For 100 rows in strips of 30, strip 3
        // starts at row 90 and holds 10 rows, and so does strip 7 in the second plane.
        const int top = (int)(s % t->stripsPerPlane) * t->rowsPerStrip;
        const int rows = t->height - top < t->rowsPerStrip ? t->height - top : t->rowsPerStrip;
        t->counts[s] = (uint32_t)(rows * t->bytesPerRow);
    }
    return 0;
}

COLORREF Grey(int level) { return RGB(level, level, level); }

// Unit n means steps of 10 to the power -n, so 3 gives 1000; a value outside 1 to 5 falls back to
// hundredths.
int GreyDivisor(uint32_t unit)
{
    static const int kDivisors[] = {10, 100, 1000, 10000, 100000};
    return unit >= 1 && unit <= 5 ? kDivisors[unit - 1] : 100;
}

int GreyColours(const Directory& d, const Fields& f, TiffLayout* t, int entries)
{
    std::vector<int> levels;
    if (d.Has(kGrayResponseCurve)) {
        std::vector<uint32_t> curve;
        if (!d.Values(kGrayResponseCurve, &curve, (uint32_t)entries))
            return IDS_TIFF_BAD_HEADER;
        std::vector<uint32_t> hints;
        // Hints that cannot be read are treated as absent and do not fail the picture.
        const bool hinted = d.Has(kHalftoneHints) && d.Values(kHalftoneHints, &hints, 2) && hints.size() == 2;
        GreyLevelsFromCurve(curve, GreyDivisor(f.greyUnit), hinted ? (int)hints[0] : -1,
                            hinted ? (int)hints[1] : -1, &levels);
    } else {
        for (int i = 0; i < entries; i++) {
            // Four entries give 0, 85, 170, 255, which photometric 0 turns into 255, 170, 85, 0.
            const int level = entries > 1 ? i * 255 / (entries - 1) : 0;
            levels.push_back(f.photometric == 0 ? 255 - level : level);
        }
    }
    // A curve shorter than the table repeats its last level; Values never succeeds with an empty
    // curve, so there is a last one.
    for (int i = 0; i < entries; i++)
        t->colours.push_back(Grey(levels[(size_t)i < levels.size() ? i : levels.size() - 1]));
    // A falling ramp is turned round, with the indices, so that the image
    // keeps its look with a rising ramp.
    int falling = 0;
    for (int i = 1; i < entries; i++)
        falling += GetGValue(t->colours[i]) < GetGValue(t->colours[i - 1]);
    // The levels 255, 170, 85, 0 fall three times, and 3 x 2 >= 4, so the table becomes 0, 85,
    // 170, 255 and a stored index 0 will be shown as 3.
    if (entries > 2 && falling * 2 >= entries) {
        for (int i = 0; i < entries / 2; i++)
            std::swap(t->colours[i], t->colours[entries - 1 - i]);
        t->invertIndices = true;
    }
    return 0;
}

// The map holds all reds, then all greens, then all blues. Their spacing is a third of the map's
// real size, so a map longer than needed is still read by its own columns.
int MapColours(const Directory& d, TiffLayout* t, int entries)
{
    std::vector<uint32_t> map;
    if (!d.Values(kColorMap, &map) || map.size() < 3 * (size_t)entries)
        return IDS_TIFF_BAD_HEADER;
    const size_t channel = map.size() / 3;
    // One value above 255 marks the map as 16-bit, and the high bytes are used, 0xFFFF giving 255.
    // Without one the values are taken as 8-bit; shifting them would make every colour black.
    int shift = 0;
    for (uint32_t v : map)
        shift = v > 255 ? 8 : shift;
    for (int i = 0; i < entries; i++)
        t->colours.push_back(RGB((map[i] >> shift) & 0xFF, (map[channel + i] >> shift) & 0xFF,
                                 (map[2 * channel + i] >> shift) & 0xFF));
    return 0;
}

// CheckFields limits the table to between 2 and 256 entries. Two-entry pictures end as black then
// white, with invertIndices carrying the polarity, and no response curve is consulted for them.
int ReadColours(const Directory& d, const Fields& f, TiffLayout* t)
{
    const int entries = 1 << (t->samples * t->bits);
    if (entries == 2 && f.photometric == 3) {
        // A two-entry colour map: black and white, the lighter entry as white.
        const int result = MapColours(d, t, 2);
        if (result)
            return result;
        // The mapped colours serve only for this comparison, made on green alone; equal greens
        // leave the indices as they are.
        const bool lighterFirst = GetGValue(t->colours[0]) > GetGValue(t->colours[1]);
        t->colours = {Grey(0), Grey(255)};
        t->invertIndices = lighterFirst;
        return 0;
    }
    if (entries == 2 && t->samples == 1) {
        t->colours = {Grey(0), Grey(255)};
        t->invertIndices = f.photometric == 0;
        return 0;
    }
    return f.photometric == 3 ? MapColours(d, t, entries) : GreyColours(d, f, t, entries);
}

// Unit 3 is dots per centimetre, converted with rounding: 118 gives (29972 + 50) / 100 = 300 dots
// per inch.
int Resolution(int value, uint32_t unit) { return unit == 3 ? (value * 254 + 50) / 100 : value; }

}  // namespace

// A density v reflects 255 / 10^(v / divisor). The range from shadow to highlight is stretched
// over 1 to 254, and anything outside becomes 0 or 255. One level comes out for each curve entry,
// and divisor must not be zero.
void GreyLevelsFromCurve(const std::vector<uint32_t>& curve, int divisor, int highlight, int shadow,
                         std::vector<int>* levels)
{
    levels->clear();
    uint32_t largest = 0;
    for (uint32_t v : curve)
        largest = v > largest ? v : largest;
    // A curve in hundredths that reaches 250 is taken as plain darkness instead of density: 0
    // gives 255, 200 gives 55, and 300 gives 0.
    if (divisor == 100 && largest >= 250) {
        for (uint32_t v : curve)
            levels->push_back(v > 255 ? 0 : 255 - (int)v);
        return;
    }
    auto reflected = [&](uint32_t v) { return 255.0 / std::pow(10.0, (double)v / divisor); };
    double high = 254.42;
    double low = 2.61;
    if (highlight >= 0 && shadow >= 0 && (size_t)highlight < curve.size() && (size_t)shadow < curve.size()) {
        high = reflected(curve[highlight]);
        low = reflected(curve[shadow]);
    }
    // Equal or swapped hints would divide by zero or reverse the scale, so the default range
    // returns.
    if (high <= low) {
        high = 254.42;
        low = 2.61;
    }
    for (uint32_t v : curve) {
        const double l = reflected(v);
        // With divisor 100 and no hints, 0 becomes 255, 100 reflects 25.5 and becomes 24, and 200
        // reflects 2.55 and becomes 0.
        levels->push_back(l > high ? 255 : l < low ? 0 : (int)std::floor((l - low) * 253 / (high - low) + 0.5) + 1);
    }
}

// Each step needs the one before: byte order, directory, checked fields, geometry, then strips and
// colours. Pass a fresh layout, because colours are appended, and use it only when the result is
// 0.
int ReadTiffLayout(FileChannel* channel, TiffLayout* t)
{
    uint8_t header[8];
    const long length = FileLength(channel);
    if (length < 8 || !ReadAt(channel, 0, header, sizeof header))
        return IDS_TIFF_BAD_HEADER;
    const bool big = header[0] == 'M' && header[1] == 'M';
    if (!big && !(header[0] == 'I' && header[1] == 'I'))
        return IDS_TIFF_BAD_HEADER;
    Directory d(channel, big, length);
    if (d.Word(header + 2) != 42 || !d.Read(d.Long(header + 4)))
        return IDS_TIFF_BAD_HEADER;
    t->directoryAt = d.Long(header + 4);
    // Entry count, 12 bytes per entry and the four-byte link to the next directory: five entries
    // at offset 8 end at 8 + 2 + 60 + 4 = 74.
    t->directoryEnd = t->directoryAt + 2 + 12 * d.EntryCount() + 4;
    Fields f;
    int result = ReadFields(d, &f);
    if (!result)
        result = CheckFields(d, f);
    if (result)
        return result;
    t->width = (int)f.width;
    t->height = (int)f.height;
    t->bits = (int)f.bits;
    t->samples = (int)f.samples;
    t->rowsPerStrip = f.rowsPerStrip > f.height ? (int)f.height : (int)f.rowsPerStrip;
    // Rounds up so that a short last strip counts: 100 rows in strips of 30 give 129 / 30 = 4.
    t->stripsPerPlane = (t->height + t->rowsPerStrip - 1) / t->rowsPerStrip;
    t->compression = (int)f.compression;
    t->predictor = f.predictor == 2;
    t->reversedBits = f.fillOrder == 2;
    // Rows fill whole bytes, so 10 pixels of 1 bit take 17 / 8 = 2 bytes.
    t->bytesPerRow = ((size_t)t->width * t->bits + 7) / 8;
    const int x = Resolution(d.Rational(kXResolution), f.resolutionUnit);
    const int y = Resolution(d.Rational(kYResolution), f.resolutionUnit);
    // A direction without a resolution borrows the other's, so either both are 0 or neither is.
    t->xResolution = x ? x : y;
    t->yResolution = y ? y : x;
    result = ReadStrips(d, f, t);
    return result ? result : ReadColours(d, f, t);
}
