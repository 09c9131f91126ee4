// The platform API as one include, the way the programs expect it.
#pragma once

#include "types.h"
#include "kernel.h"
#include "gdi.h"
#include "user.h"
