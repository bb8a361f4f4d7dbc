/*
 * Builds the control's main window and switches its screen on and off. The constructor prepares
 * fonts and control ids; OnInitDialog then makes the keys, the key-in line and the pages that
 * depend on the model, and registers the window with the controller once they exist. All pages
 * share one rectangle, and m_currentPage decides which one ShowCurrentPage makes visible. Power on
 * resets that choice to the position page and shows the strips, while power off hides everything
 * and stops the controller. Geometry comes from PluginLayout and shared fonts from
 * PluginScreenFonts.
 */
#include "system/ostrel_system.h"

#include "plugin/plugin_state.h"
#include "plugin/screen_layout.h"
#include "system/screen_fonts.h"
#include "system/system_template.h"

#include <panelframe/control_id.h>
#include <panelframe/dialog_scaler.h>
#include <panelframe/font_install.h>
#include <panelframe/plain_control.h>
#include <panelframe/window_pos.h>

#include <controllor/con.h>
#include <platform/drawtext_flags.h>

#include <QPainter>

#include <utility>

namespace {

COLORREF TitleColorOf(int variantId)
{
    // The F variants, 1 and 3, have a white title colour, the other two a green one.
    return variantId == 1 || variantId == 3 ? RGB(255, 255, 255) : RGB(3, 190, 161);
}

QString ModelCodeOf(int variantId)
{
    static const char* const kCodes[] = {"TD", "TF", "MD", "MF"};
    // An id outside the table gives an empty code, which PaintBackground can still draw.
    return variantId >= 0 && variantId < 4 ? QString::fromLatin1(kCodes[variantId]) : QString();
}

constexpr int kStatusStripId = 1097;
constexpr int kTitleStripId = 1047;
constexpr int kKeyInLineId = 1052;
constexpr int kMessageLineId = 1056;

}  // namespace

OstrelSystem::OstrelSystem(std::wstring systemFolder, int variantId, int)
    : CSystemBase(kTemplateId),
      m_systemFolder(std::move(systemFolder)),
      m_variantId(variantId),
      m_modelCode(ModelCodeOf(variantId)),
      m_titleColor(TitleColorOf(variantId)),
      m_statusStrip(this),
      m_titleStrip(this),
      m_messageLine(this)
{
    setObjectName(QStringLiteral("OstrelSystem"));
    m_statusStrip.SetBoxedStyle(true);
    // Heights are read once, here and in OnInitDialog. A host size has to be applied before the
    // window is constructed to reach these fonts.
    const ScreenLayout& layout = PluginLayout();
    OstrelScreenFonts& fonts = PluginScreenFonts();
    fonts.plain = ScreenFont(L"", layout.largeFontHeight, 400);
    fonts.small = ScreenFont(L"", layout.smallFontHeight, 400);
    fonts.arial = ScreenFont(L"Arial", layout.largeFontHeight, 400);
    m_labelFont = ScreenFont(L"Arial", layout.largeFontHeight, 500);
    m_fixedFont = ScreenFont(L"Courier New", static_cast<int>(0.95 * layout.rowHeight), 600);
    m_modelFont = ScreenFont(L"Arial", static_cast<int>(0.95 * layout.rowHeight), 500);
    panelframe::SetControlId(&m_statusStrip, kStatusStripId);
    panelframe::SetControlId(&m_titleStrip, kTitleStripId);
    m_titleStrip.setObjectName(QStringLiteral("OstrelTitle"));
    panelframe::SetControlId(&m_messageLine, kMessageLineId);
}

OstrelSystem::~OstrelSystem()
{
    // The clock is stopped while the strip is still whole.
    m_statusStrip.EnableClock(false);
    // These fonts belong to the plug-in and not to the window, so they would otherwise outlive it.
    // They are overwritten in place, which keeps the addresses handed to the controls valid.
    PluginScreenFonts() = OstrelScreenFonts{};
}

