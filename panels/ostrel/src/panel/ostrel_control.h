#pragma once
// The two operator panels of the Ostrel plug-in: type 1 and type 2.
//
// OstrelControl, type 1: the machine-side panel beside the screen. Five
// rotary knobs (mode, jog axis, rapid, feed and spindle override), power ON
// and OFF, cycle start and stop, emergency stop, the program-protect key
// switch, nineteen keys with lamps and nine indicator lamps. Every action
// becomes a controller call or a call of the owning system window; the lamps
// follow the controller's notifications, which reach the panel because it
// registers itself as the controller's panel window. The external key panel
// reaches the same actions through the key and knob operations. GUI thread
// only.
#include "panel/knob_hit_test.h"
#include "panel/operator_pictures.h"
#include "panel/ostrel_control_tz4.h"
#include "panel/picture_static.h"

#include <panelframe/bitmap_button_ex.h>
#include <panelframe/button_st.h>
#include <panelframe/control_panel_base.h>

#include <QFont>
#include <QImage>

#include <array>
#include <map>
#include <memory>
#include <vector>

class QLabel;

class OstrelControl : public CControlPanelBase {
public:
    static constexpr int kTemplateId = 139;
    OstrelControl();
    ~OstrelControl() override;

    // Mouse messages of the jog keys (as the host hands them on): a press of
    // either button on jog + or jog - starts the jog of the selected axis; a
    // left release anywhere, or the release of the button that started it,
    // stops it. Always lets the message go on.
    BOOL PreTranslateMessage(platform::MSG* message) override;

    void OnEmergencyStopKey() override;
    void OnPowerOffKey() override;
    void OnPowerOnKey() override;
    void OnHandleModeKey() override;
    void OnAutoModeKey() override;
    void OnRefModeKey() override;
    void OnRapidKey() override;
    void OnMdiModeKey() override;
    void OnJogModeKey() override;
    void OnIncModeKey() override;
    void OnEditModeKey() override;
    void OnSingleBlockKey() override;
    void OnDryRunKey() override;
    void OnBlockSkipKey() override;
    void OnOptionalStopKey() override;
    void OnCoolantOnKey() override;
    void OnCoolantOffKey() override;
    void OnMstLockKey() override;
    void OnZAxisLockKey() override;
    void OnMachineLockKey() override;
    // As a click on the knob's position of that index; others do nothing.
    void OnModeKnob(unsigned char* position) override;
    void OnRapidOverrideKnob(unsigned char* position) override;
    void OnAxisKnob(unsigned char* position) override;
    void OnFeedOverrideKnob(unsigned char* position) override;
    void OnSpindleOverrideKnob(unsigned char* position) override;

    // A click of one of the panel's buttons or keys (WM_COMMAND).
    void OnCommand(int controlId);
    // A left press on the panel at point (panel coordinates): the knob under
    // it turns to the position it points at. False when no knob is there.
    bool OnKnobClick(QPoint point);
    // What a click on that position of the knob does.
    void SelectKnobPosition(ostrel::Knob knob, int position);

    // ---- What the panel shows ----
    // Null for an id the panel lacks (also before it is created).
    CButtonST* Key(int controlId) const;
    CBitmapButtonEx* PictureButton(int controlId) const;
    PictureStatic* Lamp(int controlId) const;
    PictureStatic* KnobPicture(ostrel::Knob knob) const;
    bool IsLampLit(int controlId) const;
    // The released picture a two-picture button shows, 0 when none.
    UINT ButtonPicture(int controlId) const;
    // The knob's rectangle in panel coordinates.
    QRect KnobRect(ostrel::Knob knob) const;

protected:
    void OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void CreateControls();
    void SetUpKeys();
    // Loads the pair into the button, sizes it to the released picture and repaints it.
    void SetButtonPictures(int controlId, ostrel::panel_picture::ButtonPictures pictures);
    // One picture whether pressed or not.
    void SetButtonPicture(int controlId, UINT picture);
    void SetLamp(int controlId, bool lit);
    void SetKeyState(int controlId, int state);
    void SetJogPressMode(int mode);
    void ShowKnob(ostrel::Knob knob, int position);
    void SelectMode(int position);

    // Commands.
    void OnPowerOn();
    void OnPowerOff();
    void OnEmergencyStop();
    void OnProgramProtect();
    // A switch key: when powered its lamp takes the new state, echoed out.
    void OnSwitchKey(int controlId, unsigned char (*toggle)(), unsigned char lampCode);
    void OnDryRun();
    void OnCoolant(bool on);
    // In MEM mode the cycle is held and cycle start goes dark.
    void HoldCycleInMemMode();

    // Notifications.
    void OnReferenceLamp(WPARAM axis, LPARAM on);
    void OnSpindleState(WPARAM state);
    void OnAlarm(WPARAM wParam);
    void OnCycleState(WPARAM running, LPARAM powered);
    void OnMCode(WPARAM code);

    // The button that started the running jog (WM_LBUTTONDOWN or
    // WM_RBUTTONDOWN), 0 when none.
    UINT m_jogButton = 0;

    QFont m_keyFont;
    std::map<UINT, QImage> m_knobPictures;
    QImage m_lampOff;
    QImage m_lampOn;

    std::map<int, std::unique_ptr<CBitmapButtonEx>> m_pictureButtons;
    std::map<int, UINT> m_buttonPictures;
    std::array<std::unique_ptr<PictureStatic>, 5> m_knobs;
    std::map<int, std::unique_ptr<PictureStatic>> m_lamps;
    std::map<int, std::unique_ptr<CButtonST>> m_keys;
    std::vector<std::unique_ptr<QLabel>> m_captions;
};

// Operator panels are as wide as the system window and this high.
constexpr int kOperatorPanelHeight = 287;

// The panel of panelType (1 or 2), not yet created; null for another type.
std::unique_ptr<CControlPanelBase> MakeOperatorPanel(int panelType);
