// The tool magazine dialog against fakecon's scripted library and magazine:
// what it shows, what it asks of the controller, and what it leaves alone
// when the controller refuses.
#include "shell_fixtures.h"

#include "magazine/dlg_tool_magazine.h"

#include <fakecon/fakecon.h>

#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using shell_test::FakeconMagazineServices;

// The fixed values point into the lists of ToolList.ini: material 1 is IM1, "Steel", and 80 is the
// insert angle "80 deg", which is not among the drill tip angles.
TOOL_INFO Tool(int number, int type, double length, double diameter) {
    TOOL_INFO t;
    t.T_TN = number;
    t.T_TYPE = static_cast<unsigned char>(type);
    t.T_L = length;
    t.T_D = diameter;
    t.T_INSERT_R = 80;
    t.T_Material = 1;
    return t;
}

std::vector<std::string> Calls(const char* name) {
    std::vector<std::string> found;
    // The bracket is part of the prefix, so a function whose name merely begins with the one asked
    // for is not counted.
    for (const std::string& line : fakecon::Lines())
        if (line.rfind(std::string(name) + "(", 0) == 0) found.push_back(line);
    return found;
}

// Each test scripts fakecon's magazine, drives the dialog through its widgets or handlers, and
// checks the rows shown and the calls logged. The magazine is global to the process and is
// exchanged by copy: take CurrentMagazine, change it, hand it back with SetMagazine. A copy taken
// before the dialog changed something would undo that change when handed back.
class magazine_dialog : public ::testing::Test {
protected:
    void SetUp() override {
        shell_test::ensureWidgetsApplication();
        // The process id keeps test programs running side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("magazine_dialog_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "icon");
        WriteToolList(11);
        fakecon::ClearLog();
        fakecon::Magazine m;
        // The index in this list is the tool's T_TYPE. Only the four types the tests use have a
        // name.
        m.typeNames.assign(19, L"");
        m.typeNames[0] = L"Turning";
        m.typeNames[4] = L"Drill";
        m.typeNames[14] = L"End mill";
        m.typeNames[18] = L"Edge finder";
        m.tools = {Tool(3, 14, 90, 10), Tool(5, 4, 120, 8.5), Tool(9, 0, 70, 0)};
        // Holders count from 0 here and 0 in a holder means no tool. Holder 1 starts with tool 5
        // and is the current one; the dialog labels it 2.
        m.holderTools.assign(25, 0);
        m.holderTools[1] = 5;
        m.currentHolder = 1;
        fakecon::SetMagazine(m);
    }
    void TearDown() override {
        dialog.reset();
        std::filesystem::remove_all(folder);
    }

    void WriteToolList(int columns) {
        // Opening the file anew replaces what was there, so a test can call this again with
        // another column count, as long as it does so before Open.
        std::ofstream out(folder / "ToolList.ini");
        out << "[TOOLLIST1]\nCount=" << columns << "\n";
        for (int i = 1; i <= columns; ++i) out << "Field" << i << "=C" << i << "\n";
        out << "[INSERTMATERIAL1]\nCount=2\nIM0=Carbide\nIM1=Steel\n"
               "[INSERTANGLE]\nCount=3\nA0=35 deg\nA1=55 deg\nA2=80 deg\n"
               "[DRILLTIPANGLE]\nCount=2\nA0=118 deg\nA1=135 deg\n";
    }