void OstrelSystem::OnInitDialog()
{
    // The LCD font is optional: without it the number cells below are given a null font.
    m_lcdInstalled = panelframe::InstallProgramFont(L"White Rabbit", L"lcd.ttf");
    const ScreenLayout& layout = PluginLayout();
    if (m_lcdInstalled) {
        // The default page height of 210 gives a font height of 25.
        m_largeScreenFont = ScreenFont(L"White Rabbit", static_cast<int>(0.12 * layout.pageHeight), 400);
        m_lcdFont = ScreenFont(L"White Rabbit", layout.largeFontHeight, 400);
    }
    // The keys move to their template places at 96 DPI.
    RegisterSystemTemplate();
    CreateKeys();
    m_scaler.Relayout(this, kTemplateId, 96.0);
    conSwitchSystem(m_systemFolder.c_str(), L"coderule\\ostrel.cmt", L"coderule\\ostrel_macro.cmt");

    if (IsFSeries()) {
        m_keyInLine = std::make_unique<CInputCtrlF>(this);
        m_programPage = std::make_unique<CPagePrgF>();
    } else {
        // The key-in line and the program page are chosen together, so an F model has the F form
        // of both.
        m_keyInLine = std::make_unique<CInputCtrl>(this);
        m_programPage = std::make_unique<CPagePrg>();
    }
    panelframe::SetControlId(m_keyInLine.get(), kKeyInLineId);
    // Machine type 1 is milling; any other value gets the turning offset page.
    if (Plugin().machineType == 1)
        m_offsetPage = std::make_unique<CPageOffset>();
    else
        m_offsetPage = std::make_unique<CPageOffsetT>();

    // Page must return an object for each number here, so the program and offset pages have to be
    // made before this loop.
    for (int page = 0; page < kScreenPageCount; ++page) {
        OstrelScreenPage* screenPage = Page(page);
        // The owner is set before Create, so a page already knows its window when its controls are
        // made.
        screenPage->SetOwner(this);
        screenPage->Create(screenPage->TemplateId(), this);
        // The page starts one row down, below the title strip.
        screenPage->setGeometry(layout.screenLeft, layout.screenTop + layout.rowHeight, layout.screenWidth,
                                layout.pageHeight);
        screenPage->hide();
    }

    m_keyInLine->setFont(m_labelFont);
    m_keyInLine->Clear();
    PlaceStrips();

    m_statusStrip.SetFontAndLayout(&PluginScreenFonts().plain);
    m_statusStrip.hide();
    m_statusStrip.SetColors(m_stripColor, 0);
    m_statusStrip.SetEmergencyText(QStringLiteral("* * *"));
    m_statusStrip.EnableClock(true);

    m_messageLine.SetColors(m_stripColor, 0);
    m_messageLine.SetLayout(1, {0.6f, 0.2f, 0.2f});
    m_messageLine.SetCellTextColor(RGB(255, 0, 0), 0, 0);
    m_messageLine.SetCellFont(&m_labelFont, 0, 0);
    m_messageLine.SetCellFormat(DT_LEFT | DT_SINGLELINE | DT_VCENTER, 0, 0);
    for (int col = 1; col < 3; ++col) {
        m_messageLine.SetCellTextColor(0, 0, col);
        m_messageLine.SetCellFont(m_lcdInstalled ? &m_lcdFont : nullptr, 0, col);
        m_messageLine.SetCellFormat(DT_RIGHT | DT_SINGLELINE | DT_VCENTER, 0, col);
    }
    m_titleStrip.SetColors(m_titleColor, 0);
    m_titleStrip.SetLayout(1, {0.6f, 0.18f, 0.22f});
    m_titleStrip.SetCellFont(&m_labelFont, 0, 0);
    m_titleStrip.SetCellFormat(DT_LEFT | DT_SINGLELINE | DT_VCENTER, 0, 0);
    for (int col = 1; col < 3; ++col) {
        m_titleStrip.SetCellFont(m_lcdInstalled ? &m_lcdFont : nullptr, 0, col);
        m_titleStrip.SetCellFormat(DT_RIGHT | DT_SINGLELINE | DT_VCENTER, 0, col);
    }
    for (QWidget* strip : std::initializer_list<QWidget*>{&m_statusStrip, &m_titleStrip, m_keyInLine.get(), &m_messageLine})
        panelframe::TagAsPlainControl(strip);
    // Relayout has given the keys their template cells by now; running this earlier would let it
    // undo the picture sizes.
    StyleKeys();
    m_messageLine.SetCellText(QString(), 0, 0);

    // The handle is handed over last because the controller's messages lead into WindowProc, which
    // uses the strips and pages set up above.
    conSetSystemHwnd(Handle());
    conSetSystem(0);
    PaintBackground();
}

// Stacks the screen from top to bottom. With the default layout the title is at 45, the page at
// 61, the key-in line at 271, the message line at 287 and the two-row status strip at 303, ending
// at 335, which is the screen top plus its height of 290. A change to the row count here must
// match the five rows taken off in ScreenLayout.
void OstrelSystem::PlaceStrips()
{
    const ScreenLayout& l = PluginLayout();
    const int r = l.rowHeight;
    // The strips are placed hidden; OnPowerOn shows them.
    m_titleStrip.SetWindowPos(l.screenLeft, l.screenTop, l.screenWidth, r, SWP_NOZORDER | SWP_HIDEWINDOW);
    m_keyInLine->setGeometry(l.screenLeft, l.screenTop + r + l.pageHeight, l.screenWidth, r);
    m_keyInLine->hide();
    m_messageLine.SetWindowPos(l.screenLeft, l.screenTop + 2 * r + l.pageHeight, l.screenWidth, r,
                               SWP_NOZORDER | SWP_HIDEWINDOW);
    m_statusStrip.setGeometry(l.screenLeft, l.screenTop + 3 * r + l.pageHeight, l.screenWidth, 2 * r);
    m_statusStrip.hide();
}

