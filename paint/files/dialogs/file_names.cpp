/*
 * Takes path text apart and puts it together again, with lengths checked before the copies, so
 * that a result too long for its buffer comes back as FALSE. A typed name goes through
 * SplitFileName into FileNameParts, and MakeAbsoluteName completes those parts from DOS's current
 * drive and directory and hands them to JoinFileName. Nothing is kept between calls, so the
 * functions can be called in any order.
 */
#include "file_names.h"

#include "dos.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Copies length characters of from into a part of size bytes.
bool CopyPart(char* part, size_t size, const char* from, size_t length)
{
    // A length equal to size is refused too, because the terminator needs the last byte.
    if (length >= size)
        return false;
    std::memcpy(part, from, length);
    part[length] = '\0';
    return true;
}

}  // namespace

BOOL SplitFileName(LPCSTR path, FileNameParts* parts)
{
    if (!path || !parts)
        return FALSE;
    *parts = FileNameParts{};
    const char* rest = path;
    if (rest[0] && rest[1] == ':') {
        CopyPart(parts->drive, sizeof parts->drive, rest, 2);
        rest += 2;
    }
    // The dot is looked for after the last backslash, so a dot in a directory name starts no
    // extension: "C:\A.B\PIC" gives "C:", "\A.B\", "PIC" and "". Of several dots the last counts:
    // "A.B.PCX" gives "A.B" and ".PCX".
    const char* slash = std::strrchr(rest, '\\');
    const char* last = slash ? slash + 1 : rest;
    const char* dot = std::strrchr(last, '.');
    const char* end = last + std::strlen(last);
    const char* nameEnd = dot ? dot : end;
    return CopyPart(parts->directory, sizeof parts->directory, rest, (size_t)(last - rest)) &&
           CopyPart(parts->name, sizeof parts->name, last, (size_t)(nameEnd - last)) &&
           CopyPart(parts->extension, sizeof parts->extension, nameEnd, (size_t)(end - nameEnd));
}

BOOL IsAllowedFileName(LPCSTR text)
{
    static const char kPunctuation[] = "@#$%&'():\\._*?-^~`!{}";
    if (!text || !text[0])
        return FALSE;
    for (const unsigned char* c = (const unsigned char*)text; *c; ++c) {
        const int upper = std::toupper(*c);
        const bool letterOrDigit = (upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9');
        if (*c > 0x7E || (!letterOrDigit && !std::strchr(kPunctuation, upper)))
            return FALSE;
    }
    return TRUE;
}

BOOL HasWildcards(LPCSTR text)
{
    return text && std::strpbrk(text, "*?") != nullptr;
}

BOOL CurrentDirectoryOf(LPCSTR drive, LPSTR out, int size)
{
    if (!out || size <= 0)
        return FALSE;
    // DosGetDrive counts from 0 for A, while DosGetCurrentDir below takes 1 for A.
    const BYTE letter = (drive && drive[0]) ? (BYTE)std::toupper((unsigned char)drive[0])
                                            : (BYTE)('A' + DosGetDrive());
    char directory[kFileNameLimit];
    if (letter < 'A' || letter > 'Z' || DosGetCurrentDir((BYTE)(letter - 'A' + 1), directory, sizeof directory) != 0)
        return FALSE;
    // A root directory comes back empty, and a second backslash there would give "C:\\". snprintf
    // returns the length it wanted to write, so a value of size or more means the text was cut.
    const int written = std::snprintf(out, (size_t)size, "%c:\\%s%s", letter, directory, directory[0] ? "\\" : "");
    return written > 0 && written < size;
}

BOOL MakeAbsoluteName(const FileNameParts& parts, LPSTR out, int size)
{
    if (!out || size <= 0)
        return FALSE;
    char base[kFileNameLimit];
    if (!CurrentDirectoryOf(parts.drive, base, sizeof base))
        return FALSE;
    // With base "C:\PICS\" and directory "\ART\" the result starts "C:\ART\"; with "ART\" it
    // starts "C:\PICS\ART\".
    if (parts.directory[0] == '\\')
        base[2] = '\0';  // a rooted directory takes only the drive
    const int limit = size < kFileNameLimit ? size : kFileNameLimit;
    return JoinFileName(out, limit, base, parts.directory, parts.name, parts.extension);
}

BOOL JoinFileName(LPSTR out, int size, LPCSTR first, LPCSTR second, LPCSTR third, LPCSTR fourth)
{
    if (!out || size <= 0)
        return FALSE;
    const char* pieces[] = {first, second, third, fourth};
    size_t used = 0;
    for (const char* piece : pieces) {
        const size_t length = piece ? std::strlen(piece) : 0;
        // Equality fails as well, since the terminator follows the last piece: size 8 takes at
        // most 7 characters.
        if (used + length >= (size_t)size) {
            out[0] = '\0';
            return FALSE;
        }
        if (length)
            std::memcpy(out + used, piece, length);
        used += length;
    }
    out[used] = '\0';
    return TRUE;
}

LPCSTR ExtensionOfFormat(WORD formatCode)
{
    switch (formatCode) {
    case 110: return ".PCX";
    case 111:
    case 112: return ".TIF";
    case 113: return ".EPS";
    default: return "";
    }
}
