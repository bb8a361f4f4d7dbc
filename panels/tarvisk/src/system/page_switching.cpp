// The pages, the clock, power and cycle start.
#include "system/tarvisk_sys.h"

#include <controllor/con.h>

#include <algorithm>
#include <ctime>
#include <cwchar>
#include <limits>

// Moves the window between power states, pages and cycle start, with page_ as the shared state: 0
// to 3 name a page and -1 means none is open. ShowPage needs power, and it sets page_ before it
// colours the title and redraws, since both read it. A repeated call is dropped except for page 2.
// Page 0 starts the clock and pages 1 and 2 stop it, while page 3 leaves the timer as it finds it.
void CTarviskSys::ShowPage(int n)
{
    if (!conIsPowerOn() || n < 0 || n > 3) return;
    if (n != 2 && n == page_) return;
    if (n == 0) {
        if (!clockTimer_.isActive()) {
            clockTimer_.start(1000);
            ++clockStarts_;
        }
    } else if (n == 1 || n == 2) {
        clockTimer_.stop();
    }
    page_ = n;
    PageWidget(n).OnEnter();
    PaintTitleColours();
    for (int k = 0; k < 4; ++k) PageWidget(k).setVisible(k == n);
    RedrawScreen();
}

void CTarviskSys::PaintTitleColours()
{
    struct Colours {
        COLORREF back;
        COLORREF text;
    };
    constexpr COLORREF kBlue = 0xFF8000;
    constexpr COLORREF kGrey = 0x82B4B4;
    constexpr COLORREF kTeal = 0xC0C032;
    constexpr COLORREF kRed = 0xC80000;
    constexpr COLORREF kWhite = 0xFFFFFF;
    static const Colours kPosition[5] = {{kBlue, kWhite}, {kBlue, kWhite}, {0, kWhite}, {kBlue, kWhite}, {kGrey, 0}};
    static const Colours kData[5] = {{kBlue, kWhite}, {0, kWhite}, {kTeal, kRed}, {kBlue, kWhite}, {kGrey, 0}};
    static const Colours kProgram[5] = {{0, kWhite}, {0, kWhite}, {kTeal, kRed}, {kBlue, kWhite}, {0, 0}};
    // Pages 1 and 3 share a table. With no page open (-1) there is no table, and the cells keep
    // their colours.
    const Colours* table = page_ == 0 ? kPosition : page_ == 2 ? kProgram : page_ == 1 || page_ == 3 ? kData : nullptr;
    if (table == nullptr) return;
    for (int cell = 0; cell < 5; ++cell) titleBar_.SetCellColours(cell, table[cell].back, table[cell].text);
}

void CTarviskSys::OnClockTick()
{
    // The timer can still run on page 3 and after power-off, so a tick there must leave the cell
    // alone.
    if (page_ != 0) return;
    // A time that cannot be had as local time leaves the cell as it is.
    if (const std::optional<QString> text = CPagePos::ClockText(std::time(nullptr))) titleBar_.SetCellText(1, *text);
}

void CTarviskSys::OnPowerOn()
{
    conInitPos();
    conInitRelPos();
    conOnPowerOnControllor(1);
    // The lamp is set from the controller's own answer, so it has to follow the power-on call.
    readyLamp_.SetState(this, conIsPowerOn() != 0);
    RelayoutKeyIn();
    RedrawScreen();
}

void CTarviskSys::OnPowerOff()
{
    // The controller is told first, because the lamp and the redraw below both ask it for the
    // power state.
    conOnPowerOnControllor(0);
    for (int k = 0; k < 4; ++k) PageWidget(k).hide();
    readyLamp_.SetState(this, conIsPowerOn() != 0);
    prgPage_.mdiEditor.Clear();
    prgPage_.programEditor.Clear();
    posPage_.programView.Clear();
    posPage_.runText.clear();
    posPage_.programNumberText.clear();
    prgPage_.programName.clear();
    // Without this, ShowPage for the page last open would return early after the next power-on and
    // leave it hidden.
    page_ = -1;
    RedrawScreen();
}

void CTarviskSys::OnCycleStart()
{
    if (!conIsPowerOn()) return;
    // During a feed hold or an automatic run no text is analysed again; the call goes straight to
    // conOnCycStart.
    if (!conIsFeedHold() && !conIsAutoRun()) {
        if (conSysModeCmp(1)) {
            int buffer = 1;
            const std::wstring text = prgPage_.mdiEditor.Text().toStdWString();
            conSysAnalysis(&buffer, L"O0000", text.c_str());
        } else if (conSysModeCmp(2)) {
            int buffer = 0;
            const std::wstring text = posPage_.runText.toStdWString();
            conSysAnalysis(&buffer, L"O0000", text.c_str());
        }
        // The editor is reset only after its text has been copied and analysed above.
        if (conSysModeCmp(1))
            prgPage_.mdiEditor.Reset();
        else if (conSysModeCmp(0))
            prgPage_.programEditor.Reset();
    }
    conOnCycStart();
}

int CTarviskSys::TypedProgramNumber()
{
    // Read as atoi reads: leading digits, none giving 0.
    const std::wstring typed = keyInLines_[0].Text().toStdWString();
    // "12AB" gives 12 and "-5" gives -5. Where long is wider than int, 3000000000 is clamped to
    // 2147483647.
    const long n = std::wcstol(typed.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool CTarviskSys::OpenTypedProgram(CPrgEdit& editor)
{
    const int n = TypedProgramNumber();
    return n != -1 && OpenProgram(editor, n);
}

bool CTarviskSys::OpenProgram(CPrgEdit& editor, int number)
{
    wchar_t wideName[32];
    // Pads to four digits and lets longer numbers grow: 7 becomes O0007, 12345 becomes O12345.
    std::swprintf(wideName, 32, L"O%04d", number);
    const QString name = QString::fromWCharArray(wideName);
    const wchar_t* text = conSysOpenNCForChar(wideName, number);
    // On failure the editor, the title and the typed number all stay as they were.
    if (text == nullptr) return false;
    editor.Reset();
    editor.SetText(std::wstring(text));
    keyInLines_[0].Clear();
    titleBar_.SetCellText(0, name);
    RedrawScreen();
    return true;
}

void CTarviskSys::RelayoutKeyIn()
{
    PageWidget(page_ == 1 || page_ == 2 || page_ == 3 ? page_ : 0).Relayout(keyInRect_);
}
