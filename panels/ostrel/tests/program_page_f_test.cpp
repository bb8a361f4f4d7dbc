// The PROGRAM page of the F variants over the fake controller, on a
// temporary program root: the folder list, entering and leaving folders,
// making, renaming and deleting, opening programs, folder.ini, and the
// refusal of key-in names that would leave the root.
#include "system_window_fixture.h"

#include "painted_grid.h"

#include "pages/program_page_f.h"
#include "pages/program_soft_keys.h"

#include <platform/notifier.h>
#include <testing/temp_dir.h>

#include <chrono>
#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;
using namespace ostrel::program;

class ProgramPageFTest : public SystemWindowTest {
protected:
    void SetUp() override
    {
        testing_support::ensureWidgetApplication();
        previous = platform::installNotifier(boxes);
        fs::create_directories(Root());
        tree.write("outside.txt", "keep");
        tree.write("sibling/O0001.cnc", "O1\n");
        fs::create_directory_symlink(tree.path() / "sibling", Root() / "away");
        window.reset();
        fakeconReset();
        fakeconSetSystemPath(Root().wstring().c_str());
        window = MakeWindow(3);
    }
    void TearDown() override
    {
        SystemWindowTest::TearDown();
        platform::installNotifier(previous);
    }

    fs::path Root() const { return tree.path() / "root"; }
    CPagePrgF& Page() { return dynamic_cast<CPagePrgF&>(*window->ProgramPage()); }

    // Files and folders made one second apart, in the order given, so that
    // the listing finds them in that order. A name without a "." is a folder.
    void Make(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            if (name.find('.') == std::string::npos)
                fs::create_directories(Root() / name);
            else
                tree.write(fs::path("root") / name, name.substr(0, name.find('.')) + "\nG0X1\n");
        }
        // Dated once all are made: making an entry dates its folder anew.
        auto time = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (const std::string& name : names) {
            fs::last_write_time(Root() / name, time);
            time += std::chrono::seconds(1);
        }
    }
    // Powered, EDIT mode, the folder screen.
    void ShowFolders()
    {
        PowerOn();
        // Power-on makes the MDI program's file here; the listings below
        // are of the test's own entries.
        fs::remove(Root() / "O0000.cnc");
        Page().FillFolderList();
        int mode = kEdit;
        fakeconSetMode(mode);
        window->OnModeChanged(&mode);
        Click(OstrelSystem::kProgKey);
        SoftKey(2);
        ASSERT_EQ(Page().State().screen, kDirectoryScreen);
        ASSERT_TRUE(Page().FolderList().isVisible());
    }
    // The folder screen's operation menu: P MAKE, F MAKE, DELETE, RENAME.
    void OpenFolderMenu()
    {
        if (!Page().State().oprt)
            SoftKey(5);
        ASSERT_TRUE(Page().State().oprt);
        ASSERT_EQ(SoftKeyLabel(2), "F MAKE");
    }
    void SetKeyIn(const QString& text) { window->GetKeyInLine()->SetText(QStringLiteral("A>") + text + "_"); }
    void Input(const QString& text)
    {
        SetKeyIn(text);
        Page().OnInputKey();
    }
    // Cursor down moves the selection only with an empty key-in line.
    void SelectRow(int row)
    {
        SetKeyIn("");
        for (int step = 0; step < 20 && Page().SelectedRow() < row; ++step) Page().OnCursorDown();
        ASSERT_EQ(Page().SelectedRow(), row);
    }
    QStringList Rows()
    {
        QStringList rows;
        for (int row = 0; row < Page().FolderList().GetItemCount(); ++row)
            rows << Page().FolderList().GetItemText(row, 0) + "|" + Page().FolderList().GetItemText(row, 1);
        return rows;
    }
    std::vector<std::wstring> Boxes() const
    {
        std::vector<std::wstring> texts;
        for (const auto& request : boxes->requests()) texts.push_back(request.text);
        return texts;
    }
    // What find(1) would list of the whole temporary tree: every path (links
    // not followed) with its kind and size.
    std::set<std::string> Listing() const
    {
        std::set<std::string> lines;
        for (auto it = fs::recursive_directory_iterator(tree.path()); it != fs::recursive_directory_iterator(); ++it) {
            const fs::path relative = fs::relative(it->path(), tree.path());
            std::string line = relative.string();
            if (it->is_symlink())
                line.append(" -> ").append(fs::read_symlink(it->path()).string());
            else if (it->is_regular_file())
                line.append(" ").append(std::to_string(it->file_size()));
            else
                line += "/";
            lines.insert(line);
        }
        return lines;
    }
    QString FolderInfo(const wchar_t* key)
    {
        wchar_t text[256] = {};
        conSysReadFolderInfo(L"CURRENT", key, text, 256);
        return QString::fromWCharArray(text);
    }

    testing_support::TempDir tree{"program-page-f"};
    std::shared_ptr<platform::RecordingNotifier> boxes = std::make_shared<platform::RecordingNotifier>();
    std::shared_ptr<platform::Notifier> previous;
};

