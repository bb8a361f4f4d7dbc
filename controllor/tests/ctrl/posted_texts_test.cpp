/*
 * Checks who owns the texts sent to the system window: each is allocated from the pool, handed
 * over with a message, and returned by the receiver through conFree. Count() shows how many are
 * still out; the pool is shared, so the tests compare it with a value taken beforehand instead of
 * zero. Posts without a receiver, closed windows and slow receivers are covered as well, since in
 * each case the pool itself must free or hold back texts. The remaining tests cover the host
 * callbacks and the ready message, which carry no texts.
 */
#include "controller/posted_string_pool.h"
#include "ctrl_test_support.h"

#include <controllor/messages.h>
#include <testing/recording_host_callbacks.h>
#include <testing/recording_window.h>

#include <cwchar>

using recording_window::RecordingWindow;

namespace {

class PostedTextsTest : public ScratchProgramFolder {
protected:
    // The windows are locals of the test bodies and are destroyed before this runs. That matters
    // because FreeAll() keeps the texts of a live window.
    void TearDown() override
    {
        // Texts still held belong to closed windows by now.
        PostedStringPool().FreeAll();
        ScratchProgramFolder::TearDown();
    }

    // Copies at most kTextLength - 1 characters, and wcsncpy fills the rest of that span with
    // nulls for shorter content. The caller must post the result, since posting is what passes the
    // ownership on.
    static wchar_t* Text(const wchar_t* content)
    {
        wchar_t* text = CPostedStringPool::NewText();
        std::wcsncpy(text, content, CPostedStringPool::kTextLength - 1);
        return text;
    }
};

}  // namespace

TEST_F(PostedTextsTest, WithoutASystemWindowTheTextIsFreedAtOnce)
{
    const std::size_t before = PostedStringPool().Count();
    PostTextToSystem(WM_CON_POS_ABSOLUTE, 0, Text(L"   12.500"));
    PostTwoTextsToSystem(WM_CON_RUN_TIME, Text(L"00H00M"), Text(L"00H00M00S"));
    EXPECT_EQ(PostedStringPool().Count(), before);  // and the leak checker sees no lost text
}

TEST_F(PostedTextsTest, TheReceiverGivesBothRunClockTextsBack)
{
    // With conFree as its argument the window gives every text back after reading it, so the
    // checks below use the copies in wParamText and lParamText, not the pointers.
    RecordingWindow window(conFree);
    conSetSystemHwnd(window.handle());
    const std::size_t before = PostedStringPool().Count();
    PostTwoTextsToSystem(WM_CON_RUN_TIME, Text(L"01H02M"), Text(L"01H02M03S"));
    PostTextToSystem(WM_CON_POS_MACHINE, 2, Text(L"  -45.000"));
    window.flush();
    const auto notices = window.notices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].wParamText, L"01H02M");
    EXPECT_EQ(notices[0].lParamText, L"01H02M03S");
    // A position message has its readout index in wParam and one text in lParam, while the run
    // clock uses both parameters for texts.
    EXPECT_EQ(notices[1].wParam, WPARAM{2});
    EXPECT_EQ(notices[1].lParamText, L"  -45.000");
    EXPECT_EQ(PostedStringPool().Count(), before);
}

TEST_F(PostedTextsTest, TwoTextsStayInThePoolUntilEachIsGivenBack)
{
    RecordingWindow window;  // reads but does not give texts back
    conSetSystemHwnd(window.handle());
    const std::size_t before = PostedStringPool().Count();
    PostTwoTextsToSystem(WM_CON_RUN_TIME, Text(L"00H01M"), Text(L"00H01M05S"));
    window.flush();
    // One message, two texts: each counts separately and has to be returned separately.
    EXPECT_EQ(PostedStringPool().Count(), before + 2);
    const auto notice = window.notices().at(0);
    conFree(reinterpret_cast<wchar_t*>(notice.wParam));
    EXPECT_EQ(PostedStringPool().Count(), before + 1);
    conFree(reinterpret_cast<wchar_t*>(notice.lParam));
    EXPECT_EQ(PostedStringPool().Count(), before);
    // A second return of the same pointer and a pointer never posted are ignored.
    conFree(reinterpret_cast<wchar_t*>(notice.lParam));
    // An array on the stack must never reach the deallocator, so conFree has to look a pointer up
    // in the pool before freeing it.
    wchar_t foreign[4] = L"abc";
    conFree(foreign);
    conFree(nullptr);
    EXPECT_EQ(PostedStringPool().Count(), before);
}

