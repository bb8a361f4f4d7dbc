// The program page: its levels and views, soft keys, cursor and edit keys,
// search and registration, and the program lists.
#include "pages/page_prg.h"
#include "plugin/language.h"

#include "plugin/layout_metrics.h"
#include "screen/owner_redraw.h"
#include "system/tarvisk_sys.h"

#include <panelframe/gdi.h>
#include <panelframe/program_texts.h>

#include <controllor/con.h>

#include <QPainter>

#include <algorithm>
#include <vector>

using panelframe::ProgramName;

namespace {

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kEditorText = 0xFAFAFA;
constexpr COLORREF kCursorLine = 0x00DC00;
constexpr COLORREF kListText = 0x00E1FF;
constexpr int kListRows = 10;
constexpr int kColumns = 4;

bool English()
{
    return tarvisk::EnglishTexts();
}

QString Texts(const char* english, const char* chinese)
{
    return QString::fromUtf8(English() ? english : chinese);
}

void ColourEditor(CPrgEdit& editor)
{
    editor.background = kBlack;
    editor.textColour = kEditorText;
    editor.cursorLineBackground = kCursorLine;
    editor.cursorLineTextColour = kBlack;
}

void ColourList(CListPanel& list, int rowHeight)
{
    // Marked and plain colours are equal, so a marked row looks like the others.
    list.backColour = list.markedBackColour = kBlack;
    list.textColour = list.markedTextColour = kListText;
    list.rowHeight = rowHeight;
}

// A key-in line's share of the strip and its captions.
struct KeyInField {
    double share;
    const char* prompt;
    const char* chinesePrompt;
};

}  // namespace

// Counterpart of the read in OnInitDialog. Register adds numbers to the controller's list without
// writing this file itself, so it is written when the page goes.
CPagePrg::~CPagePrg()
{
    conSysWritePrgNameFile();
}

bool CPagePrg::Create(int templateId, QWidget* parent)
{
    system_ = dynamic_cast<CTarviskSys*>(parent);
    return CTarviskPage::Create(templateId, parent);
}

void CPagePrg::OnInitDialog()
{
    CTarviskPage::OnInitDialog();
    conSysReadPrgNameFile();
}

// Each entry starts at the MDI level, while view and largeDisplay keep their values. No list shows
// at that level, so none is refilled.
void CPagePrg::OnEnter()
{
    CTarviskPage::OnEnter();
    level = kMdiLevel;
    Refresh(false);
}

// Brings the page into line with level, view and largeDisplay, which callers set first. Panels are
// placed before lists are filled, because the two-column fill takes its page length from the lists
// as placed, and making a list drops its texts. Relayout also empties the key-in lines in the
// views that have them.
void CPagePrg::Refresh(bool refillLists)
{
    PlaceSummary();
    WriteStrips();
    // PlaceSummary and PlaceLists write labels just when they rebuild panels. This call covers a
    // refresh at an unchanged size, for instance after the language changed or on the first step
    // from MDI to EDIT.
    if (level == kEditLevel) WriteLabels();
    PlaceLists();
    PlaceEditors();
    if (system_ != nullptr) Relayout(system_->KeyInRect());
    if (refillLists && level == kEditLevel) {
        if (view == kSearchView || view == kRegistrationView)
            RefillLists(ListFill::All);
        else if (view == kFileListView)
            RefillLists(ListFill::Columns);
    }
    update();
}

