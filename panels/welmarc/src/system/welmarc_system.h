#pragma once
// WelmarcSystem: the one window of the Welmarc plug-in (template 500): the
// imitated screen (title, menu, status and command strips, input line,
// soft-key bar, right-hand status panel and eight page dialogs), the MDI
// keypad, the machine keys, three picture buttons and four pop-up lists. Its
// start-up binds it to the controller and leaves the screen hidden until
// the power state is shown. It owns everything it creates, fonts included.
// The soft keys, the keypad, the machine keys, the external keys and the
// controller's notifications decide what happens; the window carries it out
// on its widgets (KeypadTargets, OperatorScreen). GUI thread only.
#include "controls/input_ctrl_st.h"
#include "controls/soft_key_static.h"
#include "controls/welmarc_menu.h"
#include "keypad/keypad_targets.h"
#include "keypad/welmarc_keypad.h"
#include "notify/notifications.h"
#include "panel/external_keys.h"
#include "panel/operator_panel.h"
#include "panel/operator_screen.h"
#include "pages/welmarc_pages.h"
#include "softkeys/welmarc_controller.h"
#include "softkeys/welmarc_soft_keys.h"
#include "strips/command_static.h"
#include "strips/menu_static.h"
#include "strips/show_static.h"
#include "strips/title_static.h"

#include <panelframe/bitmap_button_ex.h>
#include <panelframe/button_st.h>
#include <panelframe/dialog_scaler.h>
#include <panelframe/system_base.h>

#include <QFont>
#include <QLabel>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <optional>

// A bitmap button that remembers which pictures it shows.
class CWelmarcBitmapButton : public CBitmapButtonEx {
public:
    using CBitmapButtonEx::CBitmapButtonEx;
    void SetBitmaps(UINT released, UINT pressed);
    UINT ReleasedBitmap() const { return m_released; }
    UINT PressedBitmap() const { return m_pressed; }

private:
    UINT m_released = 0;
    UINT m_pressed = 0;
};

// What the window's colour handler answers for one kind of control.
enum class CtlKind { Dialog, Static, Other };
struct CtlColors {
    std::optional<COLORREF> brush;      // the background brush, none: the null brush
    std::optional<COLORREF> fillFirst;  // filled before drawing (the input line)
    std::optional<COLORREF> textColor;
    bool transparent = false;
    const QFont* font = nullptr;
};

class WelmarcSystem : public CSystemBase, public welmarc::KeypadTargets, public welmarc::OperatorScreen {
public:
    static constexpr COLORREF kDialogColor = 0x00615140;

    // machineType: 1 milling, 0 turning; any other switches no system.
    explicit WelmarcSystem(unsigned char machineType);
    ~WelmarcSystem() override;

    // ---- CSystemBase ----
    int GetTemplateId() const override;
    void GetScreenRect(int* left, int* top, int* right, int* bottom) override;

    // Shows the screen while powered, blanks it otherwise (the keys stay).
    void ShowScreenForPower();
    // The colour handler's answer for a control of kind with id controlId.
    CtlColors OnCtlColor(CtlKind kind, int controlId) const;

    // A key's click: the keypad and soft keys (510-559), the machine keys
    // (560-603, 704, 2002, 2003); other ids do nothing.
    void OnCommand(int id);
    // A typed character into the active input, as the keypad decides.
    void TypeChar(QChar character);
    // PC keys and the mouse on the jog keys, through the keypad.
    BOOL PreTranslateMessage(platform::MSG* message) override;
    // The frame's cycle-start and feed-hold keys act as the window's own.
    void OnCycleStart() override;
    void OnFeedHold() override;
    void OnExternalKey(unsigned char* raw, unsigned char* keyCode, unsigned char* extra,
                       unsigned char* state) override;
    // The editor's program view, whether it is shown, and the program the
    // file page last opened or created.
    QWidget* GetProgramView() override;
    bool IsProgramOpenForEdit() override;
    void GetCurrentProgram(std::wstring& path, std::wstring& name) override;
    // The program-choice lists of the automatic and the editing function.
    void ShowRunProgramChoice();
    void ShowEditProgramChoice();
    // The file page as a window of its own over the middle of the screen.
    void PlaceFileDialog();

