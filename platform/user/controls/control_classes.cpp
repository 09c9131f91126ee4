// Enters the standard controls among the system classes, so that they
// exist from the window system's start and again after every reset.
#include "controls.h"

#include "../core/user_internal.h"

namespace {

void RegisterStandardControls()
{
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterEditClass();
    RegisterListBoxClass();
}

const bool g_registered = (AddSystemClassRegistrar(RegisterStandardControls), true);

}  // namespace
