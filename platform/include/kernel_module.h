// KERNEL modules, instances and the version of the platform.
//
// A module is a shared object the platform loads by file name; it tells the
// platform about itself through QvModuleDefinition (module.h). The running
// program is a module too, and so is every module it links directly.
// Module and instance handles are the same values.
#pragma once

#include "module.h"
#include "types.h"

// Loads a module found beside the executable, in the current directory or
// on PATH (names matched without regard to case, ".DLL" added when the name
// has no extension). Returns its instance handle (>= 32), or an error
// number below 32: 2 file not found, 8 refused by fault injection,
// 11 not a module, 20 its LibMain refused the load.
HINSTANCE LoadLibrary(LPCSTR lpszLibFileName);
// Takes one use away; the last one calls the module's "WEP" export and
// unloads it. Modules linked directly and the program stay loaded.
void FreeLibrary(HINSTANCE hLibModule);
// An export by name (without regard to case) or by ordinal
// (MAKEINTRESOURCE(n)); nullptr when there is none.
FARPROC GetProcAddress(HINSTANCE hModule, LPCSTR lpszProcName);
// The handle of a loaded module by module name or file name; 0 when none.
HMODULE GetModuleHandle(LPCSTR lpszModuleName);
// Copies the module's full file name (at most cbFileName - 1 characters
// and a zero); returns the characters copied, 0 for a bad handle.
int GetModuleFileName(HINSTANCE hModule, LPSTR lpszFileName, int cbFileName);
int GetModuleUsage(HINSTANCE hModule);

// Windows version in the low word (low byte major, high byte minor), DOS
// version in the high word (high byte major). Windows 3.0 unless the
// platform setting "WindowsVersion" says otherwise (e.g. "2.11").
DWORD GetVersion();

#define WF_PMODE 0x0001
#define WF_CPU286 0x0002
#define WF_CPU386 0x0004
#define WF_CPU486 0x0008
#define WF_STANDARD 0x0010
#define WF_WIN286 0x0010
#define WF_ENHANCED 0x0020
#define WF_WIN386 0x0020
#define WF_CPU086 0x0040
#define WF_CPU186 0x0080
#define WF_LARGEFRAME 0x0100
#define WF_SMALLFRAME 0x0200
#define WF_80x87 0x0400

// The platform setting "WinFlags" when set; else, for Windows 3, enhanced
// mode on a 386 with a coprocessor, and for Windows 2 real mode with a
// small EMS frame on a 286 (0x0212).
DWORD GetWinFlags();

// Copies cbData bytes of a previous instance's data at the address pbData
// (the same variable in this instance); returns the bytes copied, 0 when
// that instance did not publish them.
int GetInstanceData(HINSTANCE hInstance, BYTE* pbData, int cbData);

// ---- The platform's own -------------------------------------------------

// The instance handle of the running program.
HINSTANCE PlatformProgramInstance();
// Enters the running program in the per-user registry of running
// instances (once) and returns the handle of a previous instance of the
// same program still running, or 0.
HINSTANCE PlatformRegisterInstance();
// Makes a block of this instance's data (a variable of the program or of a
// module) readable by GetInstanceData in later instances; publishing the
// same block again replaces what they will read.
void PublishInstanceData(const void* pData, int cbData);