void OstrelSystem::PaintBackground()
{
    QSize size;
    m_background.LoadFromResource(2419, &size);
    // Without the picture the image falls back to a fixed size, so paintEvent still has something
    // to draw.
    m_backgroundDc = QImage(m_background.IsNull() ? QSize(723, 426) : size, QImage::Format_RGB32);
    m_backgroundDc.fill(Qt::black);
    // A host-sized screen shows no keypad picture or model label, only black.
    if (PluginLayout().hostSized || m_background.IsNull())
        return;
    QPainter painter(&m_backgroundDc);
    m_background.Draw(painter);
    // The model code on a yellow label at the keypad's top.
    const QFontMetrics metrics(m_modelFont);
    // An empty model code would give a width of -1; the lower bound keeps the image at least one
    // pixel each way.
    const QSize label(std::max(1, metrics.horizontalAdvance(m_modelCode) - 1), std::max(1, metrics.height() - 1));
    QImage code(label, QImage::Format_RGB32);
    code.fill(QColor(255, 247, 13));
    {
        // This painter ends with its block, so the label is finished before it is drawn onto the
        // background.
        QPainter codePainter(&code);
        codePainter.setFont(m_modelFont);
        codePainter.setPen(Qt::black);
        codePainter.drawText(code.rect(), Qt::AlignCenter | Qt::TextSingleLine, m_modelCode);
    }
    painter.drawImage(152, 11, code);
}

void OstrelSystem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Black covers the area the background image does not reach when the window is larger.
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, m_backgroundDc);
}

// The window keeps ownership of the page returned. The program and offset entries are null until
// OnInitDialog has run, so callers test the result.
OstrelScreenPage* OstrelSystem::Page(int page)
{
    switch (page) {
    case kPagePos: return &m_posPage;
    case kPageProgram: return m_programPage.get();
    case kPageSystem: return &m_systemPage;
    case kPageOffset: return m_offsetPage.get();
    case kPageMessage: return &m_messagePage;
    case kPageGraph: return &m_graphPage;
    default: return nullptr;
    }
}

void OstrelSystem::LoadProgramTable(ProgramWordTable* table)
{
    if (!m_programPage)
        return;
    CEditStatic* view = m_programPage->ProgramView();
    view->ResetCursor();
    view->SetProgram(table);
    // Unlike OnProgramText, this repaints at once instead of waiting for the next paint event.
    view->repaint();
    m_programPage->SetCheckProgram(table);
}

QWidget* OstrelSystem::GetProgramView()
{
    return m_programPage ? m_programPage->ProgramView() : nullptr;
}

bool OstrelSystem::IsProgramOpenForEdit()
{
    const QWidget* view = GetProgramView();
    return view != nullptr && view->isVisible() && conSysModeCmp(0) != 0;
}

void OstrelSystem::GetCurrentProgram(std::wstring& path, std::wstring& name)
{
    const std::wstring program = m_programPage ? m_programPage->CurrentProgram().toStdWString() : std::wstring();
    // Both results are cut from the same text, at 1023 and 31 characters, and both are empty while
    // there is no program page.
    path = program.substr(0, 1023);
    name = program.substr(0, 31);
}

void OstrelSystem::SetTitle(const QString& title)
{
    m_titleStrip.SetCellText(title, 0, 0);
    // Tools that list the window's widgets read the title as the strip's text.
    m_titleStrip.setProperty("text", title);
}

bool OstrelSystem::IsChinese() const
{
    const unsigned char* code = conSysGetLanguageCode();
    // Code 0 selects Chinese; a missing code counts as not Chinese.
    return code != nullptr && *code == 0;
}

void OstrelSystem::ShowCurrentPage()
{
    // With the power off only m_currentPage changes, and OnPowerOn resets it to the position page.
    if (!IsPowerOn())
        return;
    // An unknown page number leaves the visible page as it is; the loop below would hide them all.
    if (Page(m_currentPage) == nullptr)
        return;
    for (int page = 0; page < kScreenPageCount; ++page)
        if (OstrelScreenPage* screenPage = Page(page))
            screenPage->setVisible(page == m_currentPage);
}