    void Open() {
        dialog = std::make_unique<CDlgToolMagazine>(std::make_unique<FakeconMagazineServices>(folder), nullptr);
        // Both hooks stand in for modal windows, which would block the test. Messages are
        // collected, and the menu answers with the action at index pick.
        dialog->showMessage = [this](const QString& text) { messages.push_back(text.toStdWString()); };
        dialog->runMenu = [this](QMenu& menu, QPoint) -> QAction* {
            menuTexts.clear();
            for (QAction* a : menu.actions()) menuTexts.push_back(a->text().toStdWString());
            // With pick at -1, or beyond the menu's end, the answer is null, as when a user closes
            // the menu without choosing.
            return pick >= 0 && pick < menu.actions().size() ? menu.actions()[pick] : nullptr;
        };
    }
    QTreeWidget* Tools() const { return dialog->findChild<QTreeWidget*>("tool_list"); }
    magazine::ReportList* Holders() const { return dialog->findChild<magazine::ReportList*>("holder_list"); }
    QString Field(const char* name) const { return dialog->findChild<QLineEdit*>(name)->text(); }
    bool Enabled(const char* name) const { return dialog->findChild<QWidget*>(name)->isEnabled(); }
    QString HolderText(int row, int column) const { return Holders()->topLevelItem(row)->text(column); }
    // The number stored on the row selects its picture: 0 for the ready holder once it is current,
    // 1 for the others.
    int Picture(int row) const { return Holders()->topLevelItem(row)->data(0, Qt::UserRole).toInt(); }
    static void Press(QTreeWidget* list, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), button, button,
                          Qt::NoModifier);
        // Item views take mouse input through their viewport, so the events go there and the
        // position is in viewport coordinates.
        QApplication::sendEvent(list->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at), button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &release);
    }
    void ChooseType(int type) {
        auto* combo = dialog->findChild<QComboBox*>("type");
        // Looked up by type number, because the position in the box need not equal it.
        const int entry = combo->findData(type);
        ASSERT_GE(entry, 0);
        combo->setCurrentIndex(entry);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it
        // is emitted by hand.
        emit combo->activated(entry);
    }

    std::filesystem::path folder;
    std::unique_ptr<CDlgToolMagazine> dialog;
    std::vector<std::wstring> messages;
    std::vector<std::wstring> menuTexts;
    int pick = -1;
};

TEST_F(magazine_dialog, opens_with_the_library_the_holders_and_the_first_tool_shown) {
    Open();
    ASSERT_EQ(Tools()->topLevelItemCount(), 3);
    EXPECT_EQ(Tools()->topLevelItem(1)->text(0), "5");
    EXPECT_EQ(Tools()->topLevelItem(1)->text(1), "Drill");
    EXPECT_EQ(Tools()->topLevelItem(0)->text(10), "Steel");
    ASSERT_EQ(Holders()->topLevelItemCount(), 25);
    // Holder labels start at 1 while rows start at 0.
    EXPECT_EQ(HolderText(0, 1), "1");
    EXPECT_EQ(HolderText(1, 2), "5");
    EXPECT_EQ(HolderText(2, 2), "");
    EXPECT_EQ(dialog->ReadyHolder(), 1);
    EXPECT_EQ(Picture(1), 0);
    EXPECT_EQ(Picture(0), 1);
    // Row 0 is clicked at the start: the end mill's record is in the fields.
    EXPECT_EQ(dialog->SelectedTool(), 0);
    EXPECT_EQ(Field("tool_number"), "3");
    EXPECT_EQ(Field("length"), "90.000");
    EXPECT_EQ(dialog->findChild<QComboBox*>("type")->currentText(), "End mill");
    EXPECT_FALSE(Enabled("width"));
    EXPECT_TRUE(Enabled("diameter"));
    // The fake services supply no translated text, so the key itself appears.
    EXPECT_EQ(dialog->windowTitle(), "TOOLDLG_TITLE");
}

// The grid's item style must not hide the selection: its text is drawn in
// the highlighted-text colour, white on white without the highlight.
TEST_F(magazine_dialog, the_selected_row_is_painted_in_the_highlight_colour) {
    Open();
    dialog->show();
    QTreeWidget* tools = Tools();
    ASSERT_TRUE(tools->topLevelItem(0)->isSelected());
    ASSERT_FALSE(tools->topLevelItem(1)->isSelected());
    const QImage picture = tools->viewport()->grab().toImage();
    auto background = [&](int row) {
        const QRect cell = tools->visualItemRect(tools->topLevelItem(row));
        // Right of the first cell's short text, clear of the grid line.
        const int x = tools->header()->sectionViewportPosition(0) + tools->columnWidth(0) - 6;
        return picture.pixelColor(x, cell.center().y());
    };
    const QColor highlight = tools->palette().color(QPalette::Inactive, QPalette::Highlight);
    const QColor active = tools->palette().color(QPalette::Active, QPalette::Highlight);
    // Whether the test window counts as active depends on the platform, so the highlight colour of
    // either state is accepted.
    EXPECT_TRUE(background(0) == highlight || background(0) == active) << background(0).name().toStdString();
    // Without this, a list painted in the highlight colour throughout would pass.
    EXPECT_NE(background(1), background(0));
}

