// The offset page's controls: built once at initialisation, shown by
// sub-page, and filled from the controller's tables and "mode.txt".
#include "pages/offset_page.h"

#include "pages/offset_settings.h"
#include "plugin/screen_layout.h"
#include "system/ostrel_system.h"
#include "system/screen_fonts.h"

#include <panelframe/control_id.h>
#include <panelframe/window_pos.h>

#include <controllor/con.h>
#include <platform/drawtext_flags.h>
#include <platform/paths.h>

#include <QPalette>

using namespace ostrel::offset;

namespace {

constexpr COLORREF kScreenGrey = RGB(192, 192, 192);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kCursorYellow = RGB(255, 255, 0);

constexpr int kWorkLabelId = 1109;
constexpr int kPositionStripId = 425;
constexpr int kSettingListId = 1105;
constexpr int kWorkListId = 1107;
constexpr int kOffsetListId = 1120;

// The fraction is cut, not rounded: Part(0.2, 1024) is 204, so five such columns cover 1020
// pixels.
int Part(double fraction, int whole) { return static_cast<int>(fraction * whole); }

}  // namespace

// The work list is not made here: virtual calls in a constructor would not reach the lathe's
// overrides. OnInitDialog makes it, along with everything else that depends on the machine type.
CPageOffset::CPageOffset()
    : OstrelScreenPage(kTemplateId, kPageOffset),
      m_workLabel(this),
      m_positionStrip(this),
      m_settingList(this),
      m_offsetList(this)
{
    panelframe::SetControlId(&m_workLabel, kWorkLabelId);
    panelframe::SetControlId(&m_positionStrip, kPositionStripId);
    panelframe::SetControlId(&m_settingList, kSettingListId);
    panelframe::SetControlId(&m_offsetList, kOffsetListId);
}

// The controls are members and also children of this widget. Members are destroyed before the
// QWidget base and leave its child list as they go, so the base does not delete them a second
// time.
CPageOffset::~CPageOffset() = default;

// Language code 0 selects the Chinese texts; another code, or no code at all, gives English.
bool CPageOffset::IsChinese() const
{
    const unsigned char* code = conSysGetLanguageCode();
    return code != nullptr && *code == 0;
}

WorkListShape CPageOffset::WorkShape() const { return MillingWorkList(); }

// The order matters. The row count must be set before InitOffsetList inserts and fills the rows,
// and the settings must be loaded before InitSettingList shows them. The work list has to exist
// before it is hidden at the end.
void CPageOffset::OnInitDialog()
{
    const ScreenLayout& layout = PluginLayout();
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    setAutoFillBackground(true);
    // Also the bound that the offset operations check the cursor row against.
    m_offsetRowCount = IsTurning() ? 200 : 400;
    m_settingList.hide();

    m_workLabel.setFont(PluginScreenFonts().arial);
    m_workLabel.setText(QStringLiteral("(G54)"));
    m_workLabel.setGeometry(1, 0, layout.screenWidth, layout.rowHeight);
    m_workLabel.hide();

    InitOffsetList();
    InitWorkList();
    // Without an owner the bare file name is used; LoadSettings resolves either form.
    LoadSettings(Owner() != nullptr ? Owner()->SystemFolder() + L"\\mode.txt" : std::wstring(L"mode.txt"));
    InitSettingList();
    InitPositionStrip();
    // Hidden until the OFS key shows it; the sub-page's controls already
    // stand as they will be shown.
    const bool onOffset = m_state.subPage == kOffsetSub;
    m_offsetList.setVisible(onOffset);
    m_positionStrip.setVisible(onOffset);
    m_workList->hide();
}

void CPageOffset::InitOffsetList()
{
    const ScreenLayout& layout = PluginLayout();
    const int width = layout.screenWidth;
    // The list ends at the height where InitPositionStrip starts the strip. Both compute Part(0.8,
    // pageHeight), so a change to one fraction must be made to the other.
    m_offsetList.setGeometry(1, 0, width, Part(0.8, layout.pageHeight));
    m_offsetList.SetColors(kScreenGrey, kBlack, kCursorYellow, kBlack);
    m_offsetList.SetHeaderColors(kScreenGrey, kBlack);
    m_offsetList.SetFont(&PluginScreenFonts().arial);
    m_offsetList.SetRowHeight(layout.rowHeight);
    const bool chinese = IsChinese();
    // The headings are decoded with fromUtf8 below, so these literals have to be UTF-8 for the
    // Chinese ones to come out right.
    static const char* const kMillingEnglish[] = {"NO.", "(GEOM)H", "(WEAR)H", "(GEOM)D", "(WEAR)D"};
    static const char* const kMillingChinese[] = {"番号", "(形状)H", "(磨耗)H", "(形状)D", "(磨耗)D"};
    static const char* const kTurningEnglish[] = {"NO.", "X", "Z", "R", "T"};
    static const char* const kTurningChinese[] = {"番号", "X", "Z", "R", "T"};
    const char* const* headings = IsTurning() ? (chinese ? kTurningChinese : kTurningEnglish)
                                              : (chinese ? kMillingChinese : kMillingEnglish);
    for (int column = 0; column < 5; ++column)
        m_offsetList.InsertColumn(column, QString::fromUtf8(headings[column]), LVCFMT_CENTER, Part(0.2, width));
    // Labels count from 1 while list rows count from 0: row 0 reads "001" and row 399 reads "400".
    for (int row = 0; row < m_offsetRowCount; ++row)
        m_offsetList.InsertRow(row, QString::asprintf("%03d", row + 1), row);
    // Writes into existing cells, so it follows the insertion of columns and rows.
    RefreshOffsets();
    // The number column is never a cursor cell.
    m_offsetList.SetColumnKind(0, panelframe::kCellLocked);
    m_offsetList.SetCurrentCell(0, 1);
}