void OstrelSystem::ClearKeyInLine()
{
    if (!m_keyInLine)
        return;
    m_keyInLine->Clear();
    m_keyInLine->repaint();
}

// Takes the rectangle from the title strip and skips any null pointer. Right and bottom lie one
// past the last pixel, unlike QRect::right: a strip at 50 that is 325 wide gives 375.
void OstrelSystem::GetScreenRect(int* left, int* top, int* right, int* bottom)
{
    const QRect strip = m_titleStrip.geometry();
    if (left) *left = strip.left();
    if (top) *top = strip.top();
    if (right) *right = strip.left() + strip.width();
    if (bottom) *bottom = strip.top() + strip.height();
}

BOOL OstrelSystem::PreTranslateMessage(platform::MSG* message)
{
    if (message != nullptr && m_keyInLine)
        m_keypad.PreTranslateMessage(*message);
    // The result is 1 whether or not the keypad had a use for the message.
    return 1;
}

// OnInitDialog must have run first, since the key-in line and the program page are used directly
// here.
void OstrelSystem::OnPowerOn()
{
    // A repeated power on would otherwise throw the operator back to the position page and reopen
    // the program.
    if (IsPowerOn())
        return;
    m_currentPage = kPagePos;
    m_posPage.ResetToAbsolute();
    conInitPos();
    const bool emergency = conIsEStop() != 0;
    m_statusStrip.SetEmergencyText(emergency ? QStringLiteral("- - EMG - -") : QStringLiteral("* * *"));
    m_statusStrip.SetEmergencyBlink(emergency);
    conOnPowerOnControllor(1);
    int mdiBuffer = 1;
    conSysCreatCode(L"O0000", &mdiBuffer);
    const wchar_t* mode = conSysGetModeString();
    m_statusStrip.SetModeText(mode != nullptr ? QString::fromWCharArray(mode) : QString());
    m_messageLine.show();
    m_statusStrip.show();
    m_titleStrip.show();
    m_keyInLine->show();
    m_statusStrip.SetSoftKeyHighlights(1, 0, 0, 0, 0);
    m_statusStrip.SetEmergencyBlink(false);
    m_statusStrip.EnableClock(true);
    m_titleStrip.SetCellText(QStringLiteral("O0000"), 0, 1);
    m_titleStrip.SetCellText(QStringLiteral("N00000"), 0, 2);
    // ShowCurrentPage does nothing while IsPowerOn is false, so the power has to count as on by
    // this point.
    ShowCurrentPage();
    m_programPage->OpenLastProgram();
}

void OstrelSystem::OnPowerOff()
{
    // Alarms are dropped here so that old ones are not listed after the next power on.
    m_messagePage.ClearAlarms();
    for (int page = 0; page < kScreenPageCount; ++page)
        if (OstrelScreenPage* screenPage = Page(page))
            screenPage->hide();
    m_statusStrip.hide();
    m_titleStrip.hide();
    m_messageLine.hide();
    if (m_keyInLine)
        m_keyInLine->hide();
    m_statusStrip.SetEmergencyBlink(false);
    m_statusStrip.EnableClock(false);
    // The cycle is stopped before the controller loses its power.
    conOnCycStop();
    conOnPowerOnControllor(0);
    if (m_programPage)
        m_programPage->OnPowerOff();
}

void OstrelSystem::OnModeChanged(int* mode)
{
    if (mode == nullptr)
        return;
    static const char* const kModes[] = {"EDIT", "MDI", "MEM", "DNC", "INC", "REF", "JOG", "WHEEL"};
    // The mode is the index of its name, so 2 shows MEM. Another number leaves the text alone but
    // still goes to the program page.
    if (*mode >= 0 && *mode < 8)
        m_statusStrip.SetModeText(QString::fromLatin1(kModes[*mode]));
    // Entering EDIT ends the line mode that OnCycleStart turned on.
    if (*mode == 0 && m_programPage)
        m_programPage->ProgramView()->SetLineMode(false);
    if (m_programPage)
        m_programPage->SetPageMode(*mode);
}

void OstrelSystem::ReloadProgramText()
{
    if (m_programPage)
        m_programPage->ReloadProgramText();
}

void OstrelSystem::OnCycleStart()
{
    if (!IsPowerOn())
        return;
    // The view is in line mode before the cycle starts, ahead of the first current-line message.
    if (m_programPage)
        m_programPage->ProgramView()->SetLineMode(true);
    conOnCycStart();
}

void OstrelSystem::OnFeedHold()
{
    if (IsPowerOn())
        conOnFeedHold();
}
