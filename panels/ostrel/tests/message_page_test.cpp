// The MESSAGE page in the system window over the fake controller: active
// alarms and their history as the controller raises and clears them, the
// four views and their soft keys.
#include "system_window_fixture.h"

#include <controllor/messages.h>

#include <deque>
#include <string>

namespace {

// Sends alarm messages to a system window and presses its keys, then reads back the message page's
// two lists, its title and its soft keys. A raise adds a row to both the alarm list and the
// history, while a clear takes a row from the alarm list alone. The fixture replaces the page's
// clock with a fixed one so that history times compare exactly, and a test that remakes the window
// has to set that clock again. Tests that go through window messages call PowerOn first.
QDateTime FixedNow()
{
    return QDateTime(QDate(2026, 3, 5), QTime(9, 7, 2));
}

class MessagePageTest : public SystemWindowTest {
protected:
    void SetUp() override
    {
        SystemWindowTest::SetUp();
        Page().SetClock(&FixedNow);
    }

    CPageMes& Page() { return window->MessagePage(); }

    // The low word of the first parameter carries the alarm number and bit 16 says "raised", so
    // Raise(6, ...) sends 0x10006. The second parameter is the address of the stored text.
    void Raise(int index, const std::wstring& text)
    {
        texts.push_back(text);
        Send(WM_CON_ALARM, static_cast<WPARAM>(index) | 0x10000u,
             static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(texts.back().c_str())));
    }
    // Without bit 16 the same message clears the alarm, and no text goes with it.
    void ClearAlarm(int index) { Send(WM_CON_ALARM, static_cast<WPARAM>(index), 0); }

    // A deque leaves its elements in place on push_back, so the addresses already sent stay valid.
    // A vector could move the strings, and short ones hold their characters inside the object.
    std::deque<std::wstring> texts;
};

TEST_F(MessagePageTest, ClearedAlarmsLeaveTheListButStayInTheHistory)
{
    PowerOn();
    Raise(6, L"SPINDLE ALARM");
    Raise(7, L"OVER TRAVEL +Z");
    ClearAlarm(6);
    CCustomListCtrl& alarms = Page().AlarmList();
    ASSERT_EQ(alarms.GetItemCount(), 1);
    EXPECT_EQ(alarms.GetItemText(0, 0), "0007");
    EXPECT_EQ(alarms.GetItemText(0, 1), "OVER TRAVEL +Z");
    CCustomListCtrl& history = Page().HistoryList();
    ASSERT_EQ(history.GetItemCount(), 2);
    EXPECT_EQ(history.GetItemText(0, 0), "0006");
    EXPECT_EQ(history.GetItemText(0, 1), "SPINDLE ALARM");
    EXPECT_EQ(history.GetItemText(0, 2), "2026-03-05 09:07:02");
    EXPECT_EQ(history.GetItemText(1, 0), "0007");
    // Alarm 7 is still active, so the window stays on the message page. Only clearing the last
    // alarm brings back the position page.
    EXPECT_EQ(window->CurrentPage(), kPageMessage);

    ClearAlarm(7);
    EXPECT_EQ(alarms.GetItemCount(), 0);
    EXPECT_EQ(history.GetItemCount(), 2);
    EXPECT_EQ(window->CurrentPage(), kPagePos);
    EXPECT_TRUE(window->PositionPage().isVisible());
}

TEST_F(MessagePageTest, ClearingAnAlarmTwiceRaisedRemovesTheFirstRow)
{
    PowerOn();
    Raise(9, L"FIRST");
    Raise(3, L"OTHER");
    Raise(9, L"SECOND");
    // The rows are 9, 3, 9 at this point. The clear takes out just the first match and leaves 3,
    // 9.
    ClearAlarm(9);
    ASSERT_EQ(Page().AlarmCount(), 2);
    EXPECT_EQ(Page().AlarmList().GetItemText(0, 1), "OTHER");
    EXPECT_EQ(Page().AlarmList().GetItemText(1, 1), "SECOND");
    ClearAlarm(42);  // never raised
    EXPECT_EQ(Page().AlarmCount(), 2);
}

TEST_F(MessagePageTest, PowerOffEmptiesTheAlarmsAndKeepsTheHistory)
{
    PowerOn();
    Raise(6, L"A");
    Raise(7, L"B");
    window->OnPowerOff();
    EXPECT_EQ(Page().AlarmCount(), 0);
    EXPECT_EQ(Page().HistoryCount(), 2);
    PowerOn();
    Raise(8, L"C");
    EXPECT_EQ(Page().AlarmCount(), 1);
    ASSERT_EQ(Page().HistoryCount(), 3);
    // The two rows from before the power-off are still there, so the new alarm lands in the third.
    EXPECT_EQ(Page().HistoryList().GetItemText(2, 0), "0008");
}

