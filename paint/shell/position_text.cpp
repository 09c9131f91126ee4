// The pointer position, deltas, distance and angle on the information line,
// in the current unit of measure.
#include "globals.h"
#include "imagestore.h"
#include "info_line.h"
#include "settings.h"
#include "views.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Turns pointer positions into text for the information line. Each Show method returns at once
// unless kInfoLineHelp is set in ModeWordA; otherwise it maps window points to image points,
// formats them through FormatMeasure in the current unit and fills in the string InfoLineFormatId.
// That string must suit the method called: ShowPosition passes two texts, the other two pass six.
const int kMeasureSize = 16;
const double kPi = 3.14159265358979323846;

struct Measure {
    char text[kMeasureSize];
};

Measure MeasureOf(int pixels, LONG resolution)
{
    Measure m;
    FormatMeasure(m.text, pixels, resolution);
    return m;
}

void ShowFormatted(const char* text)
{
    SetInfoLineText(text);
}

POINT ImagePoint(POINT windowPoint) { return WindowToImage(CurrentViewRecord(), windowPoint); }

} // namespace

double LineAngle(double dx, double dy)
{
    if (dx == 0 && dy == 0)
        return 0;
    double ax = std::fabs(dx);
    double ay = std::fabs(dy);
    // Dividing the smaller side by the larger avoids a zero divisor and keeps the arctangent
    // between 0 and 45 degrees.
    double degrees = std::atan((ax < ay ? ax : ay) / (ax < ay ? ay : ax)) * 180.0 / kPi;
    // Steep lines are mirrored at 45 degrees: 3 across and 4 up give 36.87, then 53.13.
    if (ay > ax)
        degrees = 90.0 - degrees;
    // Moves the first-quadrant angle to its own quadrant: 53.13 becomes 126.87 for (-3, 4), 233.13
    // for (-3, -4) and 306.87 for (3, -4).
    if (dx < 0 && dy >= 0)
        degrees = 180.0 - degrees;
    else if (dx < 0 && dy < 0)
        degrees = 180.0 + degrees;
    else if (dx >= 0 && dy < 0)
        degrees = 360.0 - degrees;
    return degrees >= 360.0 ? degrees - 360.0 : degrees;
}

// The destination must hold kMeasureSize bytes, as no size is passed in.
void FormatMeasure(LPSTR destination, int pixels, LONG resolution)
{
    if (!destination)
        return;
    if (CurrentUnit == UNIT_PIXELS) {
        snprintf(destination, kMeasureSize, "%4d", pixels);
        return;
    }
    // Shifting as unsigned lets negative deltas through: -5 becomes 0xFFFB in the high word, which
    // the signed form reads as -5 again.
    double value = FixedToReal(ConvertUnits((LONG)((DWORD)pixels << 16), UNIT_PIXELS, CurrentUnit, resolution, TRUE));
    const char* format = CurrentUnit == UNIT_INCHES ? "%7.3f" : CurrentUnit == UNIT_POINTS ? "%6.1f" : "%6.2f";
    snprintf(destination, kMeasureSize, format, value);
}

void ShowPosition(POINT windowPoint)
{
    if (!(ModeWordA & kInfoLineHelp))
        return;
    POINT p = ImagePoint(windowPoint);
    Measure x = MeasureOf(p.x, DefaultImageXResolution);
    Measure y = MeasureOf(p.y, DefaultImageYResolution);
    char text[kTextBufferSize];
    FormatText(text, sizeof text, InfoLineFormatId, x.text, y.text);
    ShowFormatted(text);
}

void ShowPositionAndDelta(POINT start, POINT end)
{
    if (!(ModeWordA & kInfoLineHelp))
        return;
    POINT s = ImagePoint(start);
    POINT e = ImagePoint(end);
    Measure ex = MeasureOf(e.x, DefaultImageXResolution), ey = MeasureOf(e.y, DefaultImageYResolution);
    Measure sx = MeasureOf(s.x, DefaultImageXResolution), sy = MeasureOf(s.y, DefaultImageYResolution);
    // The difference is taken in pixels and formatted once, so its last digit can differ from that
    // of the two shown positions subtracted.
    Measure dx = MeasureOf(e.x - s.x, DefaultImageXResolution), dy = MeasureOf(e.y - s.y, DefaultImageYResolution);
    char text[kTextBufferSize];
    FormatText(text, sizeof text, InfoLineFormatId, ex.text, ey.text, sx.text, sy.text, dx.text, dy.text);
    ShowFormatted(text);
}

void ShowPositionDistanceAngle(POINT start, POINT end)
{
    if (!(ModeWordA & kInfoLineHelp))
        return;
    POINT s = ImagePoint(start);
    POINT e = ImagePoint(end);
    Measure ex = MeasureOf(e.x, DefaultImageXResolution), ey = MeasureOf(e.y, DefaultImageYResolution);
    Measure sx = MeasureOf(s.x, DefaultImageXResolution), sy = MeasureOf(s.y, DefaultImageYResolution);
    // From the numbers as shown, y growing upwards.
    double dx = std::atof(ex.text) - std::atof(sx.text);
    double dy = std::atof(sy.text) - std::atof(ey.text);
    char distance[kMeasureSize];
    char angle[kMeasureSize];
    // The distance is in the current unit and agrees with the coordinates beside it: shown
    // differences of 3 and 4 give 5.00 and an angle of 53.13.
    snprintf(distance, sizeof distance, "%7.2f", std::sqrt(dx * dx + dy * dy));
    snprintf(angle, sizeof angle, "%7.2f", LineAngle(dx, dy));
    char text[kTextBufferSize];
    FormatText(text, sizeof text, InfoLineFormatId, ex.text, ey.text, sx.text, sy.text, distance, angle);
    ShowFormatted(text);
}
