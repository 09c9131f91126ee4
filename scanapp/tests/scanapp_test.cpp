/*
 * Tests the scanning application in three parts: reading a request line, writing a page as TIFF,
 * and fetching a page from a SANE device. The TIFF tests make pages with Ramp, pass them to
 * WriteTiffPage and read the file back through libtiff, comparing tags and rows with the page in
 * memory. Their fixture gives each test its own folder and deletes it afterwards. The SANE tests
 * depend on their fixture having pointed SANE at the test configuration and loaded the backend
 * before ScanPage runs.
 */
#include "scan_request.h"
#include "scanned_page.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <dlfcn.h>
#include <unistd.h>

// SANE's test backend loses its reader thread's buffer (64 KiB) now and
// then: when the scan is done, sane_cancel ends the thread, and on a loaded
// machine that may be before the thread has freed the buffer (a race inside
// the backend). The tests keep the backend loaded, so that the leak report
// names it, and the leak checker passes over leaks made inside it alone.
extern "C" const char* __lsan_default_suppressions() { return "leak:libsane-test.so\n"; }

namespace {

TEST(ScanAppRequest, ReadsTheHandOffLine)
{
    ScanRequest request;
    // The format and message values contain blanks, so a value has to run on to the next switch or
    // the end of the line, not to the next blank. The letter after the slash is not part of it:
    // /CKXArtMainWindow gives KXArtMainWindow.
    ASSERT_TRUE(ParseScanRequest("C:\\PICS\\Untitled.TIF /CKXArtMainWindow /FTIFF 5.0 /MQV Scanner", request));
    EXPECT_EQ(request.fileName, "C:\\PICS\\Untitled.TIF");
    EXPECT_EQ(request.windowClass, "KXArtMainWindow");
    EXPECT_EQ(request.format, "TIFF 5.0");
    EXPECT_EQ(request.messageName, "QV Scanner");
}

TEST(ScanAppRequest, RefusesIncompleteRequests)
{
    // The last tail has every part but names PCX, so it fails on the value of the format and not
    // on a missing one.
    const char* tails[] = {
        "",
        "   ",
        "C:\\A.TIF /FTIFF 5.0 /MQV Scanner",         // no class
        "C:\\A.TIF /CKXArtMainWindow /FTIFF 5.0",     // no message
        "/CKXArtMainWindow /FTIFF 5.0 /MQV Scanner",  // no file
        "C:\\A.TIF /CKXArtMainWindow /FPCX /MQV Scanner",
    };
    for (const char* tail : tails) {
        ScanRequest request;
        EXPECT_FALSE(ParseScanRequest(tail, request)) << tail;
    }
}

class ScanAppTiff : public ::testing::Test {
protected:
    std::filesystem::path folder;
    void SetUp() override
    {
        // Process id and test name together keep parallel runs and neighbouring tests out of each
        // other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("qvscan-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

ScannedPage Ramp(int width, int height, int bits, int samples)
{
    ScannedPage page;
    page.width = width;
    page.height = height;
    page.bitsPerSample = bits;
    page.samples = samples;
    page.dotsPerInch = 150;
    page.rows.resize(page.RowBytes() * (size_t)height);
    // The row number is added so that rows differ even where the multiples of 7 would repeat. With
    // 1000-byte rows, row 0 starts with 0 and row 1 with 7001 mod 256 = 89, so a swapped or
    // shifted row shows.
    for (size_t i = 0; i < page.rows.size(); ++i)
        page.rows[i] = (uint8_t)(i * 7 + i / page.RowBytes());
    return page;
}

TEST_F(ScanAppTiff, WritesRowsInSmallStripsThatReadBack)
{
    // The rows take 1000, 999 and 126 bytes; 1001 one-bit samples need a partly used last byte. At
    // 8192 bytes a strip that makes 8, 8 and 65 rows, hence 38, 5 and 4 strips.
    const ScannedPage pages[] = {Ramp(1000, 300, 8, 1), Ramp(333, 40, 8, 3), Ramp(1001, 200, 1, 1)};
    for (const ScannedPage& page : pages) {
        const std::string name = (folder / "page.tif").string();
        std::string error;
        ASSERT_TRUE(WriteTiffPage(name, page, error)) << error;
        TIFF* tiff = TIFFOpen(name.c_str(), "r");
        ASSERT_NE(tiff, nullptr);
        uint32_t width = 0, height = 0;
        uint16_t bits = 0, samples = 0, photometric = 0;
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
        TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
        TIFFGetField(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
        TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
        EXPECT_EQ(width, (uint32_t)page.width);
        EXPECT_EQ(height, (uint32_t)page.height);
        EXPECT_EQ(bits, page.bitsPerSample);
        EXPECT_EQ(samples, page.samples);
        EXPECT_EQ(photometric, page.bitsPerSample == 1 ? PHOTOMETRIC_MINISWHITE
                                                       : (page.samples == 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK));
        EXPECT_GT(TIFFNumberOfStrips(tiff), 1u);
        EXPECT_LE(TIFFStripSize(tiff), 32000);
        std::vector<uint8_t> row(page.RowBytes());
        for (uint32_t y = 0; y < height; ++y) {
            ASSERT_EQ(TIFFReadScanline(tiff, row.data(), y, 0), 1);
            ASSERT_EQ(0, std::memcmp(row.data(), &page.rows[row.size() * y], row.size())) << "row " << y;
        }
        TIFFClose(tiff);
    }
}

TEST_F(ScanAppTiff, RefusesPagesItCannotWriteAndLeavesNoFile)
{
    ScannedPage empty;
    ScannedPage sixteen = Ramp(10, 10, 8, 1);
    sixteen.bitsPerSample = 16;
    // 20 bytes hold only two of the ten rows the page claims.
    ScannedPage shortRows = Ramp(10, 10, 8, 1);
    shortRows.rows.resize(20);
    for (const ScannedPage* page : {&empty, &sixteen, &shortRows}) {
        const std::string name = (folder / "bad.tif").string();
        std::string error;
        EXPECT_FALSE(WriteTiffPage(name, *page, error));
        EXPECT_FALSE(std::filesystem::exists(name));
    }
    std::string error;
    // This page is valid; the open fails because its folder was never created.
    EXPECT_FALSE(WriteTiffPage((folder / "missing" / "a.tif").string(), Ramp(8, 8, 8, 1), error));
}

// SANE's test backend, listed alone in a dll.conf of our own.
class ScanAppSane : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SANE_CONFIG_DIR", QVSCAN_SANE_CONFIG, 1);
        // A fatal assertion in SetUp keeps the test body from running, so no scan is tried without
        // the backend.
        ASSERT_NE(dlopen(QVSCAN_SANE_TEST_BACKEND, RTLD_NOW | RTLD_NODELETE), nullptr) << dlerror();
    }
};

TEST_F(ScanAppSane, DeliversItsPage)
{
    ScannedPage page;
    std::string error;
    ASSERT_TRUE(ScanPage("test", 100, page, error)) << error;
    EXPECT_EQ(page.dotsPerInch, 100);
    // The test backend's page is 80 mm x 100 mm.
    EXPECT_NEAR(page.width, 315, 2);
    // At 100 dots per inch, 80 mm is 80 / 25.4 * 100 = 315 dots and 100 mm is 394; the tolerance
    // of 2 allows for rounding.
    EXPECT_NEAR(page.height, 394, 2);
    EXPECT_EQ(page.rows.size(), page.RowBytes() * (size_t)page.height);
}

TEST_F(ScanAppSane, ReportsADeviceThatDoesNotExist)
{
    ScannedPage page;
    std::string error;
    EXPECT_FALSE(ScanPage("nosuchbackend:nothing", 0, page, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
