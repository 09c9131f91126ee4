// Where a print job's PostScript goes: a file named by the setting
// "PrinterOutput", or, without one, a spool file handed to `lp` when the
// job ends.
#pragma once

#include <cstdio>
#include <string>

namespace printer {

class PrintSpool {
public:
    ~PrintSpool();
    // outputPath empty: spool for `lp -d printer` (printer empty: lp's default).
    bool Open(const std::string& outputPath, const std::string& printer, const std::string& title);
    bool Write(const std::string& data);
    // Closes the output; for `lp`, runs it on the spool file and waits.
    bool Finish();
    // Drops everything written so far.
    void Abort();
    bool IsOpen() const { return file_ != nullptr; }

private:
    bool Close();
    std::FILE* file_ = nullptr;
    std::string path_;
    bool spooled_ = false;
    std::string printer_, title_;
};

// Runs `lp` on a file with an argument vector (no shell); true when lp
// exits with 0.
bool HandToLp(const std::string& printer, const std::string& title, const std::string& file);

}  // namespace printer
