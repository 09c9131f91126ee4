// The program's mapping from image pixels to the screen, for `paint` steps.
#include "script_image_map.h"

#include "script.h"

namespace {

ScriptImageMapper g_mapper = nullptr;
void* g_context = nullptr;

}  // namespace

void ScriptSetImageMapper(ScriptImageMapper mapper, void* context)
{
    g_mapper = mapper;
    g_context = mapper ? context : nullptr;
}

ImageMapResult MapImagePoint(int x, int y, POINT* screen)
{
    if (g_mapper == nullptr)
        return ImageMapResult::NoMapper;
    return g_mapper(x, y, screen, g_context) ? ImageMapResult::Mapped : ImageMapResult::NoImage;
}
