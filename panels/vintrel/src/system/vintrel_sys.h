#pragma once
// CVintrelSYS: the one window of the Vintrel plug-in, 800 x 755, the whole
// imitated control as one skinned picture: the screen (title strip, seven
// pages in one 400 x 280 area, input line, REF caption, soft-key bar), the
// MDI keypad and the operator panel (picture keys, 39 lamps, five bitmap
// buttons, the feed-override knob). It switches the controller to its system
// folder, sets the controller's start state and owns the power, emergency
// and page keys. The other keys (keys/) and the controller's notifications
// end in its handlers too. GUI thread only.
#include "controls/ctrl_knob.h"
#include "controls/ctrl_static_key.h"
#include "controls/soft_key_bar.h"
#include "keys/key_context.h"
#include "keys/keypad_tables.h"
#include "keys/operator_tables.h"
#include "pages/vintrel_pages.h"

#include <panelframe/bitmap_button_ex.h>
#include <panelframe/coordinate_static.h>
#include <panelframe/ctrl_button_custom.h>
#include <panelframe/dialog_scaler.h>
#include <panelframe/input_ctrl.h>
#include <panelframe/png_image.h>
#include <panelframe/png_stream_map.h>
#include <panelframe/system_base.h>

#include <QFont>
#include <QRect>
#include <QString>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// A bitmap button that remembers which pictures it shows.
class CVintrelBitmapButton : public CBitmapButtonEx {
public:
    using CBitmapButtonEx::CBitmapButtonEx;
    void SetBitmaps(UINT released, UINT pressed);
    UINT ReleasedBitmap() const { return m_released; }
    UINT PressedBitmap() const { return m_pressed; }

private:
    UINT m_released = 0;
    UINT m_pressed = 0;
};

class CVintrelSYS : public CSystemBase {
public:
    static constexpr int kPanelKeyCount = 104;

    // machineType: 1 milling, any other value turning.
    explicit CVintrelSYS(unsigned char machineType);
    ~CVintrelSYS() override;

    // ---- CSystemBase ----
    QWidget* GetProgramView() override;
    bool IsProgramOpenForEdit() override;
    void GetCurrentProgram(std::wstring& path, std::wstring& name) override;
    void GetScreenRect(int* left, int* top, int* right, int* bottom) override;
    void OnExternalKey(unsigned char* raw, unsigned char* keyCode, unsigned char* extra,
                       unsigned char* state) override;

    // ---- Keys ----
    void OnEmergencyKey();
    void OnPowerOnKey();
    void OnPowerOffKey();
    void OnPosKey();
    void OnPrgKey();
    void OnOftKey();
    void OnParKey();
    void OnGraKey();
    void OnSetKey();
    void OnIndKey();
    // The JOG mode key and the X1000 / 100% step key.
    void OnJogKey();
    void OnX1000Key();
    // The click of a key of the window (a WM_COMMAND with its id); the
    // external panel and the PC keyboard run the same.
    void OnCommand(int controlId);
    // The PC keyboard and the mouse on the jog keys.
    BOOL PreTranslateMessage(platform::MSG* message) override;
    // Cycle start (the two cycle-start keys, code 101, message 1342) and
    // feed hold (the two feed-hold keys).
    void RunCycleStart();
    void RunFeedHold();
    // The knob's position 0 - 20 as the feed override.
    void ApplyKnobFeedrate(unsigned long position);

    // Shows the current page's dialog and hides the others; all hidden while
    // the panel's power is off.
    void ShowPage();
    // The page-menu legends of the current page-menu level.
    void SetPageMenuLabels();
    // Five legends into the soft-key bar, English or Chinese by the
    // controller's language.
    void SetSoftKeyLegends(const std::array<const char*, 5>& english, const std::array<const char*, 5>& chinese);

    // ---- Screen ----
    void SetTitleCell(int column, const QString& text);
    QString TitleCell(int column) const;
    CWelmarcCoordinateStatic& TitleStrip() { return m_titleStrip; }
    CWelmarcCoordinateStatic& RefCaption() { return m_refCaption; }
    vintrel::CMainStatic& SoftKeyBar() { return m_softKeys; }
    CInputCtrl& InputLine() { return m_inputLine; }

