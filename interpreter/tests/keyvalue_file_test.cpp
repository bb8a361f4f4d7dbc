/*
 * Checks how text files of key=value lines are split and delivered, and how a brace block is found
 * in a string. The file tests write UTF-16 text into a scratch folder, run one of the two readers
 * over it and compare the pairs its handler received, in order. A context number travels through
 * the reader to the handler and is checked on every call. SplitKeyValue and FindBraceBlock are
 * also tested directly, including which outputs they leave alone or set when nothing is found.
 */
#include "keyvalue_file.h"

#include "scratch_folder.h"

#include <platform/codec.h>
#include <platform/notifier.h>

#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <vector>

using namespace lomdrak;

namespace {

using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

// Binary mode keeps the encoded bytes and line ends unchanged. The stream is a temporary that
// closes at the end of the statement, so the file is complete before a reader opens it.
void WriteUtf16(const std::filesystem::path& path, const std::wstring& text, bool withBom = true) {
    std::ofstream(path, std::ios::binary) << platform::wideToUtf16le(text, withBom);
}

// Collects what the handler gets in call order. The handler writes into a local by reference,
// which works because the readers call it before they return.
Pairs Read(const std::filesystem::path& path, bool ansi = false) {
    Pairs pairs;
    const auto handler = [&pairs](int context, const std::wstring& key, const std::wstring& value) {
        EXPECT_EQ(context, 7);
        pairs.emplace_back(key, value);
    };
    if (ansi) {
        ReadKeyValueFileAnsi(path.wstring(), 7, handler);
    } else {
        ReadKeyValueFile(path.wstring(), 7, handler);
    }
    return pairs;
}

}  // namespace

TEST(SplitKeyValue, SplitsAtTheFirstEqualsSign) {
    // A key loses all its blanks, also inner ones ("a b" becomes "ab"), while a value only loses
    // those at its ends. Later equals signs belong to the value.
    const struct {
        const wchar_t* line;
        const wchar_t* key;
        const wchar_t* value;
    } cases[] = {
        {L"codename = G01", L"codename", L"G01"},
        {L" a b = c d ", L"ab", L"c d"},
        {L"x=", L"x", L""},
        {L"abc", L"abc", L""},
        {L"Tip=a=b", L"Tip", L"a=b"},
        {L"=v", L"", L"v"},
    };
    for (const auto& c : cases) {
        // The outputs start with old text, so the cases with an empty key or value prove that it
        // is really overwritten.
        std::wstring key = L"old";
        std::wstring value = L"old";
        EXPECT_TRUE(SplitKeyValue(c.line, key, value));
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(value, c.value);
    }
    std::wstring key = L"old";
    std::wstring value = L"old";
    // An empty line is the one input that returns false, and the key stays as it was.
    EXPECT_FALSE(SplitKeyValue(L"", key, value));
    EXPECT_EQ(key, L"old");
}

TEST(KeyValueFile, DeliversLinesInOrderKeepingEveryCharacter) {
    ScratchFolder folder;
    WriteUtf16(folder / "tips.txt", L"nCodeName=81\r\nTip=钻孔 \U0001F600\r\n\r\n%\r\nkey\r\n");
    // The empty line between the tip and "%" makes no call. The emoji takes two UTF-16 units and
    // must come back as one unbroken text.
    const Pairs expected = {{L"nCodeName", L"81"}, {L"Tip", L"钻孔 \U0001F600"}, {L"%", L""}, {L"key", L""}};
    EXPECT_EQ(Read(folder / "tips.txt"), expected);
}

TEST(KeyValueFile, KeepsALastLineWithoutLineEnd) {
    ScratchFolder folder;
    WriteUtf16(folder / "tips.txt", L"nCodeName=1\r\n%");
    const Pairs expected = {{L"nCodeName", L"1"}, {L"%", L""}};
    EXPECT_EQ(Read(folder / "tips.txt"), expected);
}

TEST(KeyValueFile, LineFeedWithoutCarriageReturnStaysInTheLine) {
    ScratchFolder folder;
    WriteUtf16(folder / "f.txt", L"a=1\nb=2\r\nc=3\rd=4\r\n");
    // A carriage return ends a line even on its own, so "c=3" and "d=4" are separate. A line feed
    // alone does not, and stays inside the value of "a".
    const Pairs expected = {{L"a", L"1\nb=2"}, {L"c", L"3"}, {L"d", L"4"}};
    EXPECT_EQ(Read(folder / "f.txt"), expected);
}

TEST(KeyValueFile, AFileWithoutByteOrderMarkKeepsItsFirstCharacter) {
    ScratchFolder folder;
    // Without the mark the first two bytes are already text, so a reader that always skipped them
    // would deliver "b" instead of "ab".
    WriteUtf16(folder / "f.txt", L"ab=1\r\n", false);
    const Pairs expected = {{L"ab", L"1"}};
    EXPECT_EQ(Read(folder / "f.txt"), expected);
}

TEST(KeyValueFile, AnsiReaderOnlyKeepsAscii) {
    ScratchFolder folder;
    // The file holds UTF-16 for this reader too. Each character outside ASCII turns into the
    // replacement character U+FFFD.
    WriteUtf16(folder / "rule.cmt", L"codename=G01\r\naddress=é\r\n%\r\n");
    const Pairs expected = {{L"codename", L"G01"}, {L"address", L"\uFFFD"}, {L"%", L""}};
    EXPECT_EQ(Read(folder / "rule.cmt", true), expected);
}

TEST(KeyValueFile, MissingFileShowsOneBoxAndCallsNothing) {
    auto notifier = std::make_shared<platform::RecordingNotifier>();
    // The notifier is shared by the whole process, so the previous one is kept and put back at the
    // end.
    auto previous = platform::installNotifier(notifier);
    ScratchFolder folder;
    EXPECT_TRUE(Read(folder / "missing.txt").empty());
    const auto boxes = notifier->requests();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"failed to read the file!");
    EXPECT_EQ(boxes[0].caption, L"");
    platform::installNotifier(previous);
}

TEST(FindBraceBlock, FindsTheBalancingBrace) {
    int open = 99;
    int close = 99;
    EXPECT_TRUE(FindBraceBlock(L"x{a{b}c}d", open, close));
    EXPECT_EQ(open, 1);
    EXPECT_EQ(close, 7);

    EXPECT_TRUE(FindBraceBlock(L"x{a", open, close));
    EXPECT_EQ(open, 1);
    // Zero means that no closing brace was found. It cannot be mistaken for a position, because a
    // closing brace always lies behind the opening one.
    EXPECT_EQ(close, 0);

    EXPECT_FALSE(FindBraceBlock(L"abc", open, close));
    // Only the opening index is checked here: -1 tells that the text has no opening brace.
    EXPECT_EQ(open, -1);

    EXPECT_TRUE(FindBraceBlock(L"}{}", open, close));  // a "}" before the first "{" does not count
    EXPECT_EQ(open, 1);
    EXPECT_EQ(close, 2);
}
