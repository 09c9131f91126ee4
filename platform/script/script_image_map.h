// Image pixels of the current view to screen pixels, through the mapping
// the program registered with ScriptSetImageMapper.
#pragma once

#include "types.h"

enum class ImageMapResult { Mapped, NoMapper, NoImage };

ImageMapResult MapImagePoint(int x, int y, POINT* screen);
