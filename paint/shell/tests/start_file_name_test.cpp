// Completion of the command-line file name.
#include "imagestore.h"
#include "start_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CompletionCase {
    const char* commandLine;
    int formatBefore;
    const char* expected;
    int formatAfter;
};

const CompletionCase kCases[] = {
    // No extension: ".PCX" is added and the picture is read as PCX.
    {"PICTURE", FORMAT_TIFF_UNCOMPRESSED, "C:\\WORK\\PICTURE.PCX", FORMAT_PCX},
    {"  picture  ", FORMAT_PCX, "C:\\WORK\\picture.PCX", FORMAT_PCX},
    {"scan.tif", FORMAT_PCX, "C:\\WORK\\scan.tif", FORMAT_TIFF_COMPRESSED},
    {"old.PcX", FORMAT_TIFF_COMPRESSED, "C:\\WORK\\old.PcX", FORMAT_PCX},
    // Another extension keeps the format the slot had.
    {"photo.qdv", FORMAT_TIFF_UNCOMPRESSED, "C:\\WORK\\photo.qdv", FORMAT_TIFF_UNCOMPRESSED},
    // A relative directory lies below the current one; a rooted one stays.
    {"ART\\CAT.PCX", FORMAT_PCX, "C:\\WORK\\ART\\CAT.PCX", FORMAT_PCX},
    {"\\IMAGES\\DOG.PCX", FORMAT_PCX, "C:\\IMAGES\\DOG.PCX", FORMAT_PCX},
    {"/images/dog.pcx", FORMAT_PCX, "C:/images/dog.pcx", FORMAT_PCX},
    // A drive given is kept with its directory as it is.
    {"D:\\PIC\\A.TIF", FORMAT_PCX, "D:\\PIC\\A.TIF", FORMAT_TIFF_COMPRESSED},
    {"D:B", FORMAT_PCX, "D:B.PCX", FORMAT_PCX},
};

TEST(StartFileName, CompletesFromTheCurrentDriveAndDirectory)
{
    for (const CompletionCase& c : kCases) {
        int format = c.formatBefore;
        char out[144];
        ASSERT_TRUE(CompleteStartFileName(c.commandLine, "C:\\WORK\\", &format, out, sizeof out)) << c.commandLine;
        EXPECT_STREQ(out, c.expected) << c.commandLine;
        EXPECT_EQ(format, c.formatAfter) << c.commandLine;
    }
}

TEST(StartFileName, RefusesWhatDoesNotFitOrIsEmpty)
{
    char out[144];
    int format = FORMAT_PCX;
    // 130 characters of name plus "C:\WORK\" and ".PCX" pass 143.
    std::string longName(132, 'A');
    EXPECT_FALSE(CompleteStartFileName(longName.c_str(), "C:\\WORK\\", &format, out, sizeof out));
    EXPECT_STREQ(out, "");
    std::string fits(131, 'A');
    EXPECT_TRUE(CompleteStartFileName(fits.c_str(), "C:\\WORK\\", &format, out, sizeof out));
    EXPECT_EQ(std::string(out).size(), 143u);
    EXPECT_FALSE(CompleteStartFileName("   ", "C:\\WORK\\", &format, out, sizeof out));
    EXPECT_FALSE(CompleteStartFileName("C:\\DIR\\", "C:\\WORK\\", &format, out, sizeof out));
}

} // namespace