    welmarc::WelmarcSoftKeys& SoftKeys() { return m_softKeys; }
    welmarc::WelmarcKeypad& Keypad() { return m_keypad; }
    welmarc::WelmarcOperatorPanel& OperatorPanel() { return m_operatorPanel; }

    // ---- SoftKeyScreen / KeypadTargets ----
    void InitSoftKeyBar() override;
    void SetSoftKey(int index, const QString& caption, bool grey, bool pressed) override;
    void ShowList(const welmarc::PopupListLayout& list) override;
    void DestroyList(welmarc::MenuWindow window) override;
    bool IsPageVisible(welmarc::Page page) const override;
    void ShowPage(welmarc::Page page, bool show) override;
    void RedrawPage(welmarc::Page page) override;
    void ShowToolPage(bool offsetList) override;
    bool IsEditorViewVisible() const override;
    void SetEditorRunMode(bool running) override;
    void LoadEditorProgram(ProgramWordTable* code) override;
    void ReplaceEditorWord() override;
    void ReloadProgramText() override;
    void ClearMdiWords() override;
    void SetFilePageTitle(const QString& title) override;
    QString FilePageProgramName() const override;
    void SetLargeCoordinateTitle(const QString& title) override;
    void SetModeText(const QString& mode) override;
    void SetKeyLamp(int keyId, bool on) override;
    void ClearInputLine() override;
    int MachineType() const override;
    int FilePageFocus() const override;
    void FilePageNextFocus() override;
    void FilePageCursor(welmarc::Cursor cursor) override;
    bool FilePageEnter() override;
    void FilePageBackspace() override;
    void FileLineInsert(welmarc::FileLine line, wchar_t character) override;
    void FileLineDelete(welmarc::FileLine line) override;
    void InputInsertChar(wchar_t character) override;
    void InputBackspace() override;
    void InputDeleteChar() override;
    bool InputCaretMove(welmarc::Cursor cursor) override;
    void EditorInsertWord() override;
    void EditorCursorUpDown(welmarc::Cursor cursor) override;
    void EditorDeleteWord() override;
    void EditorViewCaret(welmarc::Cursor cursor) override;
    void EditorViewPage(bool down) override;
    bool EditorRunMode() const override;
    void MenuSelect(welmarc::MenuWindow window, welmarc::Cursor cursor) override;
    bool ToolPageCaretStarted() const override;
    void ToolListMove(welmarc::Cursor cursor) override;
    void ToolPage(bool down) override;
    void ToolPageEnter() override;
    void WorkCoordinateEnter() override;
    void WorkCoordinatePage(bool down) override;
    void ApplyWorkZeroInput() override;
    void MdiEnter() override;
    int ControlIdOf(HWND window) const override;
    BOOL BaseDialogPreTranslate(const platform::MSG& message) override;

    // ---- OperatorScreen ----
    void RestartEditorProgram(ProgramWordTable* code) override;
    void SetEditorLine(int line) override;
    ProgramWordTable* StoredProgram() const override;
    QString BuildMdiText() override;
    void SetButtonBitmaps(int buttonId, int up, int down) override;
    QString PanelCellText(int cellId) const override;
    void SetPanelCellText(int cellId, const QString& text) override;
    void SetStatusCellText(int cell, const QString& text) override;
    void SetLargeDisplayCell(int row, int column, const QString& text) override;
    void SetPositionGridCell(int row, int column, const QString& text) override;
    void ShowScreenForPower(bool on) override;
    void SetCoolantFlowing(bool flowing) override;
    void EchoModeLamps(unsigned char code) override;
    void EchoStepLamps(unsigned char code) override;
    void EchoToggleLamp(unsigned char code) override;
    void EchoSpindleLamps(unsigned char state) override;
    void PressSoftKey(int index) override;

