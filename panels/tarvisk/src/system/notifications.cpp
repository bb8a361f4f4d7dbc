// The controller's notifications: positions, spindle and tool, program
// text, work coordinates, M code, feed and sequence number into the pages.
#include "system/tarvisk_sys.h"
#include "plugin/language.h"

#include <controllor/con.h>
#include <controllor/messages.h>
#include <lomdrak/Lomdrak.h>

#include <cstdint>

namespace {

wchar_t* PooledText(std::uintptr_t value)
{
    return reinterpret_cast<wchar_t*>(value);
}

QString TextOf(const wchar_t* text)
{
    return text != nullptr ? QString::fromWCharArray(text) : QString();
}

}  // namespace

// Spreads the controller's messages over the panels that show them, then passes every message,
// handled or not, to the base class and returns its result.
LRESULT CTarviskSys::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CON_CURRENT_LINE:
        // wParam is unsigned, so the cast comes first: a line of -1 is dropped instead of passing
        // as a huge number.
        if (static_cast<std::intptr_t>(wParam) >= 0) posPage_.programView.ShowLine(static_cast<int>(wParam));
        break;
    case WM_CON_POS_ABSOLUTE:
    case WM_CON_POS_RELATIVE:
    case WM_CON_POS_DISTANCE_TO_GO:
    case WM_CON_POS_SPARE:
    case WM_CON_POS_MACHINE: OnAxisText(message, wParam, PooledText(static_cast<std::uintptr_t>(lParam))); break;
    case WM_CON_RUN_TIME:
        // Neither text is shown, but both arrive as allocations this window must give back.
        conFree(PooledText(wParam));
        conFree(PooledText(static_cast<std::uintptr_t>(lParam)));
        break;
    case WM_CON_SPINDLE_TOOL: {
        posPage_.largePanel.SetValue(0, 1, QString::number(static_cast<int>(wParam)));
        // Only the low byte is the tool: 0x0105 shows 5.
        const QString tool = QString::number(static_cast<int>(lParam & 0xFF));
        posPage_.largePanel.SetValue(1, 1, tool);
        ofsPage_.toolStrip.SetValue(0, 0, tool);
        posPage_.statusPanel.SetValue(1, 3, tool);
        break;
    }
    case WM_CON_PROGRAM_TEXT:
        OnProgramTable(reinterpret_cast<const ProgramWordTable*>(wParam));
        // Decides where later sequence numbers go: first index 1 after program text, 0 after a
        // reload.
        programTextShown_ = true;
        break;
    case WM_CON_PROGRAM_RELOAD:
        OnProgramTable(reinterpret_cast<const ProgramWordTable*>(wParam));
        programTextShown_ = false;
        break;
    case WM_CON_WORK_COORD: {
        const QString head = tarvisk::EnglishTexts() ? QStringLiteral("[WORK(G") : QStringLiteral("[工件(G");
        // A value of 54 gives [WORK(G54)] in English.
        posPage_.mainPanel.SetLabel(0, 1, head + QString::number(static_cast<long long>(lParam)) + QStringLiteral(")]"));
        break;
    }
    case WM_CON_MCODE: {
        // Low byte, padded to two digits: 3 shows as 03.
        const QString code = QStringLiteral("%1").arg(static_cast<int>(wParam & 0xFF), 2, 10, QLatin1Char('0'));
        posPage_.largePanel.SetValue(2, 1, code);
        ofsPage_.toolStrip.SetValue(0, 1, code);
        break;
    }
    case WM_CON_CYCLE_START_REQUEST: OnCycleStart(); break;
    case WM_CON_FEED_HOLD_REQUEST: OnFeedHold(); break;
    case WM_CON_LENGTH_COMP_OFF: ofsPage_.OnLengthCompOff(); break;
    case WM_CON_LENGTH_COMP_ON: ofsPage_.OnLengthCompOn(); break;
    case WM_CON_ACTUAL_FEED:
        // The value is scaled down by a thousand: 1500 shows as 1.50.
        posPage_.largePanel.SetValue(3, 1, QString::number(static_cast<unsigned>(wParam) * 0.001, 'f', 2));
        break;
    case WM_CON_SEQUENCE_NUMBER: {
        wchar_t number[24];
        // At least five digits: 42 becomes 00042.
        std::swprintf(number, 24, L"%05d", static_cast<int>(wParam));
        posPage_.statusPanel.SetValue(programTextShown_ ? 1 : 0, 2, QString::fromWCharArray(number));
        break;
    }
    default: break;
    }
    return CSystemBase::WindowProc(message, wParam, lParam);
}

// Puts one axis value where the display mode calls for it. Mode 5 fills the main panel; otherwise
// absolute positions go to the work panel and relative ones to the large panel, while distance to
// go and spare are dropped.
void CTarviskSys::OnAxisText(UINT message, WPARAM axis, wchar_t* text)
{
    // The copy comes before the free, and the free before the axis check, so an axis beyond 2 does
    // not leak its text.
    const QString value = TextOf(text);
    conFree(text);
    if (axis > 2) return;
    const int a = static_cast<int>(axis);
    const bool fullView = conCmpPosDisplayMode(5) != 0;
    switch (message) {
    case WM_CON_POS_ABSOLUTE:
        if (fullView)
            posPage_.mainPanel.SetValue(a + 1, 1, value);
        else
            posPage_.workPanel.SetValue(a + 1, 0, value);
        break;
    case WM_CON_POS_RELATIVE:
        if (fullView)
            posPage_.mainPanel.SetValue(a + 1, 0, value);
        else
            posPage_.largePanel.SetValue(a, 0, value);
        break;
    case WM_CON_POS_DISTANCE_TO_GO:
        // Axes 0 to 2 land on first index 6 to 8, clear of the 1 to 3 used above.
        if (fullView) posPage_.mainPanel.SetValue(6 + a, 0, value);
        break;
    case WM_CON_POS_SPARE:
        if (fullView) posPage_.mainPanel.SetValue(6 + a, 2, value);
        break;
    case WM_CON_POS_MACHINE:
        if (fullView) posPage_.mainPanel.SetValue(a + 1, 2, value);
        // The offset page shows the machine position whatever the display.
        if (ofsPage_.view == 0 && a == 2) {
            // View 0 shows just axis 2; view 3 takes all three.
            ofsPage_.headerPanel.SetValue(0, 3, value);
            ofsPage_.update();
        } else if (ofsPage_.view == 3) {
            ofsPage_.machinePanel.SetValue(1, a + 1, value);
        }
        break;
    default: break;
    }
}

// Rebuilds the program text from the table, which is only read. A null table leaves the text
// empty.
void CTarviskSys::OnProgramTable(const ProgramWordTable* table)
{
    programText_.clear();
    posPage_.programView.Reset();
    if (table != nullptr) {
        for (const ProgramWordTable::Line& line : table->Lines()) {
            // Words are joined without spaces: G01 and X10 become G01X10 on one line.
            for (const std::wstring& word : line) programText_ += QString::fromStdWString(word);
            programText_ += QLatin1Char('\n');
        }
    }
    posPage_.programView.SetText(programText_);
}
