// The DOS drive map inside the platform: drive roots, the current drive and
// directories, and DOS paths taken apart and looked up on the host.
#pragma once

#include <string>
#include <vector>

// A DOS path taken apart: its drive (0 = A:) and the names below the
// drive's root, with "." and ".." applied.
struct DosPath {
    int drive = 0;
    std::vector<std::string> names;
};

// Where a DOS path leads on the host: the host path, and how many of the
// path's names exist there (the rest were appended as given).
struct HostLookup {
    std::string host;
    size_t found = 0;
};

// Reads the "Drives" setting again; every call of the file layer does so
// once, before it looks at the drive map, so that a changed setting counts.
void RefreshDriveMap();
// The host folder of a drive (0 = A:); empty when the drive is not mapped.
const std::string& DriveRoot(int drive);
// Changes whenever the "Drives" setting changes, so that the current
// directories are set up again for the new map.
unsigned DriveMapGeneration();

// The current drive and, per drive, the current directory's names.
int CurrentDrive();
bool SelectCurrentDrive(int drive);
const std::vector<std::string>& CurrentDirectory(int drive);
void SetCurrentDirectory(int drive, const std::vector<std::string>& names);

// The entry of a host folder called `name`: the exact name when it exists,
// else the first (in byte order) that matches without regard to case.
bool FindHostEntry(const std::string& folder, const std::string& name, std::string& entry);
// True for a name the file layer accepts in a DOS path.
bool IsValidDosName(const std::string& name);
// Takes a DOS path apart; 0 or a DOS error code.
int ParseDosPath(const char* text, DosPath& path);
// "D:\NAME\NAME" (upper-cased; "D:\" for the root).
std::string DosPathText(const DosPath& path);
HostLookup LookUpHost(const DosPath& path);
// The DOS error for an open that failed with errno `error` on `lookup`.
int DosErrorFromErrno(int error, const HostLookup& lookup, const DosPath& path);
// A host path of a folder or file, made absolute and free of "." and "..",
// with symbolic links of its existing part resolved.
std::string CanonicalHostPath(const std::string& path);