TEST_F(magazine_dialog, a_shown_drill_takes_the_drill_tip_angles_and_keeps_its_angle) {
    Open();
    TOOL_INFO drill = Tool(5, 4, 120, 8.5);
    drill.T_INSERT_R = 135;
    auto m = fakecon::CurrentMagazine();
    m.tools[1] = drill;
    // The angle changes after the dialog has opened. Showing 135 therefore proves that the click
    // fetches the record from the controller and does not reuse what was read at the start.
    fakecon::SetMagazine(m);
    Press(Tools(), Tools()->visualItemRect(Tools()->topLevelItem(1)).center());
    auto* angle = dialog->findChild<QComboBox*>("angle");
    // Two entries are the drill tip angles; the insert angles would be three.
    ASSERT_EQ(angle->count(), 2);
    EXPECT_EQ(angle->currentText(), "135 deg");
}

TEST_F(magazine_dialog, the_edge_finder_type_fills_its_sizes_and_disables_every_field) {
    Open();
    ChooseType(18);
    EXPECT_EQ(Field("length"), "100.000");
    EXPECT_EQ(Field("diameter"), "8.000");
    for (const char* name : {"length", "width", "diameter", "insert_length", "insert_width", "thickness", "angle",
                             "nose_radius"})
        EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_EQ(dialog->findChild<QComboBox*>("type")->currentText(), "Edge finder");
}

TEST_F(magazine_dialog, five_columns_write_only_the_first_five) {
    WriteToolList(5);
    Open();
    ASSERT_EQ(Tools()->columnCount(), 5);
    // The fifth column is the diameter, the last one this list has room for.
    EXPECT_EQ(Tools()->topLevelItem(0)->text(4), "10.000");
}

TEST_F(magazine_dialog, a_click_on_the_empty_area_leaves_mount_without_a_tool) {
    Open();
    // Three pixels above the viewport's bottom edge lies below the three rows, so no item is hit.
    Press(Tools(), QPoint(5, Tools()->viewport()->height() - 3));
    EXPECT_EQ(dialog->SelectedTool(), -1);
    EXPECT_TRUE(Tools()->selectedItems().isEmpty());
    fakecon::ClearLog();
    dialog->OnHolderCommand(6003);
    EXPECT_EQ(messages, std::vector<std::wstring>{L"TOOLDLG_SELTOOL"});
    EXPECT_TRUE(Calls("conPutToolNoMesh").empty());
}

TEST_F(magazine_dialog, mount_from_the_menu_puts_the_tool_and_shows_it_only_when_accepted) {
    Open();
    Press(Tools(), Tools()->visualItemRect(Tools()->topLevelItem(2)).center());
    ASSERT_EQ(dialog->SelectedTool(), 2);
    pick = 3;
    fakecon::ClearLog();
    dialog->OnMount();
    ASSERT_EQ(menuTexts.size(), 25u);
    EXPECT_EQ(menuTexts[1], L"TOOLDLG_TOOLSN:2<-TOOLDLG_TOOLNO:5");
    EXPECT_EQ(menuTexts[3], L"TOOLDLG_TOOLSN:4");
    // The tool is named by its library row, 2, and not by its number, 9. The holder is counted
    // from 1 in this call, so menu entry 3 goes out as 4, whereas removing and readying pass the
    // holder's row as it is.
    EXPECT_EQ(Calls("conPutToolNoMesh"), std::vector<std::string>{"conPutToolNoMesh(2, 4, 1)"});
    EXPECT_EQ(HolderText(3, 2), "9");

    auto m = fakecon::CurrentMagazine();
    // With the put refused, the target cell must stay empty and the tool mounted before must stay
    // shown.
    m.acceptPut = false;
    fakecon::SetMagazine(m);
    dialog->OnHolderCommand(6005);
    EXPECT_EQ(HolderText(5, 2), "");
    EXPECT_EQ(HolderText(3, 2), "9");
}

