// The system window's making and start-up, and the CSystemBase operations.
#include "system/tarvisk_sys.h"

#include "plugin/layout_metrics.h"

#include <panelframe/font_install.h>
#include <panelframe/gdi.h>

#include <controllor/con.h>
#include <platform/qt/fonts.h>

#include <QCoreApplication>
#include <QFont>
#include <QResizeEvent>

#include <string_view>

namespace {

// A font as the screens name it, found through the program's font table:
// face, pixel (em) height (0: the default), weight (400 normal, 600
// semi-bold, 700 bold).
QFont MakeFont(std::wstring_view face, int height, int weight)
{
    return platform::qt::makeFont(face, height > 0 ? -height : 0, weight);
}

// With capacity 32 at most 31 characters are kept. Capacity must be at least 1, as 0 would wrap in
// the unsigned subtraction and nothing would be cut.
void CopyCut(std::wstring& target, const QString& text, std::size_t capacity)
{
    target = text.toStdWString();
    // The caller's buffers hold capacity characters with the terminator.
    if (target.size() > capacity - 1) target.resize(capacity - 1);
}

}  // namespace

// Reads the layout metrics once for the screen rectangle and the fonts, so they must be set before
// the window is constructed; changing them later does not move screenRect_. The default sizes give
// 25, 30, 429, 348.
CTarviskSys::CTarviskSys() : CSystemBase(kTemplateId)
{
    const TarviskLayoutMetrics& metrics = LayoutMetrics();
    screenRect_ = RECT{metrics.screenLeft, metrics.screenTop, metrics.screenLeft + metrics.screenWidth,
                       metrics.screenTop + metrics.screenHeight};
    keyFont_ = MakeFont(L"Verdana", 16, 700);
    titleFont_ = MakeFont(L"Arial", metrics.smallFontHeight, 400);
    menuFont_ = MakeFont(L"Arial", metrics.smallFontHeight, 400);
    arrowFont_ = MakeFont(L"Arial", 22, 400);
    // 0.15 of a 318 pixel screen is 47.7, cut to 47.
    splashFont_ = MakeFont(L"Arial", static_cast<int>(0.15 * metrics.screenHeight), 400);
    largeFont_ = MakeFont(L"Courier New", metrics.largeFontHeight, 600);
    inputFont_ = MakeFont(L"Courier New", metrics.inputFontHeight, 600);
    // Only connects the tick; ShowPage starts the timer when the position page opens.
    connect(&clockTimer_, &QTimer::timeout, this, [this] { OnClockTick(); });
}

CTarviskSys::~CTarviskSys()
{
    clockTimer_.stop();
}