TEST_F(ProgramPageFTest, ListsTheReturnRowFoldersThenPrograms)
{
    Make({"O0010.cnc", "O0002.CNC", "o0003.cnc", "NOTES.txt", "A", "B"});
    ShowFolders();
    // The link to the folder outside is listed (it is a folder); acting on
    // it is refused below.
    const QStringList rows = Rows();
    ASSERT_EQ(rows.size(), 6) << rows.join(", ").toStdString();
    EXPECT_EQ(rows[0], "RETURN TO UPPER FOL (FOLDER)|");
    // The link was made first but dates from its target, made last.
    EXPECT_EQ(rows.mid(1, 3), (QStringList{"away|(FOLDER)", "B|(FOLDER)", "A|(FOLDER)"}));
    EXPECT_EQ(rows[4], "O0010|11[KBYTE]");
    EXPECT_EQ(rows[5], "O0002|11[KBYTE]");
    EXPECT_EQ(Page().FolderCount(), 3u);
    EXPECT_EQ(Page().SelectedRow(), 0);
    EXPECT_EQ(Title(), "PROGRAM FOLDER");
    EXPECT_EQ(SoftKeyLabel(2), "FOLDER");
    EXPECT_TRUE(SoftKeyHighlighted(2));
}

TEST_F(ProgramPageFTest, TheMdiValueBoxesArePainted)
{
    PowerOn();
    int mode = kMdi;
    fakeconSetMode(mode);
    window->OnModeChanged(&mode);
    Click(OstrelSystem::kProgKey);
    ASSERT_TRUE(Page().ModalBox().isVisible());
    ASSERT_TRUE(Page().FeedBox().isVisible());
    ExpectGridPainted(Page().ModalBox(), "modal box");
    ExpectGridPainted(Page().FeedBox(), "feed box");
}

TEST_F(ProgramPageFTest, TheMdiScratchProgramIsNeitherListedNorOpened)
{
    Make({"O0005.cnc"});
    ShowFolders();
    // Power-on made it again in the current folder, as the controller keeps it.
    tree.write(fs::path("root") / "O0000.cnc", "O0000\nG0X1\n");
    Page().FillFolderList();
    const QStringList rows = Rows();
    EXPECT_TRUE(rows.contains("O0005|11[KBYTE]")) << rows.join(", ").toStdString();
    EXPECT_TRUE(rows.filter("O0000").isEmpty()) << rows.join(", ").toStdString();
    for (const FolderEntry& entry : Page().Entries()) EXPECT_NE(entry.name, L"O0000");

    Input("O0");
    EXPECT_FALSE(Page().IsProgramOpen());
    EXPECT_EQ(Page().State().screen, kDirectoryScreen);
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"APP_WARNING_NOEXIST"});
    // The user's program still opens.
    Input("O5");
    EXPECT_EQ(Page().CurrentProgram(), "O0005");
}

TEST_F(ProgramPageFTest, EnteringAndLeavingFoldersKeepsTheUpperFolder)
{
    Make({"A", "A/B", "A/B/O0005.cnc"});
    ShowFolders();
    // The return row in the program folder itself leaves both empty.
    Input("");
    EXPECT_EQ(Page().CurrentFolder(), "");
    EXPECT_EQ(Page().UpperFolder(), "");

    Input("A");
    Input("B");
    EXPECT_EQ(Page().CurrentFolder(), "\\A\\B");
    EXPECT_EQ(Page().UpperFolder(), "\\A");
    EXPECT_TRUE(Logged("conSysSetCurFolder(\"\\A\\B\")"));
    EXPECT_EQ(Rows(), (QStringList{"RETURN TO UPPER FOL (FOLDER)|", "O0005|15[KBYTE]"}));
    EXPECT_EQ(KeyInText(), "A>_");

    Input("");
    EXPECT_EQ(Page().CurrentFolder(), "\\A");
    EXPECT_EQ(Page().UpperFolder(), "");
    Input("");
    EXPECT_EQ(Page().CurrentFolder(), "");

    // A folder entered from its row.
    SelectRow(2);
    EXPECT_EQ(Page().SelectedEntryName(), "A");
    Input("");
    EXPECT_EQ(Page().CurrentFolder(), "\\A");

    // A name that is neither a program nor a folder here keeps the folder.
    Input("NOPE");
    EXPECT_EQ(Page().CurrentFolder(), "\\A");
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"APP_WARNING_NOEXIST"});
}

