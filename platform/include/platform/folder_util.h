#pragma once
// Small path tests on Windows-form paths.

class CFolderUtil {
public:
    // True when the last component (after the last '\\' or '/') has an
    // extension: a '.' followed by at least one character, not at its start.
    static bool HasExtension(const wchar_t* path);
    // True when the path contains ':' (names a drive).
    static bool HasDriveColon(const wchar_t* path);
};