TEST_F(PostedTextsTest, FreeAllKeepsTextsALiveWindowMayStillReadAndFreesTheRest)
{
    const std::size_t before = PostedStringPool().Count();
    RecordingWindow open;
    RecordingWindow closing;
    CPostedStringPool& pool = PostedStringPool();
    wchar_t* kept = Text(L"kept");
    // The last argument is the number of texts in the message: 1 means that only lParam is one, 2
    // that wParam holds a text pointer too.
    pool.Post(open.handle(), WM_CON_POS_ABSOLUTE, 0, kept, 1);
    pool.Post(closing.handle(), WM_CON_POS_ABSOLUTE, 0, Text(L"dropped"), 1);
    open.flush();
    // Closing before FreeAll() is what separates the two texts: this window can no longer read its
    // own, while the open one may still hold the pointer to "kept".
    closing.close();
    pool.FreeAll();
    EXPECT_EQ(pool.Count(), before + 1);
    conFree(kept);  // a late return still frees it
    EXPECT_EQ(pool.Count(), before);
}

TEST_F(PostedTextsTest, APostThatCannotBeQueuedFreesItsTexts)
{
    RecordingWindow window;
    // The handle is taken while the window exists; after close() it names no window, so the post
    // fails and both texts must come back to the pool.
    const HWND gone = window.handle();
    window.close();
    const std::size_t before = PostedStringPool().Count();
    PostedStringPool().Post(gone, WM_CON_RUN_TIME, reinterpret_cast<WPARAM>(Text(L"a")), Text(L"b"), 2);
    EXPECT_EQ(PostedStringPool().Count(), before);
}

TEST_F(PostedTextsTest, CallbacksAreCalledUntilCleared)
{
    recording_host::ResetHostCalls();
    conSetCallBackSoundCtrl(recording_host::RecordSoundCtrl);
    conSetCallBackSoundVol(recording_host::RecordSoundVol);
    conSetCallBackChips(recording_host::RecordChips);
    conSetCallBackRedraw(recording_host::RecordRedraw);
    HostLinks().CallSoundCtrl(kSoundDoor, 1);
    HostLinks().CallSoundVol(kSoundSpindle, -1600);
    HostLinks().CallChips(1);
    // Clearing is per callback: sound control and chips fall silent. The redraw callback is set
    // but never called, so merely setting one records nothing.
    conSetCallBackSoundCtrl(nullptr);
    conSetCallBackChips(nullptr);
    HostLinks().CallSoundCtrl(kSoundDoor, 0);
    HostLinks().CallChips(0);
    HostLinks().CallCoolant(1);  // never set
    EXPECT_EQ(recording_host::HostCalls(), (std::vector<recording_host::HostCall>{
                                               {"soundCtrl", kSoundDoor, 1},
                                               {"soundVol", kSoundSpindle, -1600},
                                               {"chips", 1, 0},
                                           }));
}

TEST_F(PostedTextsTest, SystemReadyIsSentAndAnswered)
{
    EXPECT_EQ(conSystemReady(), 0);  // no window
    RecordingWindow window;
    window.setAnswer(7);
    conSetSystemHwnd(window.handle());
    EXPECT_EQ(conGetSysHwnd(), window.handle());
    // The window's answer comes back as the return value, so the message is sent and waited for,
    // not queued, and no flush is needed. 7 tells an answer from the 0 returned without a window.
    EXPECT_EQ(conSystemReady(), 7);
    EXPECT_EQ(window.ids(), (std::vector<UINT>{WM_CON_SYSTEM_READY}));
}

