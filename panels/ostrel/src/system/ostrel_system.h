#pragma once
// The Ostrel system window: the imitated control's screen with its MDI
// keypad, for one model variant. The screen is a stack of strips (title,
// page area, key-in line, message line, two-row status strip) with one of
// six pages shown; the function keys switch pages, the soft keys go to the
// page shown, and the controller's notifications update strips and pages.
// The MDI keypad (its buttons, the PC keyboard and the external panel's
// keypad codes) runs through the window's keypad; the external panel's
// machine keys go to the plug-in's operator panel. The F variants have a
// class of their own. GUI thread only.
#include "keypad/keypad_screen.h"
#include "keypad/mdi_keypad.h"
#include "pages/graphic_page.h"
#include "pages/message_page.h"
#include "pages/offset_page.h"
#include "pages/param_page.h"
#include "pages/position_page.h"
#include "pages/program_page.h"
#include "pages/program_page_f.h"

#include <panelframe/coordinate_static.h>
#include <panelframe/ctrl_button_custom.h>
#include <panelframe/dialog_scaler.h>
#include <panelframe/input_ctrl.h>
#include <panelframe/main_static.h>
#include <panelframe/png_image.h>
#include <panelframe/png_stream_map.h>
#include <panelframe/system_base.h>

#include <QFont>
#include <QImage>

#include <array>
#include <memory>
#include <string>
#include <vector>

class CBitmapButtonEx;
class ProgramWordTable;

class OstrelSystem : public CSystemBase, public ostrel::keypad::KeypadScreen {
public:
    // systemFolder: the control's data folder (relative to the controller's
    // system data path); variantId: 0 TD, 1 TF, 2 MD, 3 MF.
    OstrelSystem(std::wstring systemFolder, int variantId, int reserved);
    ~OstrelSystem() override;

    // The dialog template of the window.
    static constexpr int kTemplateId = 130;

    // Control ids of the function keys and the soft keys.
    static constexpr int kPosKey = 1000, kProgKey = 1001, kOffsetKey = 1002, kSystemKey = 1003,
                         kMessageKey = 1004, kCustomKey = 1039;
    static constexpr int kSoftKeyPrevious = 1010, kSoftKeyNext = 1016;

    // Shows table as the text of the program open in the editor.
    virtual void LoadProgramTable(ProgramWordTable* table);

    QWidget* GetProgramView() override;
    bool IsProgramOpenForEdit() override;
    void GetCurrentProgram(std::wstring& path, std::wstring& name) override;
    void OnPowerOff() override;
    void OnPowerOn() override;
    void OnModeChanged(int* mode) override;
    void ReloadProgramText() override;
    void OnCycleStart() override;
    void OnFeedHold() override;
    void GetScreenRect(int* left, int* top, int* right, int* bottom) override;
    // A key of the external panel: keypad codes act here, machine keys on
    // the operator panel (nothing without one). Keys whose operation has no
    // use for the state act on the press only.
    void OnExternalKey(unsigned char* raw, unsigned char* keyCode, unsigned char* extra,
                       unsigned char* state) override;
    // The PC keyboard on the keypad; every message counts as handled.
    BOOL PreTranslateMessage(platform::MSG* message) override;

    // A click of a keypad, function or soft key (WM_COMMAND).
    void OnCommand(int controlId);
    // A character typed into the page shown.
    void KeyIn(wchar_t character);
    bool IsShift() const { return m_keypad.IsShift(); }
    // Only while powered: shows the current page and hides the others.
    void ShowCurrentPage();
    void ClearKeyInLine();
    CInputCtrl* GetKeyInLine() { return m_keyInLine.get(); }

    ScreenPage CurrentPage() const override { return m_currentPage; }
    ScreenPage PageBeforeAlarm() const { return m_pageBeforeAlarm; }
    OstrelScreenPage* Page(int page);
    CPagePos& PositionPage() { return m_posPage; }
    CPagePrg* ProgramPage() { return m_programPage.get(); }
    CPageOffset* OffsetPage() { return m_offsetPage.get(); }
    CPageMes& MessagePage() { return m_messagePage; }
    CPageSystem& SystemPage() { return m_systemPage; }
    CPageGra& GraphPage() { return m_graphPage; }
    CMainStatic& StatusStrip() { return m_statusStrip; }
    // 0 previous, 1 - 5, 6 next.
    CCtrlButtonCustom* SoftKey(int index) { return index >= 0 && index < 7 ? m_softKeys[index] : nullptr; }
    // The 44 keypad keys, by control id; null for another id.
    CBitmapButtonEx* KeypadKey(int controlId) const;
    CWelmarcCoordinateStatic& TitleStrip() { return m_titleStrip; }
    CWelmarcCoordinateStatic& MessageLine() { return m_messageLine; }
    // Cell 0 of the title strip.
    void SetTitle(const QString& title);
    bool IsChinese() const;

