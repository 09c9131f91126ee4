// KERNEL: memory, files, profile strings, modules, resources, tasks.
#pragma once

#include "types.h"
#include "module.h"
#include "kernel_memory.h"
#include "kernel_file.h"
#include "kernel_module.h"
#include "kernel_resource.h"

// The program's entry point, called by the platform's start-up code.
int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow);
