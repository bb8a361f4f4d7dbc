/*
 * Drives the key-in line character by character and checks it from two sides: GetText, which
 * carries prompt, text and trailing underscore, and GetInput, which carries the typed text alone.
 * The plain control prompts with ">" and the F control with "A>". TakeValue turns the text into a
 * number and empties the line in the same call, so the line is looked at again after it. SetUp
 * ensures a widget application before a test body builds a control.
 */
#include <panelframe/input_ctrl.h>

#include <testing/widget_application.h>

#include <gtest/gtest.h>

namespace {

class keyin : public ::testing::Test {
protected:
    void SetUp() override { testing_support::ensureWidgetApplication(); }

    static QString Shown(const CBaseStatic& line) {
        QString text;
        line.GetText(text);
        return text;
    }
    static void Type(CInputCtrl& line, const QString& text) {
        for (const QChar character : text) line.AddChar(character);
    }
};

TEST_F(keyin, TypingAndDeletingShowPromptTextAndCursor) {
    struct Case {
        bool fSeries;
        std::vector<QString> states;  // after 1, after 2, then after each deletion
    };
    const Case cases[] = {
        {false, {">1_", ">12_", ">1_", ">_", ">_"}},
        {true, {"A>1_", "A>12_", "A>1_", "A>_", "A>_"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fSeries ? "F" : "D");
        std::unique_ptr<CInputCtrl> line = c.fSeries ? std::make_unique<CInputCtrlF>() : std::make_unique<CInputCtrl>();
        line->AddChar(QLatin1Char('1'));
        EXPECT_EQ(Shown(*line), c.states[0]);
        line->AddChar(QLatin1Char('2'));
        EXPECT_EQ(Shown(*line), c.states[1]);
        // The first two states belong to the two additions, so deletions are compared from index
        // 2. The last deletion meets an already empty line and must leave prompt and cursor alone.
        for (std::size_t step = 2; step < c.states.size(); ++step) {
            line->DeleteLastChar();
            EXPECT_EQ(Shown(*line), c.states[step]);
        }
    }
}

TEST_F(keyin, InputIsTheTypedTextWithoutPrompt) {
    CInputCtrlF fLine;
    Type(fLine, "X5");
    QString typed;
    fLine.GetInput(typed);
    EXPECT_EQ(typed, "X5");
    EXPECT_EQ(Shown(fLine), "A>X5_");

    // A typed 'A' on the F line is text, not a second prompt.
    fLine.Clear();
    Type(fLine, "A1");
    fLine.GetInput(typed);
    EXPECT_EQ(typed, "A1");
}

TEST_F(keyin, PromptAndCursorCharactersNeverBecomeText) {
    CInputCtrl line;
    Type(line, "1>_2");
    QString typed;
    line.GetInput(typed);
    EXPECT_EQ(typed, "12");
}

TEST_F(keyin, TakeValueReadsTheNumberAndClears) {
    struct Case {
        const char* typed;
        double value;
    };
    const Case cases[] = {
        {"Z-0.5", -0.5},          {"", 0.0},       {"-5", -5.0},      {".5", 0.5},
        {"X99999.999", 99999.999}, {"X-12.5", -12.5}, {"X12.5", 12.5}, {"12", 12.0},
        {"X", 0.0},               {"X1.5.2", 1.5}, {"+3", 3.0},       {"Q+-3", 0.0},
    };
    // One leading letter is skipped, whichever it is. Reading ends where the number does: "X1.5.2"
    // yields 1.5 at the second point, and "Q+-3" yields 0 because two signs begin no number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CInputCtrl line;
        Type(line, QString::fromLatin1(c.typed));
        EXPECT_NEAR(line.TakeValue(), c.value, 1e-9);
        EXPECT_EQ(Shown(line), ">_");
    }
    CInputCtrlF fLine;
    Type(fLine, "X-2.25");
    EXPECT_NEAR(fLine.TakeValue(), -2.25, 1e-9);
    EXPECT_EQ(Shown(fLine), "A>_");
}

TEST_F(keyin, StopsAtTheControllersLineLength) {
    CInputCtrl line;
    // Fills the line exactly to the limit, so the 8 is the first character too many and has to be
    // dropped without displacing a 7.
    Type(line, QString(panelframe::kMaxKeyInLength, QLatin1Char('7')));
    line.AddChar(QLatin1Char('8'));
    QString typed;
    line.GetInput(typed);
    ASSERT_EQ(typed.size(), panelframe::kMaxKeyInLength);
    EXPECT_FALSE(typed.contains(QLatin1Char('8')));
    // Deleting still works at the limit.
    line.DeleteLastChar();
    line.AddChar(QLatin1Char('8'));
    line.GetInput(typed);
    EXPECT_TRUE(typed.endsWith(QLatin1Char('8')));
}

}  // namespace