void CPagePrg::WriteStrips()
{
    if (system_ == nullptr) return;
    CMainMenu& bar = system_->SoftKeyBar();
    CTitleBar& title = system_->TitleBar();
    if (level == kMdiLevel) {
        bar.SetItems({QStringLiteral("MDI"), Texts("EDIT", "编辑"), QString(), QString(), QString()});
        bar.Select(0, 1);
        title.SetCellText(3, QStringLiteral("MDI"));
    } else {
        // The label names the size the key switches to, not the one in use. At large size the file
        // list key has no label, and OnSoftKey does not open the list there.
        const QString size = largeDisplay ? Texts("SMALL", "小文字") : Texts("LARGE", "大文字");
        const QString list = largeDisplay ? QString() : Texts("FILE", "一览表");
        bar.SetItems({Texts("SEARCH", "呼叫"), Texts("PROGRAM", "程序"), size, list, QString()});
        if (view == kSearchView)
            bar.Select(0, 1);
        else if (view == kRegistrationView)
            bar.Select(1, 1);
        else if (view == kFileListView)
            bar.Select(3, 1);
        title.SetCellText(3, Texts("EDIT", "编辑"));
    }
    title.SetCellText(1, QString());
    title.SetCellText(4, QString());
    title.SetCellText(2, QStringLiteral("E68"));
    if (!programName.isEmpty()) title.SetCellText(0, programName);
}

void CPagePrg::WriteLabels()
{
    const QString headers[kColumns] = {Texts("<PROG.>", "<程序名>"), Texts("<CHAR.>", "<字符>"), QStringLiteral("<ST>"),
                                       Texts("<COMM>", "<注释>")};
    for (int column = 0; column < kColumns; ++column) {
        leftHeader.SetLabel(0, column, headers[column]);
        rightHeader.SetLabel(0, column, headers[column]);
    }
    summaryPanel.SetLabel(0, 0, Texts("[PROGRAM]", "[程序一览]"));
    summaryPanel.SetLabel(0, 1, QString());
    summaryPanel.SetLabel(1, 0, Texts("PROGRAM", "程序登录"));
    summaryPanel.SetLabel(1, 1, Texts("REMAIN", "剩余量"));
    summaryPanel.SetLabel(2, 0, Texts("CHAR.", "字节数"));
    summaryPanel.SetLabel(2, 1, Texts("REMAIN", "剩余量"));
}

void CPagePrg::resizeEvent(QResizeEvent*)
{
    PlaceSummary();
    PlaceLists();
    PlaceEditors();
}

// The summary and the headings take the four text rows above the lists. At cx = 810, b is 400 and
// c is 408, so the left list spans 8 to 408 and the right one 408 to 810.
void CPagePrg::PlaceLists()
{
    const int row = LayoutMetrics().lineHeight;
    const int cx = width();
    const int cy = height();
    const int b = (cx - 10) / 2;
    const int c = b + 8;
    const RECT left{8, 4 * row, c, cy};
    const RECT right{c, 4 * row, cx, cy};
    // Made again only for a new size: making drops the rows' texts.
    if (leftList.Rect() == left && rightList.Rect() == right && !leftList.Rows().empty()) return;
    const QFont* font = system_ != nullptr ? &system_->MenuFont() : nullptr;
    ColourList(leftList, row);
    ColourList(rightList, row);
    leftList.Create(this, font, kListRows, kColumns, left.left, left.top, left.right, left.bottom);
    rightList.Create(this, font, kListRows, kColumns, right.left, right.top, right.right, right.bottom);
    leftHeader.Create(this, font, 1, kColumns, 8, 3 * row, c, 4 * row);
    rightHeader.Create(this, font, 1, kColumns, c, 3 * row, b + c, 4 * row);
    if (level == kEditLevel) WriteLabels();
}

void CPagePrg::PlaceSummary()
{
    const int row = LayoutMetrics().lineHeight;
    const int cx = width();
    // The file list view has the summary in the left half; the other views keep that half for the
    // program text.
    const RECT place = view == kFileListView ? RECT{8, 0, cx / 2, 3 * row} : RECT{cx / 2, 0, cx, 3 * row};
    if (place == summaryPlace_ && summaryPanel.RowCount() > 0) return;
    summaryPlace_ = place;
    // The counts shown stay when the panel moves.
    QString counts[3][2];
    // Row 0 is the heading and carries no counts. The values must be read before Create, since a
    // resize rebuilds the panel without running RefillLists, which would write them again.
    for (int row = 1; row < 3; ++row)
        for (int column = 0; column < 2; ++column) counts[row][column] = summaryPanel.Value(row, column);
    const QFont* font = system_ != nullptr ? &system_->MenuFont() : nullptr;
    summaryPanel.Create(this, font, 3, 2, place.left, place.top, place.right, place.bottom);
    for (int row = 1; row < 3; ++row)
        for (int column = 0; column < 2; ++column) summaryPanel.SetValue(row, column, counts[row][column]);
    if (level == kEditLevel) WriteLabels();
}

