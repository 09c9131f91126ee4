// Services of the platform layer itself, which the original platform did not
// have: its own settings, fault injection for tests, and the folders it uses.
#pragma once

#include <string>

// Settings of the platform (heap budget, drives, Windows version, display
// kind, ...). A setting KEY is looked up, in this order: an override set by
// PlatformSettingOverride, the environment variable QV_KEY, the [platform]
// section of "PLATFORM.INI" in the configuration folder, the default given.
std::string PlatformSettingString(const char* key, const char* defaultValue);
long PlatformSettingInt(const char* key, long defaultValue);
// Sets (value != nullptr) or removes an override; for tests and start-up.
void PlatformSettingOverride(const char* key, const char* value);

// The per-user configuration folder (QV_CONFIG_DIR, else
// $XDG_CONFIG_HOME/qvdaubwand, else ~/.config/qvdaubwand), created on first
// use. WIN.INI, QVWAND.INI and PLATFORM.INI live here.
std::string PlatformConfigDir();

// Fault injection. Every fault is off unless a test switches it on.
enum PlatformFault {
    FAULT_GLOBALALLOC,   // GlobalAlloc / GlobalReAlloc fail
    FAULT_LOCALALLOC,    // LocalAlloc / LocalReAlloc fail
    FAULT_CREATEBITMAP,  // CreateBitmap / CreateCompatibleBitmap fail
    FAULT_CREATEDC,      // CreateDC / CreateCompatibleDC fail
    FAULT_RENAME,        // renames in the file layer fail
    FAULT_LOADLIBRARY,   // LoadLibrary fails
    FAULT_GETPROCADDRESS,// GetProcAddress finds nothing
    FAULT_OPENCLIPBOARD, // OpenClipboard fails, as when another program holds it
    FAULT_COUNT
};

// The next `skip` checks of the fault pass, then `count` checks fail
// (count < 0: every later check fails).
void PlatformFaultArm(PlatformFault fault, int skip, int count);
// Called by the platform at each point where the fault can strike.
bool PlatformFaultHit(PlatformFault fault);
// Writes through the file layer succeed for `bytes` more bytes in total and
// are short after that, as on a full disk (bytes < 0: no limit).
void PlatformFaultSetWriteLimit(long long bytes);
// Takes up to `wanted` bytes of the write budget; returns what may be written.
long long PlatformFaultTakeWrite(long long wanted);
// The free-disk figure that disk-space queries answer (bytes < 0: the real one).
void PlatformFaultSetDiskFree(long long bytes);
long long PlatformFaultDiskFree();
// Switches every fault off again.
void PlatformFaultClearAll();
