#pragma once
// WelmarcSystem: the one window of the Welmarc plug-in (template 500): the
// imitated screen (title, menu, status and command strips, input line,
// soft-key bar, right-hand status panel and eight page dialogs), the MDI
// keypad, the machine keys, three picture buttons and four pop-up lists. Its
// start-up binds it to the controller and leaves the screen hidden until
// the power state is shown. It owns everything it creates, fonts included.
// GUI thread only.
#include "controls/input_ctrl_st.h"
#include "controls/soft_key_static.h"
#include "controls/welmarc_menu.h"
#include "pages/welmarc_pages.h"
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

class WelmarcSystem : public CSystemBase {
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

    // Key 510 ("A" with the upper-case flag, else "X") and 534 (space).
    void OnCommand(int id);
    // A typed character into the active input: the file page's line by its
    // focus while that page is visible, else the input line while the
    // editor page is visible.
    void TypeChar(QChar character);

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

    int UpperCase() const { return m_upperCase; }
    void SetUpperCase(int upper) { m_upperCase = upper; }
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
    int m_upperCase = 0;
    int m_deleteFile = 0;
};