// Places both editors whatever the level; the MDI editor covers the whole page. The program editor
// is made editable in the editing view and read-only beside the lists, and it gets an empty area
// in the file list view, where the two lists stand.
void CPagePrg::PlaceEditors()
{
    const int cx = width();
    const int cy = height();
    const QFont* font = system_ != nullptr ? &system_->LargeFont() : nullptr;
    ColourEditor(mdiEditor);
    ColourEditor(programEditor);
    mdiEditor.Place(this, 0, 0, cx, cy, font);
    mdiEditor.SetEditable(true);
    if (view == kEditingView) {
        programEditor.Place(this, 0, 0, cx, cy, font);
        programEditor.SetEditable(true);
    } else if (view == kFileListView) {
        programEditor.Place(this, 0, 0, 0, 0, font);
    } else {
        programEditor.Place(this, 0, 0, largeDisplay ? cx : cx / 2, cy, font);
        programEditor.SetEditable(false);
    }
}

void CPagePrg::Relayout(const RECT& keyInRect)
{
    CTarviskPage::Relayout(keyInRect);
    if (system_ == nullptr) return;
    const bool lined = level == kEditLevel &&
                       (view == kSearchView || view == kRegistrationView || view == kFileListView);
    if (lined) {
        static const KeyInField kSearch[] = {{0.35, "O(", "O("}, {0.35, "N(", "N("}, {0.3, "-(", "-("}};
        static const KeyInField kRegistration[] = {{0.35, "O(", "O("}, {0.45, "COMM(", "注释("}, {0.2, "ST(", "ST("}};
        static const KeyInField kFileList[] = {{0.44, "O(", "O("}, {0.56, "COMM(", "注释("}};
        const KeyInField* fields = view == kSearchView ? kSearch : view == kRegistrationView ? kRegistration : kFileList;
        const int fieldCount = view == kFileListView ? 2 : 3;
        // At small size the lines start at the middle, below the right half of the page. With a
        // strip from 0 to 800, left is 400 and the search lines are 140, 140 and 120 wide.
        const int left = largeDisplay ? keyInRect.left : keyInRect.right / 2;
        const int top = keyInRect.top;
        const int bottom = keyInRect.bottom - LayoutMetrics().lineHeight;
        const int stripWidth = keyInRect.right - left;
        int x = left;
        for (int n = 0; n < CTarviskSys::kKeyInLineCount; ++n) {
            // Lines past the view's fields get no width and empty captions, so a line left over
            // from a view with more fields disappears: the file list uses two, search and
            // registration three.
            const KeyInField* field = n < fieldCount ? &fields[n] : nullptr;
            const int lineWidth = field != nullptr ? static_cast<int>(field->share * stripWidth) : 0;
            CEditBox& line = system_->KeyInLine(n);
            line.Create(system_, RECT{x, top, x + lineWidth, bottom});
            if (field != nullptr)
                line.SetCaptions(Texts(field->prompt, field->chinesePrompt), QStringLiteral(")"));
            else
                line.SetCaptions(QString(), QString());
            x += lineWidth;
        }
        for (int n = 0; n < CTarviskSys::kKeyInLineCount; ++n) {
            CEditBox& line = system_->KeyInLine(n);
            line.Clear();
            if (n == 0)
                line.Activate();
            else
                line.Deactivate();
        }
    }
    system_->activeLine = 0;
    RedrawKeyIn();
}

void CPagePrg::RedrawKeyIn()
{
    if (system_ != nullptr) RedrawOwner(system_, system_->KeyInRect());
}

