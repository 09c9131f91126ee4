// EXEC: the command tail reaches the program unchanged, never through a shell.
#include "../../kernel/tests/file_fixture.h"

#include <climits>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starts a real probe program through DosExec and compares the file it writes with what should
// have reached it. Run builds the parameter block, starts the probe, reaps it and reads the file
// back, so its children run one at a time. SetUp makes D:\WORK current first, because the probe
// writes to the folder it starts in and the tests read Work/probe.out.
class DosExecTest : public ScratchDrive {
protected:
    // The probe program beside this test program, in DOS form.
    std::string ProbePath() const
    {
        // readlink adds no terminator; the zeroed buffer and the size less one supply it.
        char exe[PATH_MAX] = {};
        EXPECT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
        std::string host(exe);
        std::string dos;
        EXPECT_TRUE(HostPathToDos((host.substr(0, host.rfind('/')) + "/dos_exec_probe").c_str(), dos));
        return dos;
    }

    // Runs the program with the tail (count byte, text, CR), waits for it
    // and returns what the probe wrote.
    std::string Run(const std::string& program, const std::string& tail, WORD show)
    {
        std::string counted = std::string(1, static_cast<char>(tail.size())) + tail + "\r";
        const WORD showBlock[2] = {2, show};
        DOSEXECBLOCK block = {0, counted.c_str(), showBlock, 0};
        if (DosExec(program.c_str(), &block) != 0)
            return "not started";
        int status = 0;
        // Reaping the child first ensures that the probe has finished writing before its file is
        // read.
        EXPECT_GT(waitpid(-1, &status, 0), 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return ReadHost("Work/probe.out");
    }

    void SetUp() override
    {
        ScratchDrive::SetUp();
        MakeFolder("Work");
        ASSERT_EQ(DosChangeDir("D:\\WORK"), 0);
    }
};

TEST_F(DosExecTest, TheTailArrivesUnchangedAndSplitAtBlanks)
{
    // A value already in the parent's environment must give way to the tail of this call.
    setenv("QV_DOS_COMMAND_TAIL", "inherited", 1);
    const std::string tail = "D:\\WORK\\Untitled.TIF /CKXArtMainWindow /FTIFF 5.0 /MQV Scanner;"
                             " touch PWNED | echo $HOME `id` > OUT &";
    // 126 characters, the count byte and the CR fill the 128 bytes DOS has for a tail.
    ASSERT_LE(tail.size(), 126u);
    EXPECT_EQ(Run(ProbePath(), tail, 7),
              "tail=" + tail + "\nshow=7\n"
              "arg=D:\\WORK\\Untitled.TIF\narg=/CKXArtMainWindow\narg=/FTIFF\narg=5.0\narg=/MQV\n"
              "arg=Scanner;\narg=touch\narg=PWNED\narg=|\narg=echo\narg=$HOME\narg=`id`\narg=>\narg=OUT\narg=&\n");
    EXPECT_FALSE(HostExists("Work/PWNED"));
    EXPECT_FALSE(HostExists("Work/OUT"));
    unsetenv("QV_DOS_COMMAND_TAIL");
}

TEST_F(DosExecTest, TheCountByteAndCarriageReturnEndTheTail)
{
    std::string program = ProbePath();
    struct Case {
        std::string counted;
        const char* expected;
    };
    // A count of 5 cuts the text to "hello"; a count of 32 runs past the CR, so the CR ends it.
    // The explicit length 1 keeps the lone zero byte, which the plain string constructor would
    // drop.
    const Case cases[] = {
        {std::string("\x05hello world\r"), "tail=hello\nshow=1\narg=hello\n"},
        {std::string("\x20two  words\rignored"), "tail=two  words\nshow=1\narg=two\narg=words\n"},
        {std::string("\0", 1), "tail=\nshow=1\n"},
    };
    for (const Case& item : cases) {
        DOSEXECBLOCK block = {0, item.counted.c_str(), nullptr, 0};
        ASSERT_EQ(DosExec(program.c_str(), &block), 0);
        int status = 0;
        EXPECT_GT(waitpid(-1, &status, 0), 0);
        EXPECT_EQ(ReadHost("Work/probe.out"), item.expected);
    }
}

TEST_F(DosExecTest, ProgramsAreFoundWithOrWithoutTheirExtension)
{
    std::string probe = ProbePath();
    // The probe's host file has no extension, so the search has to do without .EXE.
    EXPECT_NE(Run(probe + ".EXE", "x", 1), "not started");
    std::string lower = probe;
    for (char& c : lower)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(Run(lower + ".com", "x", 1), "not started");

    MakeFile("Work/PLAIN.EXE", "#!/bin/sh\n");  // not executable
    EXPECT_EQ(Run("D:\\WORK\\PLAIN.EXE", "x", 1), "not started");
    EXPECT_EQ(Run(probe + ".BAT", "x", 1), "not started");
    EXPECT_EQ(Run("D:\\WORK\\MISSING.EXE", "x", 1), "not started");
    EXPECT_EQ(Run("D:\\WORK", "x", 1), "not started");
    DOSEXECBLOCK block = {0, nullptr, nullptr, 0};
    EXPECT_EQ(DosExec(probe.c_str(), nullptr), -1);
    EXPECT_EQ(DosExec(nullptr, &block), -1);
}

}  // namespace
