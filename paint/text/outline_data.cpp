// Reading and writing outline data, bounded by its size.
#include "outline_data.h"

#include <algorithm>

namespace {

const int kCoordinateBias = 1024;

// A point's first byte uses only its low 6 bits, so a set bit 6 or 7 tells a command from a point.
bool IsCommand(BYTE b)
{
    return (b & 0xC0) != 0;
}

bool StepComplete(const OutlineStep& step)
{
    if (step.command == kOutlineMove)
        return step.points.size() == 1;
    if (step.command == kOutlineCurves)
        return step.points.size() % 3 == 0;
    return true;
}

}  // namespace

// The first byte holds the low 3 bits of x and y, the other two their high 8 bits. Bytes 45, 128,
// 127 give x = 1029 - 1024 = 5 and y = 1021 - 1024 = -3.
OutlinePoint DecodeOutlinePoint(const BYTE in[3])
{
    OutlinePoint p;
    p.x = ((in[1] * 8) | ((in[0] / 8) & 7)) - kCoordinateBias;
    p.y = ((in[2] * 8) | (in[0] & 7)) - kCoordinateBias;
    return p;
}

void EncodeOutlinePoint(int x, int y, BYTE out[3])
{
    const int bx = std::clamp(x, -kCoordinateBias, kCoordinateBias - 1) + kCoordinateBias;
    const int by = std::clamp(y, -kCoordinateBias, kCoordinateBias - 1) + kCoordinateBias;
    out[0] = static_cast<BYTE>(((bx & 7) << 3) | (by & 7));
    out[1] = static_cast<BYTE>(bx >> 3);
    out[2] = static_cast<BYTE>(by >> 3);
}

bool ReadOutline(const BYTE* data, size_t size, std::vector<OutlineStep>* steps)
{
    steps->clear();
    size_t at = 0;
    while (data != nullptr && at < size) {
        BYTE b = data[at];
        if (IsCommand(b)) {
            // A step can only be judged once its points have ended, so the next command checks it;
            // the end command does this for the last step.
            if (!steps->empty() && !StepComplete(steps->back()))
                return false;
            int command = b & 0x3F;
            ++at;
            if (command == kOutlineEnd)
                return true;
            if (command > kOutlineEnd)
                return false;
            steps->push_back(OutlineStep{command, {}});
            continue;
        }
        // The loop condition keeps `at` below `size`, so the subtraction cannot wrap.
        if (steps->empty() || size - at < 3)
            return false;
        steps->back().points.push_back(DecodeOutlinePoint(data + at));
        at += 3;
    }
    return false;
}