// A list can have more rows than fit or fewer; the smaller number keeps a fill within rows that
// both exist and show.
int CPagePrg::ColumnRows() const
{
    return std::min(leftList.VisibleRows(), static_cast<int>(leftList.Rows().size()));
}

// Reads all numbers and lengths first, since the character total also covers programs whose rows
// are not on screen. All puts the full list in the right panel; the column fills show one run of
// programs across both, starting at listStart.
void CPagePrg::RefillLists(ListFill fill)
{
    const int count = std::max(conSysGetCncSize(), 0);
    std::vector<int> numbers(static_cast<std::size_t>(count));
    std::vector<int> lengths(static_cast<std::size_t>(count));
    qint64 total = 0;
    for (int i = 0; i < count; ++i) {
        int index = i;
        int number = conSysGetCncNum(&index);
        numbers[static_cast<std::size_t>(i)] = number;
        const int length = conSysGetCncCharLength(&number);
        lengths[static_cast<std::size_t>(i)] = length;
        total += std::max(length, 0);
    }
    summaryPanel.SetValue(1, 0, QString::number(count));
    auto fillRow = [&](CListPanel& list, int row, int i) {
        list.SetCellText(0, row, ProgramName(numbers[static_cast<std::size_t>(i)]));
        list.SetCellText(1, row, QString::number(lengths[static_cast<std::size_t>(i)]));
    };
    if (fill == ListFill::All) {
        rightList.ClearAll();
        while (static_cast<int>(rightList.Rows().size()) < count)
            rightList.InsertRow(static_cast<int>(rightList.Rows().size()));
        for (int i = 0; i < count; ++i) fillRow(rightList, i, i);
    } else {
        const int rows = ColumnRows();
        // A page of r rows moves by r - 1; a list too small for two rows by one.
        const int step = std::max(rows - 1, 1);
        if (fill == ListFill::ColumnsBack && listStart > 0) listStart = std::max(listStart - step, 0);
        // The start moves forward just onto an existing program. With 10 rows and 25 programs it
        // goes 0, 9, 18 and stays there, since 27 is past the last index 24.
        if (fill == ListFill::ColumnsForward && step < count - listStart) listStart += step;
        // The count can have shrunk since the start was kept; this brings it back to the last
        // program, or to 0 for an empty list.
        listStart = std::clamp(listStart, 0, std::max(count - 1, 0));
        leftList.ClearAll();
        rightList.ClearAll();
        for (int row = 0; row < rows; ++row) {
            if (listStart + row < count) fillRow(leftList, row, listStart + row);
            if (listStart + rows + row < count) fillRow(rightList, row, listStart + rows + row);
        }
    }
    summaryPanel.SetValue(2, 0, QString::number(total));
    summaryPanel.SetValue(1, 1, QString::number(kMaxPrograms - count));
    summaryPanel.SetValue(2, 1, QString::number(kMaxCharacters - total));
    update();
}

bool CPagePrg::OnSoftKey(int key)
{
    bool answer = true;
    if (level == kMdiLevel) {
        switch (key) {
        case 0: mdiEditor.PageUp(); break;
        case 1: Refresh(); break;
        case 2:
            level = kEditLevel;
            view = kSearchView;
            if (system_ != nullptr) system_->SoftKeyBar().Select(0, 1);
            Refresh();
            answer = false;
            break;
        case 5: answer = false; break;
        case 6: mdiEditor.PageDown(); break;
        default: break;
        }
    } else if (level == kEditLevel) {
        switch (key) {
        case 0:
        case 6:
            if (view == kSearchView || view == kRegistrationView) {
                if (key == 0)
                    rightList.PageUp();
                else
                    rightList.PageDown();
            } else if (view == kFileListView) {
                // The two columns show one run of programs, so they are paged by moving listStart
                // and filling both, not by scrolling each list.
                RefillLists(key == 0 ? ListFill::ColumnsBack : ListFill::ColumnsForward);
            } else if (view == kEditingView) {
                if (key == 0)
                    programEditor.PageUp();
                else
                    programEditor.PageDown();
            }
            break;
        case 1:
            view = kSearchView;
            Refresh();
            break;
        case 2:
            view = kRegistrationView;
            Refresh();
            break;
        case 3:
            EnterEditing();
            answer = false;
            break;
        case 4:
            if (largeDisplay) {
                answer = false;
            } else {
                view = kFileListView;
                Refresh();
            }
            break;
        default: answer = false; break;
        }
    }
    update();
    return answer;
}

