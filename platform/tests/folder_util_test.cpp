/*
 * Tests two CFolderUtil path checks, one for an extension and one for a drive colon, on paths that
 * need not exist and on null.
 */
#include <platform/folder_util.h>

#include <gtest/gtest.h>

TEST(FolderUtil, HasExtensionLooksAtTheLastComponentOnly)
{
    struct Case { const wchar_t* path; bool expected; };
    // A dot that comes first or last in the name still counts, but one followed by a blank, as in
    // "a.b c", does not.
    const Case cases[] = {
        {L"C:\\A\\B\\file.dat", true}, {L"C:\\A.d\\B", false}, {L"a/b.c/d", false},
        {L"name.", true},              {L".hidden", true},     {L"x.y", true},
        {L"", false},                  {L"dir\\", false},      {L"a.b c", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFolderUtil::HasExtension(c.path), c.expected) << c.path;
    EXPECT_FALSE(CFolderUtil::HasExtension(nullptr));
}

TEST(FolderUtil, HasDriveColon)
{
    EXPECT_TRUE(CFolderUtil::HasDriveColon(L"C:"));
    // The drive may stand anywhere in the path, not just at its start.
    EXPECT_TRUE(CFolderUtil::HasDriveColon(L"x\\D:\\y"));
    EXPECT_FALSE(CFolderUtil::HasDriveColon(L"\\a\\b"));
    EXPECT_FALSE(CFolderUtil::HasDriveColon(nullptr));
}