// Builds the strips and pages first and registers the window with the controller last, so that a
// notification finds every child in place.
void CTarviskSys::OnInitDialog()
{
    CSystemBase::OnInitDialog();
    // If the face cannot be installed, screenFont_ stays empty and ScreenFont() returns null,
    // which its callers must allow for.
    if (panelframe::InstallProgramFont(L"Panel AD Mono", L"panel_ad_mono.ttf")) {
        const int height = static_cast<int>(0.15 * (screenRect_.bottom - screenRect_.top));
        screenFont_ = MakeFont(L"Panel AD Mono", height, 400);
        // Condensed, "-420.000" fits its half of the position display.
        screenFont_->setStretch(QFont::Condensed);
    }
    CreateKeys();
    scaler_.Relayout(this, kTemplateId, 96.0);
    conSwitchSystem(L"tarvisk\\e68m", L"coderule\\ostrel.cmt", L"coderule\\ostrel_macro.cmt");

    const TarviskLayoutMetrics& metrics = LayoutMetrics();
    const int width = screenRect_.right - 1 - screenRect_.left;
    // For a width of 403 the cells get 120, 120, 40, 80 and 40 pixels; the -1 ends the list.
    titleBar_.Create(this, RECT{screenRect_.left, screenRect_.top, screenRect_.right - 1, screenRect_.top + metrics.rowHeight},
                     {static_cast<int>(0.3 * width), static_cast<int>(0.3 * width), static_cast<int>(0.1 * width),
                      static_cast<int>(0.2 * width), static_cast<int>(0.1 * width), -1});
    // The strips are given pointers to the font members, which are declared before them and so
    // outlive them.
    titleBar_.SetFont(&titleFont_);

    // Counted up from the bottom: 348 - 18 for the soft keys - 30 for two lines - 1 gives 299. The
    // pages fill the space from 48 down to there.
    const int keyInTop = screenRect_.bottom - metrics.rowHeight - 2 * metrics.lineHeight - 1;
    const int pageTop = screenRect_.top + metrics.rowHeight;
    for (CTarviskPage* page : {static_cast<CTarviskPage*>(&prgPage_), static_cast<CTarviskPage*>(&posPage_),
                               static_cast<CTarviskPage*>(&ofsPage_), static_cast<CTarviskPage*>(&dgnPage_)}) {
        page->Create(CTarviskPage::kTemplateId, this);
        page->setGeometry(screenRect_.left, pageTop, screenRect_.right - 2 - screenRect_.left, keyInTop - pageTop);
        // A hidden widget hears of its size only when first shown; the pages
        // lay their panels out now, so that notifications find them.
        QResizeEvent placed(page->size(), QSize());
        QCoreApplication::sendEvent(page, &placed);
        // Qt marks a hidden widget that was resized and sends the event at its first show. The
        // event has just been sent by hand, so the mark is cleared to avoid a second one.
        page->setAttribute(Qt::WA_PendingResizeEvent, false);
        page->hide();
    }
    keyInRect_ = RECT{screenRect_.left, keyInTop, screenRect_.right - 2, keyInTop + 2 * metrics.lineHeight};
    softKeyBar_.Create(this, &menuFont_, screenRect_.left, screenRect_.bottom - metrics.rowHeight, screenRect_.right,
                       screenRect_.bottom - 1);
    readyLamp_.Create(0x007800, 10, 0x00FF00, RECT{450, 14, 460, 24}, 10, 0, 3);
    for (CEditBox& line : keyInLines_) line.SetFont(&inputFont_);
    // From here on GetScreenRect reports real coordinates instead of zeros.
    initialised_ = true;

    conSetSystemHwnd(Handle());
    conResetCodeParam(nullptr);
    conResetControlParam();
    conSetSpindleV(60.0);
    conSetSystem(0);
    conSysModeSelect(6);
    // The feed rate is passed by address, so it needs a variable.
    double feed = 1.0;
    conSetFeedrate(&feed);
}

QWidget* CTarviskSys::GetProgramView()
{
    // The page that holds the program editor: the editor itself is no
    // window.
    return &prgPage_;
}

bool CTarviskSys::IsProgramOpenForEdit()
{
    // Asks for the program page's level or view and for controller mode 0 as well; whether that
    // page is the one showing is not checked.
    return (prgPage_.level == 1 || prgPage_.view == 2) && conSysModeCmp(0) != 0;
}

void CTarviskSys::GetCurrentProgram(std::wstring& path, std::wstring& name)
{
    // Path and name both come from programName, so the path holds no folder. They differ only in
    // where they are cut, at 1023 and 31 characters.
    CopyCut(path, prgPage_.programName, 1024);
    CopyCut(name, prgPage_.programName, 32);
}

void CTarviskSys::OnModeChanged(int*) {}
void CTarviskSys::ReloadProgramText() {}

void CTarviskSys::OnFeedHold()
{
    if (conIsPowerOn()) conOnFeedHold();
}

void CTarviskSys::GetScreenRect(int* left, int* top, int* right, int* bottom)
{
    // Reports the title row, not the whole screen: 25, 30, 428, 48 with the default sizes. Before
    // start-up has finished it gives zeros, and null pointers are skipped.
    const RECT title = initialised_ ? RECT{screenRect_.left, screenRect_.top, screenRect_.right - 1,
                                           screenRect_.top + LayoutMetrics().rowHeight}
                                    : RECT{};
    if (left != nullptr) *left = title.left;
    if (top != nullptr) *top = title.top;
    if (right != nullptr) *right = title.right;
    if (bottom != nullptr) *bottom = title.bottom;
}

CTarviskPage& CTarviskSys::PageWidget(int n)
{
    // Page 0 and any number outside 1 to 3, including -1, give the position page, so the reference
    // is valid for every argument.
    switch (n) {
    case 1: return ofsPage_;
    case 2: return prgPage_;
    case 3: return dgnPage_;
    default: return posPage_;
    }
}

void CTarviskSys::RedrawScreen()
{
    // repaint() draws at once instead of queueing, so callers must have updated page_ and the
    // power state before they get here.
    if (isVisible()) repaint(panelframe::ToQRect(screenRect_));
}

int CTarviskSys::ScreenState() const
{
    // Power is asked first: without it the power-off screen shows whatever page_ holds.
    if (!conIsPowerOn()) return 0;
    return page_ < 0 ? 1 : 2;
}
