#pragma once
// Path tests, program folder listings and folder operations on Windows-form
// paths ('\\' or '/'). Nothing here shows anything to the user.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One entry of a program folder listing.
struct FolderEntry {
    std::wstring name;        // a sub-folder's name, or a program file's name without its extension
    std::int32_t number = 0;  // a program's number: the value after the name's first character
    unsigned char isFolder = 0;
};

class CFolderUtil {
public:
    // True when the last component (after the last '\\' or '/') has an
    // extension: a '.' followed by at least one character, not at its start.
    static bool HasExtension(const wchar_t* path);
    // True when the path contains ':' (names a drive).
    static bool HasDriveColon(const wchar_t* path);

    // The sub-folders of folder first (the last found first), then its
    // program files in the order found: names that begin with a capital "O"
    // and whose text from the first "." on is ".cnc" in any case. Empties
    // the listing first; adds the number of sub-folders to folderCount
    // without resetting it. A missing folder lists nothing.
    static void ListProgramFolder(std::wstring_view folder, std::vector<FolderEntry>& listing,
                                  unsigned int& folderCount);
    // Gives a file or folder a new name; refuses a target that exists (a
    // rename must not replace it). True when renamed.
    static bool RenamePath(std::wstring_view from, std::wstring_view to);
    // Deletes a file, or a folder with its content (links are removed, not
    // followed). True when something was deleted and nothing is left.
    static bool DeletePath(std::wstring_view path);
    // True for an existing folder or the root.
    static bool IsFolder(std::wstring_view path);
    // True for a drive text such as "C:": every local folder is on a fixed
    // drive, so any single drive letter with its colon passes.
    static bool IsFixedDrivePath(std::wstring_view drive);
    // Creates every missing folder of path; a last component with an
    // extension is a file name and is not created. False only for a drive
    // component that IsFixedDrivePath refuses.
    static bool CreateFolderPath(std::wstring_view path);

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