TEST_F(ProgramPageFTest, FMakeCreatesTheTypedFolderAndNothingWithoutAName)
{
    ShowFolders();
    OpenFolderMenu();
    const auto before = Listing();
    SetKeyIn("");
    SoftKey(2);
    EXPECT_EQ(Listing(), before);

    SetKeyIn("NEW");
    SoftKey(2);
    EXPECT_TRUE(fs::is_directory(Root() / "NEW"));
    EXPECT_TRUE(Rows().contains("NEW|(FOLDER)"));
    EXPECT_EQ(KeyInText(), "A>_");
}

TEST_F(ProgramPageFTest, PMakeCreatesTheProgramInTheCurrentFolderUnlessItsFileExists)
{
    Make({"A", "A/O0002.cnc"});
    ShowFolders();
    Input("A");
    OpenFolderMenu();
    SetKeyIn("O2");
    SoftKey(1);
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"APP_WARNING_EXIST"});
    EXPECT_EQ(testing_support::TempDir::read(Root() / "A" / "O0002.cnc"), "A/O0002\nG0X1\n");

    SetKeyIn("O33");
    SoftKey(1);
    EXPECT_TRUE(fs::exists(Root() / "A" / "O0033.cnc"));
    EXPECT_FALSE(fs::exists(Root() / "O0033.cnc"));
    EXPECT_EQ(Page().CurrentProgram(), "O0033");
    EXPECT_EQ(Page().State().screen, kProgramScreen);
    EXPECT_TRUE(Page().ProgramView()->isVisible());
    EXPECT_FALSE(Page().FolderList().isVisible());
    EXPECT_EQ(window->TitleStrip().GetCellText(0, 1), "O0033");
    EXPECT_EQ(Rows().filter(QStringLiteral("O0033|")).size(), 1);
}

TEST_F(ProgramPageFTest, RenameNeedsAProgramRowAndNeverReplacesAFile)
{
    Make({"O0010.cnc", "O0002.cnc"});
    ShowFolders();
    OpenFolderMenu();
    const auto before = Listing();
    // The return row is selected: nothing is renamed.
    SetKeyIn("O7");
    SoftKey(4);
    EXPECT_EQ(Listing(), before);

    SelectRow(2);  // away, O0010
    ASSERT_EQ(Page().SelectedEntryName(), "O0010");
    SetKeyIn("O0002");
    SoftKey(4);
    EXPECT_EQ(testing_support::TempDir::read(Root() / "O0010.cnc"), "O0010\nG0X1\n");
    EXPECT_EQ(testing_support::TempDir::read(Root() / "O0002.cnc"), "O0002\nG0X1\n");

    SetKeyIn("O11");
    SoftKey(4);
    EXPECT_FALSE(fs::exists(Root() / "O0010.cnc"));
    EXPECT_EQ(testing_support::TempDir::read(Root() / "O0011.cnc"), "O0010\nG0X1\n");
    EXPECT_TRUE(Rows().contains("O0011|11[KBYTE]"));
    EXPECT_EQ(KeyInText(), "A>O11_");
}

TEST_F(ProgramPageFTest, OpeningAProgramRemembersFolderAndName)
{
    Make({"A", "A/O0005.cnc"});
    ShowFolders();
    Input("A");
    Input("O5");
    EXPECT_EQ(Page().CurrentProgram(), "O0005");
    EXPECT_TRUE(Page().IsProgramOpen());
    EXPECT_EQ(Page().State().screen, kProgramScreen);
    EXPECT_TRUE(Page().ProgramView()->isVisible());
    EXPECT_EQ(window->TitleStrip().GetCellText(0, 1), "O0005");
    QString label;
    Page().ProgramLabel().GetText(label);
    EXPECT_EQ(label, "O0005");
    EXPECT_EQ(FolderInfo(L"Folder"), "\\A");
    EXPECT_EQ(FolderInfo(L"NC"), "O0005");
    EXPECT_EQ(FolderInfo(L"UpperFolder"), "");
}

