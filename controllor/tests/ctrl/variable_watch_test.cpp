/*
 * Checks the dialog that lists the interpreter's macro variables. The tests set variables through
 * the Code_ functions and compare the cells of the two lists with what the interpreter itself
 * returns, so the number format is not fixed here. The last two tests open the dialog through its
 * exported function, once with the system controller and once without.
 */
#include "controller/dialogs/dlg_code_variables.h"
#include "dialog_test_support.h"

#include <lomdrak/Lomdrak.h>

#include <QTableView>

#include <string>

namespace {

// Kept as a variable because the Code_ functions take its address.
unsigned kVariables = DataMacroVariables;

std::wstring InterpreterValue(int number)
{
    int column = 0;
    return Code_GetDataStr(&kVariables, &number, &column);
}
std::wstring InterpreterType(int number)
{
    int column = 0;
    return Code_GetDataType(&kVariables, &number, &column);
}
void SetVariable(int number, double value)
{
    int column = 0;
    Code_SetDataValue(&kVariables, &number, &column, &value);
}

std::wstring Cell(const QTableView& list, int row, int column)
{
    return list.model()->index(row, column).data().toString().toStdWString();
}

class VariableWatchTest : public DialogTest {
protected:
    // The interpreter's variables from a data folder of the test's own, every
    // variable up to #4001 present and common.
    void LoadVariables()
    {
        // The loop includes 4001, so the file gets 4002 lines, counted from #0.
        std::string lines;
        for (int i = 0; i <= 4001; ++i)
            lines += "null 2\r\n";
        data.write("sys/variables.txt", lines);
        Code_SwitchData(data.path().wstring().c_str(), L"sys");
    }

    testing_support::TempDir data{"ncsim-watch-data"};
};

}  // namespace

TEST_F(VariableWatchTest, ListsNumberTheirRowsFromZeroAndFrom4001)
{
    CDlgCodeVariables dialog;
    const QTableView& left = *dialog.LeftList();
    const QTableView& right = *dialog.RightList();
    EXPECT_EQ(left.model()->rowCount(), 1000);
    EXPECT_EQ(right.model()->rowCount(), 130);
    EXPECT_EQ(Cell(left, 0, 0), L"#0");
    EXPECT_EQ(Cell(left, 999, 0), L"#999");
    EXPECT_EQ(Cell(right, 0, 0), L"#4001");
    EXPECT_EQ(Cell(right, 129, 0), L"#4130");
    EXPECT_EQ(right.model()->headerData(1, Qt::Horizontal).toString(), "Value");
    EXPECT_EQ(dialog.windowTitle(), "Variables");
}

// No copy is kept: a variable changed while the dialog is open reads new.
TEST_F(VariableWatchTest, CellsReadTheInterpretersVariableWhenAsked)
{
    LoadVariables();
    CDlgCodeVariables dialog;
    const QTableView& left = *dialog.LeftList();
    const QTableView& right = *dialog.RightList();

    SetVariable(4001, 7.5);
    SetVariable(100, 42.0);
    // Without this check the comparisons below could pass with both texts empty.
    ASSERT_FALSE(InterpreterValue(4001).empty());
    EXPECT_EQ(Cell(right, 0, 1), InterpreterValue(4001));
    EXPECT_EQ(Cell(right, 0, 2), InterpreterType(4001));
    EXPECT_EQ(Cell(left, 100, 1), InterpreterValue(100));

    // The dialog is not told of the change; the same cell has to show the new value by asking
    // again.
    SetVariable(4001, -3.25);
    EXPECT_EQ(Cell(right, 0, 1), InterpreterValue(4001));
    EXPECT_NE(Cell(right, 0, 1).find(L"-3.25"), std::wstring::npos);
}

TEST_F(VariableWatchTest, TheExportShowsTheWatchModallyUntilClosed)
{
    QString shown;
    // Has to be set up before the call below, which does not return until the dialog is closed.
    // The reject at the end closes it.
    testing_support::whenModalShown([&shown](QWidget* modal) {
        shown = modal->windowTitle();
        if (auto* list = modal->findChild<QTableView*>(QStringLiteral("list1005")))
            shown += QStringLiteral(" ") + list->model()->index(0, 0).data().toString();
        qobject_cast<QDialog*>(modal)->reject();
    });
    conWatchVariables();
    EXPECT_EQ(shown, "Variables #4001");
}

TEST_F(VariableWatchTest, WithoutTheSystemControllerTheExportShowsNothing)
{
    // With the controller gone no handler is set up here, so a dialog that opened anyway would
    // hang the test.
    conSysUninitializeSysController();
    conWatchVariables();  // returns at once: no modal loop waits for a close
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