    // ---- State, for the key handling and the pages ----
    int CurrentPage() const { return m_currentPage; }
    bool PanelPowerOn() const { return m_panelPower != 0; }
    int PageMenuFlag() const { return m_pageMenuFlag; }
    bool ShiftOn() const { return m_shift != 0; }
    vintrel::keys::VintrelKeyContext KeyContext();
    // Lamp index (control 1500 + index) lit or dark; its picture follows.
    void SetLamp(int index, bool lit);
    bool LampLit(int index) const;
    // The PRG program view shows a run (cursor line) rather than an edit.
    void SetProgramRunMode(bool on);
    bool ProgramRunMode();
    int PageMenuLevel() const { return m_pageMenuLevel; }
    void SetPageMenuLevel(int level) { m_pageMenuLevel = level; }
    // The page dialog shown for page (0 - 7), null for another value.
    CVintrelPage* PageFor(int page);
    CVintrelPos& PosPage() { return m_pos; }
    CVintrelPrg& PrgPage() { return m_prg; }
    CVintrelSet* SetPage() { return m_set.get(); }
    CVintrelOffset& OffsetPage() { return m_offset; }
    CVintrelPar& ParPage() { return m_par; }
    CVintrelGra& GraPage() { return m_gra; }
    CVintrelIndex& IndexPage() { return m_index; }
    CCtrlButtonCustom* PanelKey(int controlId);
    CCtrlStaticKey* Lamp(int index) const;
    // The feed-override knob (control 562): its clicks post WM_KNOB_POSITION
    // (controls/vintrel_messages.h) to this window's handle, where
    // WindowProc takes them.
    CCtrlKnob& Knob() { return m_knob; }
    CVintrelBitmapButton* BitmapButton(int controlId);
    const CPngStreamMap& Pictures() const { return m_pictures; }
    bool HasLcdFont() const { return m_hasLcdFont; }
    // The screen's fonts for the pages: Arial 14, and the LCD face at 25
    // (Arial 14 when the LCD face could not be installed).
    const QFont* PanelFont() const { return &m_panelFont; }
    const QFont* LcdFont() const { return m_hasLcdFont ? &m_lcdFont25 : &m_panelFont; }
    // The machine type given at construction: milling, else turning.
    bool IsMilling() const { return m_machineType == 1; }
    // The icon file of a panel key (empty without one) and its layout.
    std::filesystem::path IconFile(int controlId) const;
    int IconLayout(int controlId) const;

    // The five painted captions (over power on, power off, cycle stop, cycle
    // start and the knob) in the controller's current language, with their
    // rectangles.
    struct PaintedCaption {
        QRect rect;
        QString text;
    };
    std::vector<PaintedCaption> PaintedCaptions() const;

protected:
    void OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;
    // The controller's notifications, the knob and WM_COMMAND.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CreateChildren();
    void LoadPictures();
    void CreateFonts();
    void CreatePages();
    void PlaceScreen();
    void StyleScreen();
    void SetupLamps();
    void SetupKnob();
    void SetupBitmapButtons();
    void SetupPanelButtons();
    void SetEnglishCaptions();
    void StartController();
    void ConnectKeys();
    // A page key: while powered, page becomes current, steps run, then the
    // page is shown.
    void SwitchPage(int page, const std::function<void()>& steps);
    // ---- Keys ----
    void ConnectOperatorKeys();
    void OnModeKey(const vintrel::keys::ModeKey& key);
    void OnModePageSetup(int mode);
    void OnStepKey(const vintrel::keys::StepKey& key);
    void OnSwitchKey(const vintrel::keys::SwitchKey& key);
    bool OnEditKey(int controlId);
    void OnCursorKey(vintrel::keys::CursorAction action);
    void OnSoftKey(int controlId);
    void OnSoftPrevious();
    void OnSoftNext();
    void OnMenuChoice(vintrel::keys::MenuChoice choice);
    void OnPageSoftKey(const vintrel::keys::PageSoftKey& key);
    void OnPcKey(WPARAM virtualKey);
    void OnTypedCharacter(char character);
    BOOL OnLeftButton(const platform::MSG& message, bool down);
    QWidget* ControlUnder(const platform::MSG& message);
    void KeyIn(char character);
    void RunExternalAction(const vintrel::keys::ExternalAction& action);
    // ---- Notifications ----
    void OnPositionText(UINT message, WPARAM axis, wchar_t* text);
    void OnCurrentLine(WPARAM line);
    void OnRunTime(wchar_t* runTime, wchar_t* cycleTime);
    void OnSpindleTool(WPARAM speed, LPARAM tool);
    void OnSpindleState(WPARAM state);
    void OnCycleState(WPARAM running);
    void OnProgramText(const ProgramWordTable* table, bool reload);
    void OnMCode(WPARAM code);
    void OnPartCount(WPARAM count);
    void OnActualFeed(WPARAM feed);
    void OnSequenceNumber(WPARAM number);
    void SetEmergencyBitmap(bool engaged);

    unsigned char m_machineType;
    CPngStreamMap m_pictures;
    std::array<CCtrlStaticKey*, 39> m_lamps{};
    CPngImage m_background;
    std::map<int, CVintrelBitmapButton*> m_bitmapButtons;
    std::array<CCtrlButtonCustom*, kPanelKeyCount> m_panelKeys{};
    std::array<std::filesystem::path, kPanelKeyCount> m_iconFiles;
    QFont m_keyFont;
    QFont m_panelFont;
    QFont m_lcdFont20;
    QFont m_lcdFont25;
    bool m_hasLcdFont = false;
    CVintrelPos m_pos;
    CVintrelPrg m_prg;
    CVintrelGra m_gra;
    CVintrelPar m_par;
    std::unique_ptr<CVintrelSet> m_set;
    CVintrelIndex m_index;
    CVintrelOffset m_offset;
    int m_currentPage = 0;
    int m_panelPower = 0;
    int m_pageMenuLevel = 0;
    int m_pageMenuFlag = 1;
    int m_shift = 0;
    CWelmarcCoordinateStatic m_titleStrip;
    CWelmarcCoordinateStatic m_refCaption;
    vintrel::CMainStatic m_softKeys;
    CInputCtrl m_inputLine;
    CCtrlKnob m_knob{15.0};
    CDialogScaler m_scaler;
    std::map<int, int> m_keyIndex;
};
