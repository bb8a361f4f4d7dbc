/*
 * Checks how message boxes reach the notifier installed for the process and what is answered when
 * there is none. Boxes pass through one process-wide slot that installNotifier swaps, returning
 * the previous holder. The fixture empties that slot before each test and restores it afterwards.
 * Recording notifiers stand in for the user: they give a preset answer and keep the requests for
 * comparison.
 */
#include <platform/notifier.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace platform;

namespace {

// Each test starts without a notifier and leaves the process as it found it.
class NotifierTest : public testing::Test {
protected:
    // The return value is the notifier that was installed; it is kept alive here until TearDown
    // puts it back.
    void SetUp() override { previous_ = installNotifier(nullptr); }
    void TearDown() override { installNotifier(previous_); }

private:
    std::shared_ptr<Notifier> previous_;
};

}  // namespace

TEST_F(NotifierTest, WithoutANotifierBoxesAreAnsweredWithTheirDefaultButton)
{
    struct Case {
        BoxButtons buttons;
        BoxAnswer expected;
    };
    // The default is the affirmative or first button of each set, so code running without a user
    // interface goes on as if the user had agreed.
    const Case cases[] = {
        {BoxButtons::Ok, BoxAnswer::Ok},          {BoxButtons::OkCancel, BoxAnswer::Ok},
        {BoxButtons::YesNo, BoxAnswer::Yes},      {BoxButtons::YesNoCancel, BoxAnswer::Yes},
        {BoxButtons::RetryCancel, BoxAnswer::Retry},
    };
    ASSERT_EQ(currentNotifier(), nullptr);
    for (const auto& c : cases)
        EXPECT_EQ(messageBox(L"text", L"caption", c.buttons, BoxIcon::Question), c.expected)
            << static_cast<int>(c.buttons);
}

TEST_F(NotifierTest, InstalledNotifierReceivesEveryBoxAndGivesTheAnswer)
{
    auto recorder = std::make_shared<RecordingNotifier>(BoxAnswer::No);
    EXPECT_EQ(installNotifier(recorder), nullptr);
    EXPECT_EQ(currentNotifier(), recorder);

    EXPECT_EQ(messageBox(L"Save changes?", L"Editor", BoxButtons::YesNoCancel, BoxIcon::Warning),
              BoxAnswer::No);
    recorder->setAnswer(BoxAnswer::Cancel);
    // Only the text is given, so this also checks the defaults: empty caption, Ok button, no icon.
    // The recorder's answer is passed through unchanged, even though an Ok box has no Cancel.
    EXPECT_EQ(messageBox(L"\x4e2d\x6587"), BoxAnswer::Cancel);

    const auto requests = recorder->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].text, L"Save changes?");
    EXPECT_EQ(requests[0].caption, L"Editor");
    EXPECT_EQ(requests[0].buttons, BoxButtons::YesNoCancel);
    EXPECT_EQ(requests[0].icon, BoxIcon::Warning);
    EXPECT_EQ(requests[1].text, L"\x4e2d\x6587");
    EXPECT_EQ(requests[1].caption, L"");
    EXPECT_EQ(requests[1].buttons, BoxButtons::Ok);
    EXPECT_EQ(requests[1].icon, BoxIcon::None);

    EXPECT_EQ(installNotifier(nullptr), recorder);
    // With the slot empty again the default button answers, and the recorder's count stays at 2.
    EXPECT_EQ(messageBox(L"logged only", {}, BoxButtons::OkCancel), BoxAnswer::Ok);
    EXPECT_EQ(recorder->requests().size(), 2u);
}

TEST_F(NotifierTest, BoxesFromManyThreadsAreAllDelivered)
{
    auto first = std::make_shared<RecordingNotifier>();
    auto second = std::make_shared<RecordingNotifier>();
    // Installed before any thread starts, so no box can meet an empty slot and be missing from the
    // total.
    installNotifier(first);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i)
                messageBox(L"busy");
        });
    // Replacing the notifier while boxes are shown is safe; each box goes to one.
    for (int i = 0; i < 50; ++i)
        installNotifier(i % 2 ? first : second);
    for (auto& t : threads)
        t.join();
    // 4 threads with 50 boxes each make 200. How they split between the two recorders depends on
    // timing, so only the sum is checked.
    EXPECT_EQ(first->requests().size() + second->requests().size(), 200u);
}

TEST_F(NotifierTest, PostedBoxesAreOkOnlyAndKeptApartFromShownOnes)
{
    postMessageBox(L"nobody listens");  // without a notifier: logged, no crash
    auto recorder = std::make_shared<RecordingNotifier>(BoxAnswer::Cancel);
    installNotifier(recorder);
    postMessageBox(L"Select a pocket first.", L"Magazine", BoxIcon::Warning);
    // Posted boxes ask for no answer and are recorded in a list of their own.
    EXPECT_TRUE(recorder->requests().empty());
    const auto posted = recorder->posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].text, L"Select a pocket first.");
    EXPECT_EQ(posted[0].caption, L"Magazine");
    EXPECT_EQ(posted[0].buttons, BoxButtons::Ok);
    EXPECT_EQ(posted[0].icon, BoxIcon::Warning);
}
