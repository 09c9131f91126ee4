// The dash patterns of styled pens, in pixels along the line.
#pragma once

namespace gdraw {

// Whether the pixel `position` steps along a line drawn with pen `style`
// (PS_*) falls on a dash; solid and inside-frame pens are always on. The
// position runs on across the segments of one polyline.
bool StyleIsOn(int style, int position);
bool IsStyled(int style);

}  // namespace gdraw