// Each call flips the size, then opens the editing view, which has full width in either size; the
// new size shows when the search or registration view comes back.
void CPagePrg::EnterEditing()
{
    largeDisplay = !largeDisplay;
    if (system_ != nullptr) {
        // Worked out from the old view, so it must come before view changes; afterwards the key to
        // release could no longer be told.
        const int pressed = view == kSearchView ? 0 : view == kRegistrationView ? 1 : view == kFileListView ? 3 : -1;
        if (pressed >= 0) system_->SoftKeyBar().Select(pressed, 0);
    }
    view = kEditingView;
    Refresh();
    const int last = conSysGetLastOpenedCNC();
    if (last >= 1 && system_ != nullptr && system_->OpenProgram(programEditor, last)) NoteOpened(last);
}

// Call this once the editor holds the program: Save writes the editor's text under programName, so
// a name set too early could send the text to another program's file.
void CPagePrg::NoteOpened(int number)
{
    programName = ProgramName(number);
    if (system_ != nullptr) system_->TitleBar().SetCellText(0, programName);
}

// Keys 0 to 3 are left, right, up and down; 4 and 5 page, in the editing view alone. In the views
// with key-in lines just left and right act.
void CPagePrg::OnCursorKey(int key)
{
    if (level == kMdiLevel) {
        switch (key) {
        case 0: mdiEditor.MoveLeft(); break;
        case 1: mdiEditor.MoveRight(); break;
        case 2: mdiEditor.MoveUp(); break;
        case 3: mdiEditor.MoveDown(); break;
        default: break;
        }
    } else if (level == kEditLevel && view == kEditingView) {
        switch (key) {
        case 0: programEditor.MoveLeft(); break;
        case 1: programEditor.MoveRight(); break;
        case 2: programEditor.MoveUp(); break;
        case 3: programEditor.MoveDown(); break;
        case 4: programEditor.PageUp(); break;
        case 5: programEditor.PageDown(); break;
        default: break;
        }
    } else if (level == kEditLevel && system_ != nullptr) {
        if (key == 0) system_->KeyInCursorLeft();
        if (key == 1) system_->KeyInCursorRight(view == kFileListView ? 2 : 3);
    }
    update();
}

bool CPagePrg::CanEditProgram() const
{
    // The editor holds the named program only while a name is kept: without
    // one a save would go nowhere, or into another program's file.
    return conSysModeCmp(0) != 0 && conSysGetLastOpenedCNC() >= 1 && !programName.isEmpty();
}

// Rewrites the file with the whole text. It tests nothing itself, so a caller must have passed
// CanEditProgram first, which also rules out an empty name.
void CPagePrg::Save()
{
    const std::wstring name = programName.toStdWString();
    const std::wstring text = programEditor.WideText();
    conSysWriteFileForChar(name.c_str(), text.c_str(), 0);
}

// Character, EOB and delete keys reach an editor through here. edit takes the editor and tells by
// its result whether the program has to be saved; the MDI text is not saved, so its result is
// dropped there. In the views with key-in lines no editor changes.
template <typename Edit>
void CPagePrg::ApplyEdit(Edit edit)
{
    if (level == kMdiLevel) {
        if (conSysModeCmp(1) != 0) edit(mdiEditor);
    } else if (level == kEditLevel && view == kEditingView) {
        // The order counts: permission is asked before the text changes, and the file is written
        // after an edit that reports true. Each such key therefore saves the program at once.
        if (CanEditProgram() && edit(programEditor)) Save();
    }
    update();
}

void CPagePrg::OnCharKey(wchar_t ch)
{
    ApplyEdit([ch](CPrgEdit& editor) { return editor.InsertChar(ch); });
}