TEST_F(MessagePageTest, HistoryClearEmptiesTheHistoryOnly)
{
    PowerOn();
    Raise(6, L"A");
    SoftKey(3);
    EXPECT_EQ(Title(), "ALARM HISTORY");
    EXPECT_TRUE(Page().HistoryList().isVisible());
    EXPECT_FALSE(Page().AlarmList().isVisible());
    EXPECT_TRUE(SoftKeyHighlighted(3));
    SoftKey(5);
    EXPECT_EQ(Page().View(), CPageMes::kHistoryOperationView);
    EXPECT_EQ(Title(), "OPERATOR MESSAGE");
    // The array counts from 0 and the soft keys from 1, hence key - 1 below.
    const char* const operation[] = {" SELECT ", "RETURN", " CLEAR ", "\t\t", "\t\t"};
    for (int key = 1; key <= 5; ++key) {
        EXPECT_EQ(SoftKeyLabel(key), operation[key - 1]);
        EXPECT_FALSE(SoftKeyHighlighted(key));
    }
    SoftKey(1);  // SELECT does nothing
    EXPECT_EQ(Page().View(), CPageMes::kHistoryOperationView);
    // Key 3 means CLEAR here, whereas in the alarm view it opened the history. Clearing also
    // leaves the operation view.
    SoftKey(3);
    EXPECT_EQ(Page().HistoryCount(), 0);
    EXPECT_EQ(Page().AlarmCount(), 1);
    EXPECT_EQ(Page().View(), CPageMes::kHistoryView);
    EXPECT_EQ(Title(), "ALARM HISTORY");
}

TEST_F(MessagePageTest, ReturnFromTheHistoryOperationGoesToTheAlarms)
{
    PowerOn();
    Raise(6, L"A");
    SoftKey(3);
    SoftKey(5);
    SoftKey(2);  // RETURN
    EXPECT_EQ(Page().View(), CPageMes::kHistoryView);
    SoftKey(5);
    // Key 0 goes straight to the alarm view, while RETURN above went back only as far as the
    // history.
    SoftKey(0);
    EXPECT_EQ(Page().View(), CPageMes::kAlarmView);
    EXPECT_EQ(Title(), "ALARM MESSAGE");
    EXPECT_TRUE(Page().AlarmList().isVisible());
    EXPECT_EQ(SoftKeyLabel(1), " ALARM ");
    EXPECT_TRUE(SoftKeyHighlighted(1));
}

TEST_F(MessagePageTest, MessageViewAndKeyChangeOnlyTheTitle)
{
    PowerOn();
    Raise(6, L"A");
    SoftKey(3);
    // From the history, key 2 changes the title and the highlight but leaves the history list on
    // show.
    SoftKey(2);
    EXPECT_EQ(Title(), "MESSAGE");
    EXPECT_TRUE(Page().HistoryList().isVisible());
    EXPECT_FALSE(Page().AlarmList().isVisible());
    EXPECT_TRUE(SoftKeyHighlighted(2));

    SoftKey(3);
    Click(OstrelSystem::kMessageKey);
    EXPECT_EQ(Title(), "ALARM MESSAGE");
    EXPECT_TRUE(Page().HistoryList().isVisible());
    EXPECT_EQ(Page().View(), CPageMes::kHistoryView);
}

TEST_F(MessagePageTest, PageKeysScrollTheAlarmListUnderTheHistory)
{
    PowerOn();
    for (int index = 1; index <= 30; ++index) Raise(index, L"ALARM");
    SoftKey(3);
    // The history is the visible list, yet the page keys turn the alarm list, so the two page
    // counts differ.
    Page().OnPageDown();
    EXPECT_EQ(Page().AlarmList().PageCount(), 1);
    EXPECT_EQ(Page().HistoryList().PageCount(), 0);
    Page().OnPageUp();
    EXPECT_EQ(Page().AlarmList().PageCount(), 0);
}

TEST_F(MessagePageTest, HistoryKeepsTheNewestThousand)
{
    for (int index = 1; index <= 1005; ++index) Page().AddAlarm(index, QStringLiteral("ALARM"));
    CCustomListCtrl& history = Page().HistoryList();
    ASSERT_EQ(history.GetItemCount(), CPageMes::kHistoryLimit);
    // Of 1005 entries the oldest five are dropped, which leaves 6 to 1005 in rows 0 to 999. The
    // alarm list is not cut at that limit.
    EXPECT_EQ(history.GetItemText(0, 0), "0006");
    EXPECT_EQ(history.GetItemText(999, 0), "1005");
    EXPECT_EQ(Page().AlarmCount(), 1005);
}

TEST_F(MessagePageTest, ChineseTitlesAndLabels)
{
    Remake(2, 0);
    PowerOn();
    // Remake replaced the window that SetUp had prepared, and the fixed clock went with it.
    window->MessagePage().SetClock(&FixedNow);
    Raise(6, L"A");
    SoftKey(1);
    EXPECT_EQ(Title(), QString::fromUtf8("报警信息"));
    const char* const labels[] = {" 警报 ", "  MSG  ", "历史", "        ", " (操作) "};
    for (int key = 1; key <= 5; ++key) EXPECT_EQ(SoftKeyLabel(key), QString::fromUtf8(labels[key - 1]));
    SoftKey(3);
    EXPECT_EQ(Title(), QString::fromUtf8("警报历史"));
    SoftKey(5);
    EXPECT_EQ(Title(), QString::fromUtf8("操作信息"));
    EXPECT_EQ(SoftKeyLabel(1), QString::fromUtf8(" 选择 "));
    EXPECT_EQ(SoftKeyLabel(3), QString::fromUtf8(" 清除 "));
    SoftKey(2);
    // The first press was RETURN to the history. This one is the history's own message key, which
    // sets the title.
    SoftKey(2);
    EXPECT_EQ(Title(), QString::fromUtf8("信息"));
}

}  // namespace