TEST_F(PostedTextsTest, ASlowReceiverGetsAtMostABoundedNumberOfTextsPerReadoutAndTheLatestLast)
{
    RecordingWindow window;  // reads each text, gives them back only when told
    conSetSystemHwnd(window.handle());
    const std::size_t before = PostedStringPool().Count();
    // Four times the limit, so each readout overruns it well. With a limit of 2 there would be 8
    // rounds: texts 0 and 1 go out, 2 to 6 are replaced while waiting, and 7 stays held back.
    constexpr int kPosted = CPostedStringPool::kMaxUndelivered * 4;
    for (int i = 0; i < kPosted; ++i) {
        PostTextToSystem(WM_CON_POS_MACHINE, 0, Text(std::to_wstring(i).c_str()));
        PostTextToSystem(WM_CON_POS_MACHINE, 1, Text(L"y"));
        PostTwoTextsToSystem(WM_CON_RUN_TIME, Text(L"00H00M"), Text(std::to_wstring(i).c_str()));
    }
    std::vector<recording_window::Notice> xs = window.arrived(WM_CON_POS_MACHINE);
    // Both axes share a message and differ in wParam. The limit applies to each readout, so y is
    // removed before x is counted.
    std::erase_if(xs, [](const auto& n) { return n.wParam != 0; });
    const std::vector<recording_window::Notice> clocks = window.arrived(WM_CON_RUN_TIME);
    // Per readout: the texts out, and one held back for each.
    ASSERT_EQ(xs.size(), std::size_t{CPostedStringPool::kMaxUndelivered});
    ASSERT_EQ(clocks.size(), std::size_t{CPostedStringPool::kMaxUndelivered});
    // x and y each hold the limit plus one waiting text, and the clock holds twice that. For a
    // limit of 2 that is 3 + 3 + 6 = 12, or 4 * 2 + 4.
    EXPECT_EQ(PostedStringPool().Count(), before + 4 * CPostedStringPool::kMaxUndelivered + 4);
    EXPECT_EQ(xs.back().lParamText, std::to_wstring(CPostedStringPool::kMaxUndelivered - 1));

    // Giving one back lets the newest value through; nothing in between.
    conFree(reinterpret_cast<wchar_t*>(xs.front().lParam));
    // A clock message counts as delivered with its two texts, so both are returned here before the
    // newest clock is looked for.
    conFree(reinterpret_cast<wchar_t*>(clocks.front().wParam));
    conFree(reinterpret_cast<wchar_t*>(clocks.front().lParam));
    const std::vector<recording_window::Notice> later = window.arrived(WM_CON_POS_MACHINE);
    // The full x and y deliveries plus the one x text just let through; y has had nothing returned
    // and still waits.
    ASSERT_EQ(later.size(), 2 * std::size_t{CPostedStringPool::kMaxUndelivered} + 1);
    EXPECT_EQ(later.back().wParam, WPARAM{0});
    EXPECT_EQ(later.back().lParamText, std::to_wstring(kPosted - 1));
    EXPECT_EQ(window.arrived(WM_CON_RUN_TIME).back().lParamText, std::to_wstring(kPosted - 1));

    // The list includes the pointers already given back above; their second return is ignored.
    for (const auto& notice : window.notices()) {
        if (notice.id == WM_CON_RUN_TIME)
            conFree(reinterpret_cast<wchar_t*>(notice.wParam));
        conFree(reinterpret_cast<wchar_t*>(notice.lParam));
    }
    // The y readout's held-back text went out when its first was returned.
    for (const auto& notice : window.arrived(WM_CON_POS_MACHINE))
        conFree(reinterpret_cast<wchar_t*>(notice.lParam));
    EXPECT_EQ(PostedStringPool().Count(), before);
}