void CPageOffset::InitWorkList()
{
    const ScreenLayout& layout = PluginLayout();
    const int width = layout.screenWidth;
    // Virtual, so the lathe's own list type is set up by the same code below.
    CCustomListCtrl* list = CreateWorkList();
    panelframe::SetControlId(list, kWorkListId);
    list->setGeometry(1, layout.rowHeight, width, layout.pageHeight - layout.rowHeight);
    list->EnableFlatScrollBars();
    list->SetColors(kBlack, kScreenGrey, kBlack, kCursorYellow, kScreenGrey, kBlack);
    list->SetListFont(&PluginScreenFonts().arial);
    list->SetRowHeight(layout.rowHeight);
    const bool chinese = IsChinese();
    const QString number = ScreenText(chinese, "NO.", "番号");
    const QString data = ScreenText(chinese, "DATA", "数据");
    // The number and data headings appear twice: two blocks stand side by side, columns 0 - 2 and
    // 4 - 6, with column 3 between them.
    const QString headings[] = {number, QString(), data, QString(), number, QString(), data};
    const double widths[] = {0.12, 0.10, 0.25, 0.10, 0.12, 0.10, 0.25};
    for (int column = 0; column < 7; ++column)
        list->InsertColumn(column, headings[column], LVCFMT_LEFT, Part(widths[column], width));
    RefreshWorkCoordinates(true);
    // Column 2 is the first data column, the same one m_workColumn starts with. The cursor is
    // placed before UpdateWorkLabel, which reads it to name the system.
    list->SetCurrentColumn(2);
    list->SetCurrentRow(0);
    list->SelectAndFocus(0);
    UpdateWorkLabel();
}

// The page keeps ownership and the returned pointer is borrowed. A second call would destroy the
// earlier list and leave such pointers dangling.
CCustomListCtrl* CPageOffset::CreateWorkList()
{
    m_workList = std::make_unique<CCustomListCtrl>(this);
    return m_workList.get();
}

// A row reads name, "=", value, hint. Everything but the value column is locked, so the cursor
// starts in column 2. The rows are inserted before FillSettings, which writes the other three
// columns.
void CPageOffset::InitSettingList()
{
    const ScreenLayout& layout = PluginLayout();
    const int width = layout.screenWidth;
    m_settingList.setGeometry(0, 0, width, layout.pageHeight);
    m_settingList.SetColors(kScreenGrey, kBlack, kCursorYellow, kBlack);
    m_settingList.SetFont(&PluginScreenFonts().arial);
    m_settingList.SetRowHeight(layout.rowHeight);
    m_settingList.Header().hide();
    m_settingList.InsertColumn(0, QString(), LVCFMT_LEFT, Part(0.27, width));
    m_settingList.InsertColumn(1, QString(), LVCFMT_CENTER, Part(0.05, width));
    m_settingList.InsertColumn(2, QString(), LVCFMT_RIGHT, Part(0.2, width));
    m_settingList.InsertColumn(3, QString(), LVCFMT_RIGHT, Part(0.48, width));
    const bool chinese = IsChinese();
    for (int row = 0; row < kSettingRows; ++row) {
        const SettingRow& setting = SettingRowOf(row);
        m_settingList.InsertRow(row, ScreenText(chinese, setting.english, setting.chinese), row);
    }
    FillSettings();
    for (int column : {0, 1, 3}) m_settingList.SetColumnKind(column, panelframe::kCellLocked);
    m_settingList.SetCurrentCell(0, 2);
}