    const std::wstring& SystemFolder() const { return m_systemFolder; }
    int VariantId() const { return m_variantId; }
    const QString& ModelCode() const { return m_modelCode; }
    bool IsFSeries() const { return m_variantId == 1 || m_variantId == 3; }
    const QString& FeedUnit() const { return m_feedUnit; }
    float Feed() const { return m_feed; }
    const QImage& Background() const { return m_backgroundDc; }
    // The fonts the pages draw in: the LCD face at the large font height and
    // at the position digits' height (null when the face is missing), and
    // the Arial of the labels.
    const QFont* LcdFont() const { return m_lcdInstalled ? &m_lcdFont : nullptr; }
    const QFont* LargeLcdFont() const { return m_lcdInstalled ? &m_largeScreenFont : nullptr; }
    const QFont* LabelFont() const { return &m_labelFont; }
    // The screen's program-text face and colours.
    const QFont& FixedFont() const { return m_fixedFont; }
    COLORREF StripColor() const { return m_stripColor; }
    COLORREF TextColor() const { return m_textColor; }
    COLORREF HighlightColor() const { return m_highlightColor; }

protected:
    void OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the keypad asks of the screen.
    CInputCtrl& KeyInLine() override { return *m_keyInLine; }
    void SetMessageText(const QString& text) override;
    void OnPageKey(ScreenPage page, ostrel::keypad::PageKey key) override;
    void ShowProgramInputTip() override;
    void OnProgramCharKey(wchar_t character) override;
    void OnOffsetKeyInChar() override;
    bool IsPositionRelativeView() const override;
    bool IsPositionAxisSelected() const override;
    void SelectPositionAxis(wchar_t axis) override;
    void OnFunctionKey(int controlId) override;
    void OnSoftKey(int controlId) override;
    // The machine keys of the external panel, on the operator panel.
    void OnMachineKey(PanelKeyCode code, unsigned char* state);

    void EmptyMessageCell();
    // Shows the key-in line cleared, and an empty message.
    void ShowKeyInLine();
    void SwitchTo(ScreenPage page);
    void PlaceStrips();
    void PaintBackground();
    // The keypad keys and the seven buttons under the screen, made before the
    // template layout.
    void CreateKeys();
    void StyleKeys();
    // Notifications from the controller.
    void OnPositionReadout(UINT message, WPARAM axis, wchar_t* text);
    bool OnAlarm(WPARAM wParam, LPARAM lParam);
    void OnSpindleTool(WPARAM wParam, LPARAM lParam);
    void OnFeedUnit(WPARAM wParam);
    void OnActualFeed(WPARAM wParam);
    void OnProgramText(ProgramWordTable* table);

    std::wstring m_systemFolder;
    int m_variantId;
    QString m_modelCode;
    COLORREF m_titleColor;
    COLORREF m_textColor = 0;
    COLORREF m_stripColor = RGB(192, 192, 192);
    COLORREF m_highlightColor = RGB(255, 255, 0);

    QString m_feedUnit = QStringLiteral("MM/MIN");
    float m_feed = 0.0f;
    int m_spindleSpeed = 0;
    unsigned char m_tool = 0;

    CPngImage m_background;
    QImage m_backgroundDc;

    QFont m_lcdFont;
    QFont m_labelFont;
    QFont m_fixedFont;
    QFont m_modelFont;
    QFont m_largeScreenFont;
    bool m_lcdInstalled = false;

    CMainStatic m_statusStrip;
    CWelmarcCoordinateStatic m_titleStrip;
    std::unique_ptr<CInputCtrl> m_keyInLine;
    CWelmarcCoordinateStatic m_messageLine;

    CPagePos m_posPage;
    std::unique_ptr<CPagePrg> m_programPage;
    std::unique_ptr<CPageOffset> m_offsetPage;
    CPageSystem m_systemPage;
    CPageMes m_messagePage;
    CPageGra m_graphPage;

    ScreenPage m_currentPage = kPagePos;
    ScreenPage m_pageBeforeAlarm = kPagePos;
    ostrel::keypad::MdiKeypad m_keypad{*this};
    CPngStreamMap m_pictureStreams;
    std::vector<CBitmapButtonEx*> m_keys;          // children of the window
    std::array<CCtrlButtonCustom*, 7> m_softKeys{};  // children of the window
    CDialogScaler m_scaler;
};

class OstrelSystemTF : public OstrelSystem {
public:
    using OstrelSystem::OstrelSystem;
};
