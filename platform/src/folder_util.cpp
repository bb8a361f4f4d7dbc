#include <platform/folder_util.h>

#include <cwchar>

bool CFolderUtil::HasExtension(const wchar_t* path)
{
    if (path == nullptr)
        return false;
    // The extension is the text from the last '.' of the last component; a
    // separator or a space after that '.' means there is none.
    const wchar_t* dot = nullptr;
    for (const wchar_t* p = path; *p != L'\0'; ++p) {
        if (*p == L'\\' || *p == L'/' || *p == L' ')
            dot = nullptr;
        else if (*p == L'.')
            dot = p;
    }
    return dot != nullptr;
}

bool CFolderUtil::HasDriveColon(const wchar_t* path)
{
    return path != nullptr && std::wcschr(path, L':') != nullptr;
}
