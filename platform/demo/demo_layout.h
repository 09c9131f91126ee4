// Where the demonstration program puts its main window and its colour
// swatch; the snapshot checker looks there.
#pragma once

const int kDemoLeft = 16;
const int kDemoTop = 16;
const int kDemoWidth = 560;
const int kDemoHeight = 360;

// The swatch in the client area, painted in the chosen colour.
const int kSwatchLeft = 24;
const int kSwatchTop = 64;
const int kSwatchWidth = 160;
const int kSwatchHeight = 96;
