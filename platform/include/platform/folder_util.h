#pragma once
// Path tests and folder copies on Windows-form paths ('\\' or '/').
#include <string>
#include <string_view>

class CFolderUtil {
public:
    // True when the last component (after the last '\\' or '/') has an
    // extension: a '.' followed by at least one character, not at its start.
    static bool HasExtension(const wchar_t* path);
    // True when the path contains ':' (names a drive).
    static bool HasDriveColon(const wchar_t* path);

    // Copies the folders matching sourcePattern (a folder path, or a folder
    // followed by a wildcard name) with their whole trees into targetFolder,
    // never overwriting a file that exists there. Plain files matching the
    // pattern itself are not copied. Linked folders are not followed.
    // Answers the number of files and folders that could not be copied or
    // created.
    static int CopyFolder(std::wstring_view sourcePattern, std::wstring_view targetFolder);
    // Copies the plain files of sourceFolder into targetFolder, leaving any
    // that exist there untouched. Answers the number that failed.
    static int CopyFiles(std::wstring_view targetFolder, std::wstring_view sourceFolder);
    // The source up to and including the last separator at or before
    // position length - 1; empty when there is none.
    static std::wstring DirectoryPart(std::wstring_view source, int length);
};
