// Program start-up: hands the command line to WinMain as DOS would.
#include "windows.h"

#include <string>

int main(int argc, char** argv)
{
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        if (!tail.empty())
            tail += ' ';
        tail += argv[i];
    }
    return WinMain(1, 0, tail.data(), 1);
}
