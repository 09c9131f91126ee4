// The default start of the platform's services: nothing to start yet.
#include "platform_start.h"

void PlatformStart(const PlatformOptions&)
{
}
