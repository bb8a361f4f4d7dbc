// The F page's frame, the groups it shows per mode and screen, its soft-key
// menus and the value boxes.
#include "pages/program_page_f.h"

#include "pages/page_controls.h"
#include "pages/program_check_page_f.h"
#include "pages/program_names.h"
#include "plugin/screen_layout.h"
#include "system/ostrel_system.h"
#include "system/screen_fonts.h"

#include <controllor/con.h>
#include <platform/drawtext_flags.h>

using namespace ostrel::program;

namespace {

using ostrel::NameControl;

constexpr COLORREF kSilver = ostrel::kScreenSilver;
constexpr COLORREF kBlack = ostrel::kScreenBlack;
constexpr COLORREF kBlue = RGB(0, 0, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLabelBlue = RGB(10, 80, 170);
constexpr COLORREF kYellow = RGB(255, 250, 0);

// One caption or figure label of the memory overview; the first four fields are in the order
// setGeometry takes them.
struct FrameText {
    int left, top, width, height;
    const char* text;
};

// For the plain ASCII literals of this file; the Chinese soft-key texts are UTF-8 and go through
// fromUtf8 in UpdateSoftKeys instead.
QString Latin(const char* text)
{
    return QString::fromLatin1(text);
}

}  // namespace

// Creates the controls as children of the page and gives them their ids. Geometry, fonts and texts
// follow in OnInitDialog, because they depend on the plugin's layout and fonts.
CPagePrgF::CPagePrgF()
    : CPagePrg(kTemplateId),
      m_modalLine(this),
      m_modalBox(this),
      m_feedBox(this),
      m_deviceLabel(this),
      m_pathLine(this),
      m_programLabel(this),
      m_folderList(this)
{
    // The labels are held by plain pointers and deleted by Qt together with their parent page.
    // kMemoryTextIds runs parallel to m_memoryTexts, so both need the same length and order.
    for (std::size_t i = 0; i < m_memoryTexts.size(); ++i) {
        m_memoryTexts[i] = new QLabel(this);
        NameControl(*m_memoryTexts[i], kMemoryTextIds[i]);
    }
    NameControl(m_modalLine, kModalLineId);
    NameControl(m_modalBox, kModalBoxId);
    NameControl(m_feedBox, kFeedBoxId);
    NameControl(m_deviceLabel, kDeviceLabelId);
    NameControl(m_pathLine, kPathLineId);
    NameControl(m_programLabel, kProgramLabelId);
    NameControl(m_folderList, kFolderListId);
    // The D page's directory and tip line have no place on this page.
    for (QWidget* unused : std::initializer_list<QWidget*>{&m_list, &m_header, &m_tipLine}) {
        // The three controls stay alive as members of the base class; without id and object name
        // they are no longer found under the D page's numbers.
        panelframe::SetControlId(unused, 0);
        unused->setObjectName(QString());
    }
}

// Saving belongs in this destructor: the members of this class, the folder list among them, still
// exist here and are gone once the base destructor runs.
CPagePrgF::~CPagePrgF()
{
    SaveFolderInfo();
}

// Replaces the base version without calling it, so everything the page needs at start is set up
// here. The order matters: the template is laid out first because PlaceFrame and the two set-up
// steps then override its geometry, and the folder list needs its columns before FillFolderList
// fills it.
void CPagePrgF::OnInitDialog()
{
    m_scaler.Relayout(this, m_templateId, 96.0);
    m_list.hide();
    m_header.hide();
    m_tipLine.hide();
    PlaceFrame();
    SetUpFolderList();
    SetUpValueBoxes();

    // The root is what the controller answers for no folder at all.
    conSysSetCurFolder(L"");
    // Read straight after the empty folder was set, and before the stored folder information is
    // read, so that the answer is the root and not a folder chosen later.
    m_programRoot = QString::fromWCharArray(conSysGetCurSysPath());
    ReadFolderInfo();
    FillFolderList();

    // Made last, so it is stacked above its sibling controls, and as large as the page. Until the
    // move into m_check at the end that pointer is null, which is why UpdateView tests it. The
    // page is the parent, but m_check owns the object: it is destroyed before Qt deletes the
    // remaining children, so nothing is deleted twice.
    auto check = std::make_unique<CPagePrgCheckF>(this);
    check->Create(CPagePrgCheckF::kTemplateId, this);
    const ScreenLayout& layout = PluginLayout();
    check->setGeometry(0, 0, layout.screenWidth, layout.pageHeight);
    check->hide();
    m_check = std::move(check);
}

// Places the controls by fractions of the page, each cut down to whole pixels: for a page height
// of 420, m is 75 (from 75.6). The memory overview takes two bands of height m, and the device
// label starts below them at 2 * m = 150.
void CPagePrgF::PlaceFrame()
{
    const ScreenLayout& layout = PluginLayout();
    const int w = layout.screenWidth;
    const int p = layout.pageHeight;
    const int r = layout.rowHeight;
    const int m = static_cast<int>(0.18 * p);
    const int w2 = static_cast<int>(0.2 * w);
    const int w3 = static_cast<int>(0.3 * w);
    const int w5 = static_cast<int>(0.5 * w);
    const int w7 = static_cast<int>(0.7 * w);
    // The first three entries are captions, the last three their figures; the loop below picks the
    // font by that position and runs over m_memoryTexts, so the entries must keep this order and
    // cover every label. In the second band, caption and figure alternate at 0, 0.2, 0.5 and 0.7
    // of the width.
    const FrameText memory[] = {
        {2, 2, w3 - 2, m - 3, "F.G.FLD\r\nB.G.FLD"},
        {2, m, w2 - 2, m - 3, "USED PG\r\nFREE PG"},
        {w5, m, w2 - 2, m - 3, "USED FL\r\nFREE FL"},
        {w3, 2, w7, m - 3, "//CNC_MEM//USER//PATH1\r\n//CNC_MEM//USER//PATH1"},
        {w2, m, w3, m - 3, "43 [KBYTE]\r\n493 [KBYTE]"},
        {w7, m, w3, m - 3, "72\r\n339"},
    };
    const QFont& arial = PluginScreenFonts().arial;
    for (std::size_t i = 0; i < m_memoryTexts.size(); ++i) {
        QLabel& text = *m_memoryTexts[i];
        text.setGeometry(memory[i].left, memory[i].top, memory[i].width, memory[i].height);
        text.setText(Latin(memory[i].text).remove(QLatin1Char('\r')));
        // The captions keep the template's font; the figures are in Arial.
        if (i >= 3)
            text.setFont(arial);
        text.show();
    }

    m_deviceLabel.setGeometry(2, 2 * m, w, static_cast<int>(0.1 * p));
    m_deviceLabel.SetColors(kBlue, kWhite);
    m_deviceLabel.SetText(QStringLiteral("DEVICE:CNC_MEM (/USER/PATH2/)"));
    m_deviceLabel.show();

    m_pathLine.setGeometry(0, 0, w, r);
    m_pathLine.setFont(arial);
    m_pathLine.setText(QStringLiteral("//CNC_MEM/USER/PATH2/"));
    m_pathLine.hide();
    m_programLabel.setGeometry(0, r, w, r);
    m_programLabel.SetColors(kBlue, kWhite);
    m_programLabel.SetText(QStringLiteral("O0000"));
    m_programLabel.hide();

    // Without an owner the view keeps its own font and falls back to silver and black.
    const OstrelSystem* system = Owner();
    if (system != nullptr)
        m_view.SetFont(&system->FixedFont());
    const COLORREF strip = system != nullptr ? system->StripColor() : kSilver;
    const COLORREF text = system != nullptr ? system->TextColor() : kBlack;
    m_view.SetColors(strip, text);
    m_view.SetHighlightColors(kYellow, text);
    PlaceViewBelowLabels();
    m_view.hide();

    m_modalLine.setGeometry(0, static_cast<int>(0.6 * p), w, static_cast<int>(0.12 * p));
    m_modalLine.setFont(arial);
    m_modalLine.setText(
        QStringLiteral("G90 G69 G21 G25 G80 G54 G18 G40\nG97 G99 G40 G22 G67 G64 G69.1 G50.2"));
    m_modalLine.hide();
}

void CPagePrgF::SetUpFolderList()
{
    const ScreenLayout& layout = PluginLayout();
    const int w = layout.screenWidth;
    const int p = layout.pageHeight;
    const int m = static_cast<int>(0.18 * p);
    // The same cut-down values are used for top and height, so the list ends exactly at the page's
    // lower edge. For a page height of 420: m is 75, the device label 42 high, the list starts at
    // 192 and is 228 high, together 420.
    const int top = static_cast<int>(0.1 * p) + 2 * m;
    m_folderList.setGeometry(2, top, w, p - 2 * m - static_cast<int>(0.1 * p));
    m_folderList.SetColors(kBlack, kSilver, kBlack, kYellow, kSilver, kBlack);
    m_folderList.SetListFont(&PluginScreenFonts().arial);
    m_folderList.SetFullRowHighlight(true);
    m_folderList.SetRowHeight(layout.rowHeight);
    m_folderList.InsertColumn(0, QString(), LVCFMT_LEFT, static_cast<int>(0.7 * w));
    m_folderList.InsertColumn(1, QString(), LVCFMT_LEFT, static_cast<int>(0.3 * w));
    // Two columns without titles.
    m_folderList.Header().hide();
    m_folderList.show();
}

void CPagePrgF::SetUpValueBoxes()
{
    const ScreenLayout& layout = PluginLayout();
    const int w = layout.screenWidth;
    const int p = layout.pageHeight;
    const QFont* arial = &PluginScreenFonts().arial;

    // The modal line, this box and the feed box are stacked at 0.6, 0.72 and 0.92 of the page
    // height. Each value is cut down separately, so a pixel can stay free: at 420 they start at
    // 252, 302 and 386, and the feed box, 33 high, ends at 419.
    m_modalBox.setGeometry(0, static_cast<int>(0.72 * p), w, static_cast<int>(0.2 * p));
    m_modalBox.SetColors(kSilver, kBlack);
    m_modalBox.SetDisplayFont(arial);
    // Three rows of eight columns whose widths add up to 1. Even columns hold a letter, the odd
    // column to the right of each its value; the Show functions below write to those odd cells by
    // fixed row and column, so a letter moved here must be moved there too.
    m_modalBox.SetLayout(3, {0.05f, 0.4f, 0.05f, 0.2f, 0.05f, 0.1f, 0.05f, 0.1f});
    struct Letter {
        int row, col;
        const char* text;
    };
    static constexpr Letter kLetters[] = {{0, 6, "B"}, {1, 0, "T"}, {1, 4, "H"}, {2, 0, "F"},
                                          {2, 2, "S"}, {2, 4, "D"}, {2, 6, "M"}};
    for (const Letter& letter : kLetters) {
        m_modalBox.SetCellTextColor(kLabelBlue, letter.row, letter.col);
        m_modalBox.SetCellText(Latin(letter.text), letter.row, letter.col);
    }
    m_modalBox.hide();

    m_feedBox.setGeometry(0, static_cast<int>(0.92 * p), w, static_cast<int>(0.08 * p));
    m_feedBox.SetColors(kSilver, kBlack);
    m_feedBox.SetDisplayFont(arial);
    m_feedBox.SetLayout(1, {0.1f, 0.28f, 0.12f, 0.1f, 0.28f, 0.12f});
    static const char* const kFeedTexts[] = {"ACT.F", "0", "MM/MIN", "SACT", "0", "/MIN"};
    // Cells 1 and 4 are the values and keep the box's black; captions and units are blue.
    for (int col = 0; col < 6; ++col) {
        if (col != 1 && col != 4)
            m_feedBox.SetCellTextColor(kLabelBlue, 0, col);
        m_feedBox.SetCellText(Latin(kFeedTexts[col]), 0, col);
    }
    m_feedBox.hide();
}

// The two rows left free at the top hold the path line and the program label. UpdateView calls
// this again because the MDI screen moves the same view to the top of the page.
void CPagePrgF::PlaceViewBelowLabels()
{
    const ScreenLayout& layout = PluginLayout();
    m_view.setGeometry(0, 2 * layout.rowHeight, layout.screenWidth, layout.pageHeight - 2 * layout.rowHeight);
}

void CPagePrgF::ShowFolderGroup(bool show)
{
    m_folderList.setVisible(show);
    m_deviceLabel.setVisible(show);
    for (QLabel* text : m_memoryTexts)
        text->setVisible(show);
}

void CPagePrgF::ShowProgramGroup(bool show)
{
    m_pathLine.setVisible(show);
    m_programLabel.setVisible(show);
    m_view.setVisible(show);
}

void CPagePrgF::ShowStatusGroup(bool show)
{
    m_modalLine.setVisible(show);
    m_modalBox.setVisible(show);
    m_feedBox.setVisible(show);
}

// Derives what is visible from the mode and the screen of m_state: at most one of the four flags
// is set, and the groups are then all switched together. Combinations not listed return early and
// leave the page as it was. In EDIT and MEM the program group also needs an open program; without
// one, all groups are hidden. In MDI it is shown regardless.
void CPagePrgF::UpdateView()
{
    const int screen = m_state.screen;
    bool folder = false;
    bool program = false;
    bool status = false;
    bool check = false;
    switch (m_pageMode) {
    case kEdit:
    case kMem:
        if (screen == kCheckScreen)
            check = true;
        else if (screen == kProgramScreen || (m_pageMode == kEdit && screen == kCharScreen))
            program = m_programOpen;
        else if (m_pageMode == kEdit && screen == kDirectoryScreen)
            folder = true;
        else
            return;
        PlaceViewBelowLabels();
        break;
    case kMdi:
        if (screen == kMdiScreen) {
            status = true;
        } else if (screen == kProgramScreen) {
            program = true;
            PlaceViewBelowLabels();
        } else {
            return;
        }
        break;
    default: return;
    }
    ShowFolderGroup(folder);
    ShowProgramGroup(program);
    ShowStatusGroup(status);
    // ShowProgramGroup(false) has just hidden the view along with its labels, so it has to be
    // shown again here, after that call. Its height of 0.58 ends above the modal line at 0.6.
    if (status) {
        // The MDI program above the status lines.
        const ScreenLayout& layout = PluginLayout();
        m_view.setGeometry(0, 0, layout.screenWidth, static_cast<int>(0.58 * layout.pageHeight));
        m_view.show();
    }
    if (m_check)
        m_check->setVisible(check);
}

// Handles the menus in which this page differs from the D page and leaves the remaining states to
// the base class. Labels and highlights must agree with what the OnSoftKey functions do in the
// same state.
void CPagePrgF::UpdateSoftKeys()
{
    if (Owner() == nullptr)
        return;
    const bool chinese = IsChinese();
    const auto text = [chinese](const char* english, const char* chineseText) {
        return QString::fromUtf8(chinese ? chineseText : english);
    };
    CMainStatic& strip = Owner()->StatusStrip();
    const int screen = m_state.screen;
    if (m_pageMode == kEdit && !m_state.oprt &&
        (screen == kProgramScreen || screen == kDirectoryScreen || screen == kCheckScreen)) {
        strip.SetSoftKeyLabels(text("PRGRM", "程序"), text("FOLDER", "目录"), text("NEXT", "下一个"),
                               text("CHECK", "检查"), text("(OPRT)", "操作"));
        strip.SetSoftKeyHighlights(screen == kProgramScreen, screen == kDirectoryScreen, 0, screen == kCheckScreen, 0);
        if (screen == kProgramScreen)
            Owner()->SetTitle(text("PROGRAM", "程式"));
        else if (screen == kDirectoryScreen)
            Owner()->SetTitle(text("PROGRAM FOLDER", "程式目录"));
        return;
    }
    if (m_pageMode == kEdit && m_state.oprt && screen == kDirectoryScreen) {
        strip.SetSoftKeyLabels(text("P MAKE", "建程序"), text("F MAKE", "建目录"), text("DELETE", "删除"),
                               text("RENAME", "重命名"), QString());
        strip.SetSoftKeyHighlights(1, 1, 1, 1, 1);
        return;
    }
    if (m_pageMode == kMem && !m_state.oprt && screen == kCheckScreen) {
        strip.SetSoftKeyLabels(text("PRGRM", "程序"), text("CHECK", "检视"), text("CURRNT", "现单节"),
                               text("NEXT", "次单节"), text("(OPRT)", "操作"));
        strip.SetSoftKeyHighlights(0, 1, 0, 0, 0);
        return;
    }
    CPagePrg::UpdateSoftKeys();
}

// For handlers that change m_state without going on to the base class: labels and visible controls
// are both derived from the state and have to follow it together.
void CPagePrgF::RefreshMenu()
{
    UpdateSoftKeys();
    UpdateView();
}

void CPagePrgF::OnSoftKey1()
{
    const bool edit = m_pageMode == kEdit;
    if (edit && m_state.oprt && m_state.screen == kDirectoryScreen) {
        OnInsertKey();  // P MAKE
        RefreshMenu();
        return;
    }
    // The screen is switched before the base handler runs, so that the base class acts as if the
    // key had been pressed on the program screen.
    if (!m_state.oprt && m_state.screen == kCheckScreen && (edit || m_pageMode == kMem))
        m_state.screen = kProgramScreen;
    CPagePrg::OnSoftKey1();
}

// In the directory's operation menu the key makes a folder, on the first menu page alone; the menu
// is refreshed either way. In MEM it is the CHECK key, and the controller's position display is
// switched only on the change from the program screen, not when CHECK is pressed again.
void CPagePrgF::OnSoftKey2()
{
    if (m_pageMode == kEdit) {
        if (m_state.oprt && m_state.screen == kDirectoryScreen) {
            if (m_state.oprtPage == 0)
                MakeFolder();
            RefreshMenu();
            return;
        }
        if (!m_state.oprt && m_state.screen == kCheckScreen)
            m_state.screen = kDirectoryScreen;
    } else if (m_pageMode == kMem && !m_state.oprt) {
        if (m_state.screen == kProgramScreen) {
            m_state.screen = kCheckScreen;
            conSetPosDisplayMode(5);
        }
        RefreshMenu();
        return;
    }
    CPagePrg::OnSoftKey2();
}

void CPagePrgF::OnSoftKey3()
{
    if (m_pageMode == kEdit && m_state.oprt && m_state.screen == kDirectoryScreen) {
        DeleteNamedEntry();
        RefreshMenu();
        return;
    }
    CPagePrg::OnSoftKey3();
}

// Deleting a program takes two keys: key 4 on the second operation menu page arms it if the key-in
// text begins with O, and key 5 carries it out. With any other text key 4 searches backward for
// it. States not handled here go to the base class.
void CPagePrgF::OnSoftKey4()
{
    if (m_pageMode == kEdit) {
        const int screen = m_state.screen;
        if (m_state.oprt && screen == kDirectoryScreen) {
            RenameSelectedProgram();
            RefreshMenu();
            return;
        }
        if (!m_state.oprt && m_state.searchState == kNotArmed &&
            (screen == kProgramScreen || screen == kDirectoryScreen)) {
            m_state.screen = kCheckScreen;
            RefreshMenu();
            return;
        }
        // The file delete is armed by a program name ("O"), not by "N".
        if (m_state.oprt && screen == kProgramScreen && m_state.oprtPage == 1 && m_state.searchState == kNotArmed) {
            if (KeyInText().startsWith(QLatin1Char('O')))
                m_state.searchState = kFileDeleteArmed;
            else
                FindBackward(KeyInText());
            RefreshMenu();
            return;
        }
    }
    CPagePrg::OnSoftKey4();
}

// The number is taken from the key-in line as it reads at this moment. The state is disarmed
// before the deletion and also when there is no number: "O12" deletes program 12, "O" alone gives
// -1 and deletes nothing, but key 4 must arm again in both cases.
void CPagePrgF::OnSoftKey5()
{
    if (m_pageMode == kEdit && m_state.screen == kProgramScreen && m_state.searchState == kFileDeleteArmed) {
        const int number = ParseNumberedInput(KeyInText(), QLatin1Char('O'));
        m_state.searchState = kNotArmed;
        if (number >= 0)
            DeleteProgram(ProgramName(number));
        RefreshMenu();
        return;
    }
    CPagePrg::OnSoftKey5();
}

// Passes the same mode as OnSoftKey2 does, whatever m_state.checkPosition holds.
void CPagePrgF::ApplyCheckPosition()
{
    if (m_state.screen == kCheckScreen && !m_state.oprt)
        conSetPosDisplayMode(5);
}

// Reads the digits directly after the letter and ignores what follows: "O0012" and "O12A" both
// give 12. A text with another first letter, no digit after it or a number too large for int gives
// -1.
int CPagePrgF::ParseNumberedInput(const QString& text, QChar letter)
{
    if (!text.startsWith(letter))
        return -1;
    qsizetype end = 1;
    while (end < text.size() && text[end].isDigit())
        ++end;
    bool ok = false;
    const int number = text.mid(1, end - 1).toInt(&ok);
    return ok ? number : -1;
}

// Typing in the directory opens the operation menu, since its keys work on the typed name. On
// screens other than directory and program the character is not passed on to the base class.
void CPagePrgF::OnCharKey(wchar_t character)
{
    if (m_state.screen == kDirectoryScreen) {
        m_state.oprt = true;
        UpdateSoftKeys();
    } else if (m_state.screen != kProgramScreen) {
        return;
    }
    CPagePrg::OnCharKey(character);
}

// Does not call the base version. A key-in text starts a program search; with an empty line the
// folder selection moves down instead.
void CPagePrgF::OnCursorDown()
{
    const bool searches = (m_pageMode == kEdit && (m_state.screen == kProgramScreen || m_state.screen == kDirectoryScreen)) ||
                          (m_pageMode == kMem && m_state.screen == kProgramScreen);
    if (searches) {
        if (!KeyInText().isEmpty()) {
            SearchProgramFromCursor();
        } else {
            m_folderList.MoveDown();
            OnFolderRowChanged();
        }
    }
    // False on the directory screen, where the view is hidden, so the word cursor moves only while
    // program text is shown.
    if (!m_view.isVisible())
        return;
    m_view.CursorDown();
    ShowCursorPlace();
}

void CPagePrgF::OnCursorUp()
{
    if (m_pageMode == kEdit && m_state.screen == kDirectoryScreen && KeyInText().isEmpty()) {
        m_folderList.MoveUp();
        OnFolderRowChanged();
    }
    CPagePrg::OnCursorUp();
}

// Decided by what is visible, not by mode and screen, so the key scrolls the list the operator
// sees; OnPageUp does the same.
void CPagePrgF::OnPageDown()
{
    if (m_folderList.isVisible())
        m_folderList.PageDown();
    else
        CPagePrg::OnPageDown();
}

void CPagePrgF::OnPageUp()
{
    if (m_folderList.isVisible())
        m_folderList.PageUp();
    else
        CPagePrg::OnPageUp();
}

// To be called after the selection has moved: reaching row 0 empties the key-in line, other rows
// leave it alone.
void CPagePrgF::OnFolderRowChanged()
{
    if (SelectedRow() == 0)
        ClearKeyInLine();
}

void CPagePrgF::OnPowerOff()
{
    CPagePrg::OnPowerOff();
    ShowProgramGroup(false);
    ShowFolderGroup(false);
}

// The name appears twice on this page, in the title strip through the base class and in the label
// above the program text.
void CPagePrgF::ShowProgramName(const QString& name)
{
    CPagePrg::ShowProgramName(name);
    m_programLabel.SetText(name);
}

// Column 7 of the last row is the cell beside the letter M; code 3 appears as "03". The base call
// passes the value on, as in the functions below.
void CPagePrgF::ShowMCode(int code)
{
    m_modalBox.SetCellText(QString::asprintf("%02d", code), 2, 7);
    CPagePrg::ShowMCode(code);
}

// The feed goes to two places, beside F in the modal box and into the feed box, with two decimals:
// 120 appears as "120.00".
void CPagePrgF::ShowToolFeedSpeed(unsigned char tool, float feed, int speed, const QString& unit)
{
    const QString feedText = QString::asprintf("%0.2lf", static_cast<double>(feed));
    m_modalBox.SetCellText(QString::asprintf("%d", tool), 1, 1);
    m_modalBox.SetCellText(feedText, 2, 1);
    m_modalBox.SetCellText(QString::asprintf("%d", speed), 2, 3);
    m_feedBox.SetCellText(feedText, 0, 1);
    m_feedBox.SetCellText(unit, 0, 2);
    CPagePrg::ShowToolFeedSpeed(tool, feed, speed, unit);
}

// Kind 1 goes beside the letter D, kind 0 beside H. Other kinds change nothing in the box but
// still reach the base class.
void CPagePrgF::ShowOffsetNumber(short kind, short number)
{
    if (kind == 1)
        m_modalBox.SetCellText(QString::asprintf("%d", number), 2, 5);
    else if (kind == 0)
        m_modalBox.SetCellText(QString::asprintf("%d", number), 1, 5);
    CPagePrg::ShowOffsetNumber(kind, number);
}

void CPagePrgF::ShowFeedUnit(const QString& unit)
{
    m_feedBox.SetCellText(unit, 0, 2);
    CPagePrg::ShowFeedUnit(unit);
}
