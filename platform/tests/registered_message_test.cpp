/*
 * Checks that a window message name gets one stable number, at or above kFirstRegisteredMessage,
 * whatever its case, that a null or empty name gets 0, and that threads registering the same names
 * at once agree.
 */
#include <platform/registered_message.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

using platform::RegisterWindowMessage;

TEST(RegisteredMessageTest, OneNumberPerNameWithoutRegardToCase)
{
    const UINT clicked = RegisterWindowMessage(L"WM_BTN_CLICKED");
    const UINT scrolled = RegisterWindowMessage(L"WM_LC_SCROLLDOWN");
    EXPECT_GE(clicked, platform::kFirstRegisteredMessage);
    EXPECT_GE(scrolled, platform::kFirstRegisteredMessage);
    EXPECT_NE(clicked, scrolled);
    EXPECT_EQ(RegisterWindowMessage(L"wm_btn_clicked"), clicked);
    EXPECT_EQ(RegisterWindowMessage(L"WM_BTN_CLICKED"), clicked);
}

TEST(RegisteredMessageTest, NoNumberForAMissingName)
{
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
    EXPECT_EQ(RegisterWindowMessage(L""), 0u);
}

TEST(RegisteredMessageTest, ThreadsRegisteringTheSameNamesAgree)
{
    // Sized before the threads start and not resized afterwards, so each thread's reference to its
    // own inner vector stays valid without a lock.
    std::vector<std::vector<UINT>> seen(4);
    std::vector<std::thread> threads;
    for (auto& numbers : seen)
        threads.emplace_back([&numbers] {
            for (int i = 0; i < 50; ++i)
                numbers.push_back(RegisterWindowMessage((L"race-" + std::to_wstring(i)).c_str()));
        });
    for (auto& t : threads)
        t.join();
    for (const auto& numbers : seen)
        EXPECT_EQ(numbers, seen.front());
    // Agreement between threads would also hold if all names shared one number, so the count of
    // distinct numbers is checked too.
    EXPECT_EQ(std::set<UINT>(seen.front().begin(), seen.front().end()).size(), 50u);
}
