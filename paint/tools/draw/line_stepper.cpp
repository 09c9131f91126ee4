// The symmetric Bresenham stepper. Where the exact line passes halfway
// between two pixels, a line that runs to the right (or straight up or down)
// takes the pixel further along the minor axis and one that runs to the left
// the nearer one: both round away from the line's left end, so a line and
// its reverse hit the same pixels.
#include "band_draw.h"

namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

int Magnitude(int value) { return value < 0 ? -value : value; }

}  // namespace

void StartLine(LineStepper* stepper, POINT start, POINT end)
{
    if (!stepper)
        return;
    const int dx = end.x - start.x;
    const int dy = end.y - start.y;
    const int major = Magnitude(dx) >= Magnitude(dy) ? Magnitude(dx) : Magnitude(dy);
    const int minor = Magnitude(dx) >= Magnitude(dy) ? Magnitude(dy) : Magnitude(dx);
    stepper->x = start.x;
    stepper->y = start.y;
    stepper->remaining = major;
    stepper->majorX = Magnitude(dx) >= Magnitude(dy);
    stepper->stepX = Sign(dx);
    stepper->stepY = Sign(dy);
    stepper->minorIncrement = 2 * minor;
    stepper->majorIncrement = 2 * major;
    stepper->error = 2 * minor - major;
    stepper->tieSteps = dx >= 0;
}

BOOL StepLine(LineStepper* stepper)
{
    if (!stepper || stepper->remaining <= 0)
        return FALSE;
    const bool minorStep = stepper->error > 0 || (stepper->error == 0 && stepper->tieSteps);
    if (stepper->majorX || minorStep)
        stepper->x += stepper->stepX;
    if (!stepper->majorX || minorStep)
        stepper->y += stepper->stepY;
    if (minorStep)
        stepper->error -= stepper->majorIncrement;
    stepper->error += stepper->minorIncrement;
    stepper->remaining--;
    return TRUE;
}
