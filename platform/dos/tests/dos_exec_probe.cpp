// Started by the EXEC tests: writes the command tail, the show command and
// its arguments, one per line, to "probe.out" in the folder it starts in.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    FILE* out = fopen("probe.out", "w");
    if (!out)
        return 1;
    const char* tail = getenv("QV_DOS_COMMAND_TAIL");
    const char* show = getenv("QV_DOS_SHOW_COMMAND");
    fprintf(out, "tail=%s\nshow=%s\n", tail ? tail : "(none)", show ? show : "(none)");
    for (int i = 1; i < argc; ++i)
        fprintf(out, "arg=%s\n", argv[i]);
    return fclose(out) == 0 ? 0 : 1;
}
