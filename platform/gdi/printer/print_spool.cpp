// Output of print jobs to a file or to the system's print spooler.
#include "print_spool.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

// Writes a job to a file and, if no output path was given, passes that file to lp. Open comes
// first, then Write, and then either Finish, which delivers the output, or Abort, which deletes
// it. path_ names the file that Abort still has to remove, and the destructor relies on this for
// unfinished jobs.
extern char** environ;

namespace printer {

PrintSpool::~PrintSpool() {
    Abort();
}

bool PrintSpool::Open(const std::string& outputPath, const std::string& printer, const std::string& title) {
    // Drops a job that is still open, together with its file.
    Abort();
    printer_ = printer;
    title_ = title;
    spooled_ = outputPath.empty();
    if (!spooled_) {
        path_ = outputPath;
        file_ = std::fopen(path_.c_str(), "wb");
        return file_ != nullptr;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qvprint-XXXXXX";
    // mkstemp writes the final name over the X characters, so it needs a writable, terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) return false;
    path_ = name.data();
    file_ = fdopen(fd, "wb");
    if (file_ == nullptr) {
        close(fd);
        std::remove(path_.c_str());
    }
    return file_ != nullptr;
}

bool PrintSpool::Write(const std::string& data) {
    return file_ && std::fwrite(data.data(), 1, data.size(), file_) == data.size();
}

bool PrintSpool::Close() {
    if (file_ == nullptr) return false;
    // ferror also reports a Write that failed earlier, even if this flush succeeds.
    const bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return ok && closed;
}

bool PrintSpool::Finish() {
    // On failure path_ stays set, so a later Abort removes the incomplete file.
    if (!Close()) return false;
    bool ok = true;
    if (spooled_) {
        ok = HandToLp(printer_, title_, path_);
        std::remove(path_.c_str());
    }
    // Without this the destructor would delete the finished output file.
    path_.clear();
    return ok;
}

void PrintSpool::Abort() {
    Close();
    if (!path_.empty()) std::remove(path_.c_str());
    path_.clear();
}

bool HandToLp(const std::string& printer, const std::string& title, const std::string& file) {
    std::vector<std::string> args{"lp"};
    if (!printer.empty()) args.insert(args.end(), {"-d", printer});
    if (!title.empty()) args.insert(args.end(), {"-t", title});
    // After "--" a file name that starts with a dash is not taken for an option.
    args.insert(args.end(), {"--", file});
    std::vector<char*> argv;
    // The pointers refer into args, which must not change from here on.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, "lp", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    // A signal may interrupt the wait, which is then repeated.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace printer