    // ---- Children, for the keys, the soft keys and the pages ----
    CButtonST* Key(int controlId);
    CWelmarcBitmapButton* BitmapButton(int controlId);
    QLabel* Label(int controlId);
    CWinWelmarcTitleStatic& TitleStrip() { return m_titleStrip; }
    CWinWelmarcMenuStatic& MenuStrip() { return m_menuStrip; }
    CWinWelmarcShowStatic& StatusStrip() { return m_statusStrip; }
    CWinWelmarcCommandStatic& CommandStrip() { return m_commandStrip; }
    CInputCtrlST& InputLine() { return m_inputLine; }
    CSoftKeyStatic& SoftKeyBar() { return m_softKeyBar; }
    // 0 display, 1 program choice, 2 file management, 3 edit program.
    CWelmarcMenu& Menu(int index) { return *m_menus.at(static_cast<std::size_t>(index)); }
    CWinWelmarcPosRight& RightPanel() { return m_rightPanel; }
    CWinWelmarcCoordinate& CoordinatePage() { return m_coordinatePage; }
    CWinWelmarcPosAll& PositionPage() { return m_positionPage; }
    CWinWelmarcMdi& MdiPage() { return m_mdiPage; }
    CWINWelmarcAutoCoordinate& WorkCoordinatePage() { return m_workCoordinatePage; }
    CWinWelmarcOfs& OffsetPage() { return m_offsetPage; }
    CWINWelmarcEdit& EditorPage() { return m_editorPage; }
    CWINWelmarcDialog& FilePage() { return m_filePage; }

    const QFont& LargeFont() const { return m_largeFont; }
    const QFont& SmallFont() const { return m_smallFont; }
    const QFont& MediumFont() const { return m_mediumFont; }
    const QFont& KeyFont() const { return m_keyFont; }

    int UpperCase() const { return m_keypad.UpperCase(); }
    void SetUpperCase(int upper) { m_keypad.SetUpperCase(upper); }
    int DeleteFileFlag() const { return m_deleteFile; }
    void SetDeleteFileFlag(int flag) { m_deleteFile = flag; }
    QString m_currentFileName;
    // The soft-key menu steps (program choice, program, MDI, display).
    std::array<int, 4> m_softKeySteps{-1, -1, -1, -1};

protected:
    void OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CreateChildren();
    void StartController();
    void ApplyKeyFaces();
    void SetPageOwners();
    void PlaceScreen();
    void StyleStrips();
    void SetupMenus();
    void SetupEmergencyButton();
    void StartPositions();
    void SetupPowerButtons();
    void StyleLabel(QLabel& label);
    void OnDestroy();
    std::array<CWelmarcPage*, 8> Pages();
    QWidget* PageWidget(welmarc::Page page) const;

    unsigned char m_machineType;
    CDialogScaler m_scaler;
    std::array<CButtonST*, 94> m_keys{};
    QFont m_largeFont;
    QFont m_smallFont;
    QFont m_mediumFont;
    QFont m_keyFont;
    CSoftKeyStatic m_softKeyBar;
    std::array<std::unique_ptr<CWelmarcMenu>, 4> m_menus;
    CWinWelmarcPosRight m_rightPanel;
    CWinWelmarcMenuStatic m_menuStrip;
    CWinWelmarcTitleStatic m_titleStrip;
    CWinWelmarcShowStatic m_statusStrip;
    CWinWelmarcCoordinate m_coordinatePage;
    CWinWelmarcCommandStatic m_commandStrip;
    CWinWelmarcPosAll m_positionPage;
    CWinWelmarcMdi m_mdiPage;
    CWINWelmarcAutoCoordinate m_workCoordinatePage;
    CWinWelmarcOfs m_offsetPage;
    CWINWelmarcEdit m_editorPage;
    CWINWelmarcDialog m_filePage;
    CInputCtrlST m_inputLine;
    std::map<int, CWelmarcBitmapButton*> m_bitmapButtons;
    std::map<int, QLabel*> m_labels;
    COLORREF m_buttonFace = RGB(240, 240, 240);
    int m_deleteFile = 0;
    bool m_editorRunMode = false;

    // The logic the window carries out, built last: it reaches the widgets.
    welmarc::ConController m_controller;
    welmarc::WelmarcSoftKeys m_softKeys{*this, m_controller};
    welmarc::WelmarcKeypad m_keypad{*this, m_softKeys, m_controller};
    welmarc::WelmarcOperatorPanel m_operatorPanel{*this, m_controller};
    welmarc::WelmarcNotifications m_notifications{*this, m_controller, m_operatorPanel};
    welmarc::WelmarcExternalKeys m_externalKeys{m_keypad, m_softKeys, m_operatorPanel, *this};
};
