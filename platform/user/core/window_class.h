// Window classes: registration and lookup by name.
#pragma once

#include "window.h"

// The class of that name visible to `instance`: its own, else a global or
// system class. Names compare without regard to case.
WindowClass* FindWindowClass(LPCSTR name, HINSTANCE instance);
void ResetWindowClasses();