void CPageOffset::InitPositionStrip()
{
    const ScreenLayout& layout = PluginLayout();
    const int top = Part(0.8, layout.pageHeight);
    // Takes what the list leaves: with a page height of 600 the strip starts at 480 and is 120
    // high. Subtracting, rather than taking a fifth, loses no pixel to truncation.
    m_positionStrip.SetWindowPos(1, top, layout.screenWidth, layout.pageHeight - top, SWP_NOZORDER);
    m_positionStrip.SetColors(kScreenGrey, kBlack);
    m_positionStrip.SetLayout(2, {0.09f, 0.2433333f, 0.09f, 0.2433333f, 0.09f, 0.2433333f});
    // Row 0 becomes one cell over all six columns, for the caption.
    m_positionStrip.MergeCells(0, 0, 5);
    const QFont* labelFont = Owner() != nullptr ? Owner()->LabelFont() : nullptr;
    const QFont* lcdFont = Owner() != nullptr ? Owner()->LcdFont() : nullptr;
    m_positionStrip.SetCellFont(labelFont, 0, 0);
    m_positionStrip.SetCellFormat(DT_LEFT | DT_SINGLELINE | DT_VCENTER, 0, 0);
    static const char* const kMillingAxes[] = {"X", "Y", "Z"};
    // The lathe leaves the middle label empty but keeps its pair of columns, so axis 2 stays in
    // columns 4 and 5 on both machines, as SetPositionText expects.
    static const char* const kTurningAxes[] = {"U", "", "W"};
    for (int axis = 0; axis < 3; ++axis) {
        // Axis n has its label in column 2n and its value in 2n + 1; axis 1 uses columns 2 and 3.
        const int label = 2 * axis;
        m_positionStrip.SetCellFont(lcdFont, 1, label);
        m_positionStrip.SetCellFont(lcdFont, 1, label + 1);
        m_positionStrip.SetCellFormat(DT_CENTER | DT_SINGLELINE | DT_VCENTER, 1, label);
        m_positionStrip.SetCellFormat(DT_RIGHT | DT_SINGLELINE | DT_VCENTER, 1, label + 1);
        m_positionStrip.SetCellText(QString::fromLatin1(IsTurning() ? kTurningAxes[axis] : kMillingAxes[axis]), 1,
                                    label);
    }
    m_positionStrip.SetCellText(ScreenText(IsChinese(), "ACTUAL POSITION", "现在位置"), 0, 0);
}

// The controller's program folder is the base; when that is null or empty the platform's own takes
// its place. The values are replaced but not displayed, so FillSettings has to follow.
void CPageOffset::LoadSettings(const std::wstring& path)
{
    const wchar_t* programFolder = conSysGetProgPath();
    const std::filesystem::path base = programFolder != nullptr && *programFolder != L'\0'
                                           ? std::filesystem::path(programFolder)
                                           : platform::programFolder();
    m_settingValues = ReadSettingValues(platform::nativePath(path, base));
}

// Column 0 keeps the names InitSettingList gave it, so this can be repeated after another load.
void CPageOffset::FillSettings()
{
    for (int row = 0; row < kSettingRows; ++row) {
        m_settingList.SetCellText(row, 1, QStringLiteral("="));
        m_settingList.SetCellText(row, 2, SettingValueText(m_settingValues, row));
        m_settingList.SetCellText(row, 3, QString::fromLatin1(SettingRowOf(row).hint));
    }
}

void CPageOffset::ShowSubPage()
{
    const int sub = m_state.subPage;
    m_offsetList.setVisible(sub == kOffsetSub);
    m_positionStrip.setVisible(sub == kOffsetSub);
    m_settingList.setVisible(sub == kSettingSub);
    m_workLabel.setVisible(sub == kWorkSub);
    // The work list is null until OnInitDialog has run, unlike the other controls, which are
    // members by value.
    if (m_workList)
        m_workList->setVisible(sub == kWorkSub);
    if (Owner() != nullptr) {
        Owner()->SetTitle(SubPageTitle(sub, IsChinese()));
        // repaint() draws at once instead of waiting for the event loop.
        Owner()->TitleStrip().repaint();
    }
}

// Labels are indexed from 0 but the highlight counts from 1: a value of 3 marks the third key,
// labels[2], and a number outside 1 - 5 marks none.
void CPageOffset::UpdateSoftKeys()
{
    if (Owner() == nullptr)
        return;
    const SoftKeySet keys = SoftKeysOf(m_state, IsTurning(), IsChinese());
    CMainStatic& strip = Owner()->StatusStrip();
    strip.SetSoftKeyLabels(keys.labels[0], keys.labels[1], keys.labels[2], keys.labels[3], keys.labels[4]);
    strip.SetSoftKeyHighlights(keys.highlighted == 1, keys.highlighted == 2, keys.highlighted == 3,
                               keys.highlighted == 4, keys.highlighted == 5);
    // Apply calls this after ShowSubPage, so a title given here replaces the sub-page's. An empty
    // one leaves that title standing.
    if (!keys.title.isEmpty())
        Owner()->SetTitle(keys.title);
}

// Other axis numbers are ignored. The row is passed on as given, whereas PositionText reads row 1.
void CPageOffset::SetPositionText(const QString& text, int row, int axis)
{
    if (axis >= 0 && axis <= 2)
        m_positionStrip.SetCellText(text, row, 2 * axis + 1);
}

QString CPageOffset::PositionText(int axis) const
{
    return axis >= 0 && axis <= 2 ? m_positionStrip.GetCellText(1, 2 * axis + 1) : QString();
}

// Stored in the base's m_workList, so the base's setup, refresh and cursor code work on this list
// unchanged.
CCustomListCtrl* CPageOffsetT::CreateWorkList()
{
    m_workList = std::make_unique<CCustomListCtrlT>(this);
    return m_workList.get();
}

WorkListShape CPageOffsetT::WorkShape() const { return TurningWorkList(); }