TEST_F(magazine_dialog, remove_all_asks_once_and_refreshes_every_row_when_allowed) {
    Open();
    auto m = fakecon::CurrentMagazine();
    m.readyForRemoveAll = false;
    fakecon::SetMagazine(m);
    fakecon::ClearLog();
    dialog->OnRemoveAll();
    EXPECT_EQ(Calls("conTurretIfReadyForRemoveAllTools").size(), 1u);
    EXPECT_TRUE(Calls("conRemoveTool").empty());
    EXPECT_EQ(HolderText(1, 2), "5");

    m.readyForRemoveAll = true;
    fakecon::SetMagazine(m);
    fakecon::ClearLog();
    dialog->OnRemoveAll();
    const auto removes = Calls("conRemoveTool");
    // Every holder gets a call although only one has a tool, and afterwards each is read back
    // once, so the rows show the controller's state.
    ASSERT_EQ(removes.size(), 25u);
    EXPECT_EQ(removes[0], "conRemoveTool(0, 0)");
    EXPECT_EQ(removes[24], "conRemoveTool(24, 0)");
    EXPECT_EQ(Calls("conTurretGetToolInfo2").size(), 25u);
    EXPECT_EQ(HolderText(1, 2), "");
}

TEST_F(magazine_dialog, the_ready_mark_moves_and_is_green_only_when_current) {
    Open();
    auto m = fakecon::CurrentMagazine();
    m.readyMakesCurrent = false;  // the holder is on its way
    fakecon::SetMagazine(m);
    Press(Holders(), Holders()->visualItemRect(Holders()->topLevelItem(4)).center());
    ASSERT_EQ(dialog->SelectedHolder(), 4);
    dialog->OnReady();
    EXPECT_EQ(dialog->ReadyHolder(), 4);
    // The request was accepted, so the ready holder moves to 4 at once. The fake has not made it
    // current, so neither the old nor the new row has the green picture.
    EXPECT_EQ(Picture(1), 1);
    EXPECT_EQ(Picture(4), 1);

    m.readyMakesCurrent = true;
    fakecon::SetMagazine(m);
    // A click on a row's picture readies that holder.
    fakecon::ClearLog();
    // A click on the picture readies the holder by itself; the click in the middle of row 4 above
    // only selected it.
    Press(Holders(), Holders()->PictureRect(6).center());
    EXPECT_EQ(Calls("conTurretToolReady"), std::vector<std::string>{"conTurretToolReady(6)"});
    EXPECT_EQ(dialog->ReadyHolder(), 6);
    EXPECT_EQ(Picture(4), 1);
    EXPECT_EQ(Picture(6), 0);

    // Copied afresh because readying holder 6 changed the current holder in the fake. The older
    // copy would put it back.
    m = fakecon::CurrentMagazine();
    m.acceptReady = false;
    fakecon::SetMagazine(m);
    Press(Holders(), Holders()->visualItemRect(Holders()->topLevelItem(2)).center());
    dialog->OnReady();
    EXPECT_EQ(dialog->ReadyHolder(), 6);
}

TEST_F(magazine_dialog, reload_rewrites_the_rows_from_the_controller) {
    Open();
    auto m = fakecon::CurrentMagazine();
    // Number, list length, a holder's tool and the current holder all change at once, so a row
    // left from before would show. Two rows, and not five, prove that the old ones were cleared.
    m.tools[0].T_TN = 44;
    m.tools.pop_back();
    m.holderTools[7] = 44;
    m.currentHolder = 7;
    fakecon::SetMagazine(m);
    dialog->ReloadLists(false);
    ASSERT_EQ(Tools()->topLevelItemCount(), 2);
    EXPECT_EQ(Tools()->topLevelItem(0)->text(0), "44");
    EXPECT_EQ(Holders()->topLevelItemCount(), 25);
    EXPECT_EQ(HolderText(7, 2), "44");
    EXPECT_EQ(dialog->ReadyHolder(), 7);
    EXPECT_EQ(Picture(7), 0);
    EXPECT_EQ(Picture(1), 1);
}

