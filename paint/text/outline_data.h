// The outline data of a VNX outline character: command bytes (bit 6 or 7
// set; low 6 bits 0 move, 1 lines, 2 cubic curves, 3 end) each followed by
// its points of 3 bytes (11-bit x and y, -1024 to 1023, y upward).
#pragma once

#include "types.h"

#include <cstddef>
#include <vector>

enum OutlineCommand { kOutlineMove = 0, kOutlineLines = 1, kOutlineCurves = 2, kOutlineEnd = 3 };

struct OutlinePoint {
    int x;
    int y;
};

struct OutlineStep {
    int command;                       // kOutlineMove, kOutlineLines or kOutlineCurves
    std::vector<OutlinePoint> points;  // 1 for a move, 3 per curve
};

// Reads the data up to its end command into steps. False when the data
// ends before the end command or inside a point, a point comes before any
// command, a command is unknown, a move has not exactly one point, or a
// curve's points are not whole curves.
bool ReadOutline(const BYTE* data, size_t size, std::vector<OutlineStep>* steps);

// The 3 bytes of a point (each coordinate is clamped to -1024 ... 1023).
void EncodeOutlinePoint(int x, int y, BYTE out[3]);
OutlinePoint DecodeOutlinePoint(const BYTE in[3]);

// The command byte of a command.
inline BYTE OutlineCommandByte(int command)
{
    return static_cast<BYTE>(0x80 | command);
}
