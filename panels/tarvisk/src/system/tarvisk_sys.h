#pragma once
// CTarviskSys: the Tarvisk system window (template 1001): the imitated
// screen (title bar, one of four pages, key-in zone with status line,
// soft-key bar), the MDI keypad and the Ready lamp. It starts the controller
// when created, receives the controller's notifications, switches the pages
// and runs the title bar's clock. GUI thread only.
#include "keys/cc_button_st.h"
#include "pages/tarvisk_pages.h"
#include "screen/edit_box.h"
#include "screen/main_menu.h"
#include "screen/round_lamp.h"
#include "screen/title_bar.h"

#include <panelframe/dialog_scaler.h>
#include <panelframe/system_base.h>

#include <QFont>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class ProgramWordTable;

class CTarviskSys : public CSystemBase {
public:
    static constexpr int kTemplateId = 1001;
    static constexpr int kKeyCount = 56;
    static constexpr int kFirstKeyId = 1000;
    static constexpr int kKeyInLineCount = 5;

    CTarviskSys();
    ~CTarviskSys() override;

    // CSystemBase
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
    void OnExternalKey(unsigned char* raw, unsigned char* keyCode, unsigned char* extra,
                       unsigned char* state) override;
    // The PC keys (key-down only); every message is answered TRUE.
    BOOL PreTranslateMessage(platform::MSG* message) override;

    // A keypad key (ids 1000-1055) as its click does it.
    void PressKey(int id);
    // A typed character: into the program page's editors where it takes
    // them, otherwise into the active key-in line.
    void OnKeyChar(wchar_t ch);
    // Moves the cursor of the active key-in line, or to the line before or
    // after it (lineCount lines in use).
    void KeyInCursorLeft();
    void KeyInCursorRight(int lineCount);
    // Told of every key operation handed to a page: the page number, the
    // operation's name and its argument (0 when it has none).
    std::function<void(int page, const char* operation, int argument)> pageKeyObserver;

    // n: 0 position, 1 offset, 2 program, 3 diagnosis. Only while powered;
    // the program page is entered again on every call, the others once.
    void ShowPage(int n);
    void PaintTitleColours();
    // Opens the program whose number is typed in key-in line 0 into editor.
    bool OpenTypedProgram(CPrgEdit& editor);
    // Opens program number into editor as OpenTypedProgram does.
    bool OpenProgram(CPrgEdit& editor, int number);
    // Key-in line 0 read as a decimal number: its leading digits, 0 for none.
    int TypedProgramNumber();
    void RelayoutKeyIn();

    int Page() const { return page_; }
    const RECT& ScreenRect() const { return screenRect_; }
    const RECT& KeyInRect() const { return keyInRect_; }
    bool IsClockRunning() const { return clockTimer_.isActive(); }
    int ClockStarts() const { return clockStarts_; }
    // What the screen shows: 0 the power-off screen, 1 the start screen, 2 a
    // page.
    int ScreenState() const;
    const QString& ProgramText() const { return programText_; }
    // The clock's tick (the title bar's time cell on the position page).
    void OnClockTick();

    CPagePos& PositionPage() { return posPage_; }
    CPageOfs& OffsetPage() { return ofsPage_; }
    CPagePrg& ProgramPage() { return prgPage_; }
    CPageDgn& DiagnosisPage() { return dgnPage_; }
    CTarviskPage& PageWidget(int n);
    CEditBox& KeyInLine(int index) { return keyInLines_[static_cast<std::size_t>(index)]; }
    CTitleBar& TitleBar() { return titleBar_; }
    CMainMenu& SoftKeyBar() { return softKeyBar_; }
    RoundLamp& ReadyLamp() { return readyLamp_; }
    CCButtonST* Key(int id);
    bool HasScreenFont() const { return screenFont_.has_value(); }
    // The fonts the pages draw their menus, lists and tables with.
    const QFont& MenuFont() const { return menuFont_; }
    const QFont& LargeFont() const { return largeFont_; }
    const QFont& TitleFont() const { return titleFont_; }
    // Null when its face could not be installed.
    const QFont* ScreenFont() const { return screenFont_ ? &*screenFont_ : nullptr; }

    bool shift = false;
    int activeLine = 0;

protected:
    void OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateKeys();
    void OnKeyClicked(int id);
    void OnSoftKey(int index);
    void OnDeleteOrCancel(bool cancel);
    void OnCursorKeyPressed(int id);
    void OnEnterKey();
    void NotePageKey(int page, const char* operation, int argument = 0);
    void RedrawKeyIn();
    void RedrawScreen();
    void PaintScreen(QPainter& dc);
    void PaintKeyIn(QPainter& dc);
    void OnProgramTable(const ProgramWordTable* table);
    void OnAxisText(UINT message, WPARAM axis, wchar_t* text);

    QFont keyFont_;
    QFont titleFont_;
    QFont menuFont_;
    QFont arrowFont_;
    QFont splashFont_;
    QFont largeFont_;
    QFont inputFont_;
    std::optional<QFont> screenFont_;
    CDialogScaler scaler_;
    RECT screenRect_{};
    RECT keyInRect_{};
    bool initialised_ = false;
    bool programTextShown_ = false;
    CPagePrg prgPage_;
    CPagePos posPage_;
    CPageOfs ofsPage_;
    CPageDgn dgnPage_;
    int page_ = -1;
    std::array<std::unique_ptr<CCButtonST>, kKeyCount> keys_;
    RoundLamp readyLamp_;
    CTitleBar titleBar_;
    CMainMenu softKeyBar_;
    std::array<CEditBox, kKeyInLineCount> keyInLines_;
    QTimer clockTimer_;
    int clockStarts_ = 0;
    QString programText_;
};