TEST_F(magazine_dialog, add_modify_and_delete_change_rows_only_when_accepted) {
    Open();
    auto* number = dialog->findChild<QLineEdit*>("tool_number");
    // Only the number is typed. The other fields still hold the end mill shown at the start, so
    // the new tool takes its type from there.
    number->setText("12");
    dialog->OnAdd();
    ASSERT_EQ(Tools()->topLevelItemCount(), 4);
    EXPECT_EQ(Tools()->topLevelItem(3)->text(0), "12");
    EXPECT_TRUE(Tools()->topLevelItem(3)->isSelected());
    // The end mill shown: its insert length follows the insert width.
    const TOOL_INFO added = fakecon::CurrentMagazine().tools.back();
    EXPECT_EQ(added.T_TYPE, 14);
    // The tool shown had an angle of 80, yet an end mill is stored with 0.
    EXPECT_EQ(added.T_INSERT_R, 0.0);
    EXPECT_EQ(added.T_Horizontal, 1);

    // Taken again so that the copy contains tool 12; handing back an earlier one would lose it.
    auto m = fakecon::CurrentMagazine();
    m.acceptAppend = false;
    fakecon::SetMagazine(m);
    number->setText("13");
    dialog->OnAdd();
    EXPECT_EQ(Tools()->topLevelItemCount(), 4);

    Press(Tools(), Tools()->visualItemRect(Tools()->topLevelItem(1)).center());
    number->setText("6");
    dialog->OnModify();
    EXPECT_EQ(Tools()->topLevelItem(1)->text(0), "6");
    EXPECT_EQ(fakecon::CurrentMagazine().tools[1].T_TN, 6);

    m = fakecon::CurrentMagazine();
    // A refused delete must leave both the row and the selection, so that the same tool can be
    // deleted by the second attempt.
    m.acceptDelete = false;
    fakecon::SetMagazine(m);
    dialog->OnDelete();
    EXPECT_EQ(Tools()->topLevelItemCount(), 4);
    EXPECT_EQ(dialog->SelectedTool(), 1);
    m.acceptDelete = true;
    fakecon::SetMagazine(m);
    dialog->OnDelete();
    EXPECT_EQ(Tools()->topLevelItemCount(), 3);
    // The rows were 3, 6, 9, 12. With row 1 gone, 9 moves up into its place and nothing is
    // selected.
    EXPECT_EQ(Tools()->topLevelItem(1)->text(0), "9");
    EXPECT_EQ(dialog->SelectedTool(), -1);
}

TEST_F(magazine_dialog, the_holder_menu_removes_and_readies_the_clicked_holder) {
    Open();
    fakecon::ClearLog();
    pick = 0;  // remove
    // One right click both selects the holder and opens its menu, so the removal goes to row 1
    // without an earlier left click.
    Press(Holders(), Holders()->visualItemRect(Holders()->topLevelItem(1)).center(), Qt::RightButton);
    EXPECT_EQ(menuTexts, (std::vector<std::wstring>{L"APP_MENU_REMOVETL", L"APP_MENU_REMOVEALLTL", L"TOOLDLG_READY"}));
    EXPECT_EQ(Calls("conRemoveTool"), std::vector<std::string>{"conRemoveTool(1, 0)"});
    EXPECT_EQ(HolderText(1, 2), "");
}

TEST_F(magazine_dialog, opens_at_the_right_edge_of_the_screen_vertically_centred) {
    Open();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // QRect::right() is the last pixel inside, one less than left plus width: for a screen 800
    // wide starting at 0 it is 799, and the dialog must end at 800.
    EXPECT_EQ(dialog->x() + dialog->width(), screen.right() + 1);
    EXPECT_EQ(dialog->y(), screen.top() + (screen.height() - dialog->height()) / 2);
}

}  // namespace