void CPagePrg::OnEob()
{
    ApplyEdit([](CPrgEdit& editor) { return editor.NewLine(); });
}

void CPagePrg::OnDelete()
{
    OnDeleteKey(false);
}

void CPagePrg::OnCancelKey()
{
    OnDeleteKey(true);
}

// In the views with key-in lines cancel empties the whole active line and delete takes one
// character; in an editor they delete before and at the cursor. The MDI level goes on to ApplyEdit
// whatever view holds.
void CPagePrg::OnDeleteKey(bool cancel)
{
    if (level == kEditLevel && view != kEditingView) {
        if (system_ == nullptr) return;
        CEditBox& line = system_->KeyInLine(system_->activeLine);
        if (cancel)
            line.Clear();
        else
            line.DeleteChar();
        RedrawKeyIn();
        return;
    }
    ApplyEdit([cancel](CPrgEdit& editor) { return cancel ? editor.DeleteBeforeCursor() : editor.DeleteAtCursor(); });
}

void CPagePrg::OnInput(CTarviskSys*)
{
    if (level != kEditLevel) return;
    if (view == kSearchView) Search();
    if (view == kRegistrationView) Register();
    update();
}

void CPagePrg::Search()
{
    if (system_ == nullptr || !system_->OpenTypedProgram(programEditor)) return;
    const int last = conSysGetLastOpenedCNC();
    if (last >= 1) {
        NoteOpened(last);
    } else {
        // The editor no longer holds the program of the kept name.
        programName.clear();
    }
}

// Creates the typed program if its number is new: the controller gives the starting text, the
// editor shows it, the number joins the list and the file is written. A bad name or another mode
// returns before the line is cleared, so the typed number can be corrected.
void CPagePrg::Register()
{
    if (system_ == nullptr || conSysModeCmp(0) == 0) return;
    int number = system_->TypedProgramNumber();
    const QString name = ProgramName(number);
    if (!panelframe::IsValidProgramName(name)) return;
    const std::wstring wideName = name.toStdWString();
    if (conSysFindCNC(number) != 0) {
        panelframe::ShowProgramBox(L"APP_WARNING_EXIST", name);
    } else if (conSysModeCmp(0) != 0) {
        // The controller keeps the starting text until its next creation.
        if (const wchar_t* created = conSysCreatCodeForChar(wideName.c_str())) {
            const std::wstring text(created);
            programEditor.SetText(text);
            conSysPushBackCncNum(&number);
            conSysWriteFileForChar(wideName.c_str(), text.c_str(), 0);
            programName = name;
            RefillLists(ListFill::All);
            system_->TitleBar().SetCellText(0, name);
        }
    }
    // Reached after the warning about an existing program too, so that number has to be typed
    // again.
    system_->KeyInLine(0).Clear();
    RedrawKeyIn();
}

void CPagePrg::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    const int cx = width();
    const int cy = height();
    dc.fillRect(rect(), Qt::black);
    // One pixel wide at cx / 2; it is drawn after the lists so that they do not paint over it.
    auto middleLine = [&] { dc.fillRect(QRect(cx / 2, 0, 1, cy), Qt::white); };
    if (level == kMdiLevel) {
        mdiEditor.Paint(dc);
    } else if (level == kEditLevel) {
        switch (view) {
        case kSearchView:
        case kRegistrationView:
            programEditor.Paint(dc);
            // At large size the editor was placed over the full width, so the summary and the list
            // are left out, although RefillLists keeps them current.
            if (!largeDisplay) {
                summaryPanel.Draw(dc);
                rightHeader.Draw(dc);
                rightList.Draw(dc);
                middleLine();
            }
            break;
        case kEditingView: programEditor.Paint(dc); break;
        case kFileListView:
            summaryPanel.Draw(dc);
            leftHeader.Draw(dc);
            rightHeader.Draw(dc);
            leftList.Draw(dc);
            rightList.Draw(dc);
            middleLine();
            break;
        default: break;
        }
    }
}