TEST_F(ProgramPageFTest, PowerOnReopensTheRememberedProgramButNoFolderOutsideTheRoot)
{
    Make({"A", "A/O0005.cnc"});
    conSysWriteFolderInfo(L"CURRENT", L"Folder", L"\\A");
    conSysWriteFolderInfo(L"CURRENT", L"NC", L"O0005");
    PowerOn();
    EXPECT_EQ(Page().CurrentFolder(), "\\A");
    EXPECT_EQ(Page().CurrentProgram(), "O0005");
    EXPECT_TRUE(Page().IsProgramOpen());

    window->OnPowerOff();
    conSysWriteFolderInfo(L"CURRENT", L"Folder", L"\\..\\..");
    conSysWriteFolderInfo(L"CURRENT", L"UpperFolder", L"\\..");
    PowerOn();
    EXPECT_EQ(Page().CurrentFolder(), "");
    EXPECT_EQ(Page().UpperFolder(), "");
}

TEST_F(ProgramPageFTest, DeletingTheShownProgramReturnsToTheFolderScreen)
{
    Make({"O0010.cnc", "O0002.cnc", "A"});
    ShowFolders();
    Input("O10");
    ASSERT_EQ(Page().CurrentProgram(), "O0010");
    SoftKey(0);  // closes the menu the opening left open
    SoftKey(2);
    OpenFolderMenu();
    SetKeyIn("O10");
    SoftKey(3);
    EXPECT_FALSE(fs::exists(Root() / "O0010.cnc"));
    EXPECT_TRUE(fs::exists(Root() / "O0002.cnc"));
    EXPECT_EQ(Page().CurrentProgram(), "O0000");
    EXPECT_EQ(window->TitleStrip().GetCellText(0, 1), "O0000");
    EXPECT_FALSE(Page().IsProgramOpen());
    EXPECT_EQ(Page().State().screen, kDirectoryScreen);
    EXPECT_FALSE(Page().State().oprt);
    EXPECT_TRUE(Page().FolderList().isVisible());
    EXPECT_FALSE(Rows().contains("O0010|11[KBYTE]"));

    // A folder by its row, with its content.
    tree.write("root/A/O0001.cnc", "O1\n");
    OpenFolderMenu();
    SelectRow(2);  // away, A
    ASSERT_EQ(Page().SelectedEntryName(), "A");
    SetKeyIn("");
    SoftKey(3);
    EXPECT_FALSE(fs::exists(Root() / "A"));
    // A name not listed.
    SetKeyIn("O77");
    SoftKey(3);
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"APP_WARNING_NOEXIST"});
}

TEST_F(ProgramPageFTest, OAloneAndCursorDownOnTheLastProgramOpensTheFirst)
{
    Make({"O0010.cnc", "A", "O0002.cnc"});
    ShowFolders();
    Input("O2");
    ASSERT_EQ(Page().CurrentProgram(), "O0002");
    ASSERT_EQ(Page().NextProgramEntry(), Page().FolderCount());
    SetKeyIn("O");
    Page().OnCursorDown();
    EXPECT_EQ(Page().CurrentProgram(), "O0010");
    EXPECT_TRUE(Logged("conSysOpenFile(null, \"O0010\", \"O0010\", 0, 1)"));
}

TEST_F(ProgramPageFTest, KeyInNamesThatLeaveTheRootAreRefusedEverywhere)
{
    Make({"A", "O0002.cnc"});
    ShowFolders();
    const auto before = Listing();
    const char* const refused[] = {"..", "../x", "a/b", "A\\..\\..", "C:x"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        OpenFolderMenu();
        SetKeyIn(name);
        SoftKey(2);  // F MAKE
        SetKeyIn(name);
        SoftKey(3);  // DELETE
        SelectRow(3);  // away, A, O0002
        SetKeyIn(name);
        SoftKey(4);  // RENAME
        Input(name);
        EXPECT_EQ(Page().CurrentFolder(), "");
        EXPECT_EQ(Listing(), before);
    }
    // F MAKE, DELETE and INPUT each said so; RENAME takes program names only.
    EXPECT_EQ(Boxes().size(), 3 * std::size(refused));
    for (const std::wstring& box : Boxes()) EXPECT_EQ(box, L"APP_WARNING_NOEXIST");

    // The link that leads outside can be neither entered nor deleted.
    Input("away");
    EXPECT_EQ(Page().CurrentFolder(), "");
    OpenFolderMenu();
    SetKeyIn("away");
    SoftKey(3);
    SelectRow(1);
    ASSERT_EQ(Page().SelectedEntryName(), "away");
    SetKeyIn("");
    SoftKey(3);
    EXPECT_EQ(Listing(), before);
}

}  // namespace
