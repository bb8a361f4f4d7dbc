#pragma once
// CTarviskCtrl: the Tarvisk operator panel (template 1002), under the system
// window: power, emergency stop, program protect, cycle start and feed hold
// as picture keys; mode, jog, rapid, step, spindle, turret, coolant and
// switch keys; the feed-override knob and eight lamps. Each key calls the
// controller and shows the state it answers; the lamps go to the external
// key panel too. It registers itself with the controller as the receiver of
// the operator panel's notifications (reference, spindle, alarm, cycle and
// M-code) and answers the operator-panel operations the external key codes
// call. GUI thread only.
#include "panel/ctrl_layout.h"
#include "panel/ctrl_rules.h"
#include "screen/round_lamp.h"

#include <panelframe/bitmap_button_ex.h>
#include <panelframe/control_panel_base.h>
#include <panelframe/custom_button_st.h>

#include <QFont>
#include <QImage>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QLabel;

class CTarviskCtrl : public CControlPanelBase {
public:
    static constexpr int kTemplateId = 1002;
    static constexpr int kHeight = 365;

    // The lamps, in the order of their captions.
    enum LampIndex { kLampX, kLampY, kLampZ, kLamp4th, kLampAlarm, kLampLub, kLampPress, kLampTool, kLampCount };

    CTarviskCtrl();
    ~CTarviskCtrl() override;

    // The mouse as the host hands it on: a press on a jog key jogs that axis
    // (only while powered), the release of the button that started it
    // stops it, and every left release stops the jog. 0 without a
    // controller, else 1.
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
    void OnEditModeKey() override;
    void OnSingleBlockKey() override;
    void OnDryRunKey() override;
    void OnBlockSkipKey() override;
    void OnOptionalStopKey() override;
    void OnCoolantOnKey() override;
    void OnMstLockKey() override;
    void OnZAxisLockKey() override;
    void OnStepKey1() override;
    void OnStepKey2() override;
    void OnStepKey3() override;
    void OnStepKey4() override;
    void OnSpindleOverrideUpKey() override;
    void OnSpindleOverrideDownKey() override;
    void OnSpindleOverride100Key() override;
    // *position 0-22 turns the knob there; other values do nothing.
    void OnFeedOverrideKnob(unsigned char* position) override;

    // A click of one of the panel's keys (also WM_COMMAND with the id).
    void OnCommand(int controlId);
    // A left press at point (panel coordinates): on the knob, the knob
    // turns to the position it points at (if any). False off the knob.
    bool OnKnobClick(QPoint point);
    // Sets the feed override of position 0-22 and shows the knob there.
    void SelectFeedPosition(int position);

    // ---- What the panel shows ----
    // Null for an id the panel lacks (also before it is created).
    CCustomButtonST* Key(int controlId) const;
    CBitmapButtonEx* PictureKeyOf(int controlId) const;
    // The pictures a picture key shows, released and pressed; zeros for an
    // id the panel lacks.
    tarvisk::ctrl::ButtonFaces PictureKeyFaces(int controlId) const;
    QLabel* Knob() const { return m_knob.get(); }
    bool IsKeyLit(int controlId) const;
    const RoundLamp& Lamp(int index) const { return m_lamps[static_cast<std::size_t>(index)]; }
    bool IsLampLit(int index) const;
    int FeedPosition() const { return m_feedPosition; }
    // The picture files of keys that could not be read.
    const std::vector<std::wstring>& MissingPictures() const { return m_missingPictures; }

    // Where a key's picture file is: the program folder's skin or picture
    // folder; empty for a key without one.
    static std::wstring KeyPicturePath(const tarvisk::ctrl::KeyRow& row);

protected:
    void OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void CreateControls();
    void SetUpStatics();
    void SetUpLamps();
    void SetUpPictureKeys();
    void SetUpKeys();
    void SetPictureKey(int controlId, tarvisk::ctrl::ButtonFaces faces);
    void SetKeyLit(int controlId, bool lit);
    void SetLamp(int index, bool on);
    void ShowKnob(int position);

    void OnPowerOn();
    void OnPowerOff();
    void OnEmergencyStop();
    void OnProgramProtect();
    void OnModeKey(int controlId, int mode);
    void OnRapid();
    void OnStepKey(int step);
    void OnSpindleOverrideStep(bool up);
    void OnSpindle100();
    void OnCoolant();
    void OnSwitchKey(int controlId, unsigned char (*toggle)(), unsigned char lampCode);

    void OnReferenceLamp(WPARAM axis, LPARAM on);
    void OnSpindleState(WPARAM state);
    void OnAlarm(WPARAM alarm);
    void OnCycleState(WPARAM running);
    void OnMCode(WPARAM code);

    QFont m_keyFont;
    QFont m_lampFont;
    QFont m_staticFont;
    std::array<RoundLamp, kLampCount> m_lamps;
    tarvisk::ctrl::RaisedAlarms m_alarms;
    std::array<QImage, tarvisk::ctrl::kFeedKnobPositions> m_knobPictures;
    std::vector<std::unique_ptr<QLabel>> m_statics;
    std::map<int, std::unique_ptr<CBitmapButtonEx>> m_pictureKeys;
    std::map<int, tarvisk::ctrl::ButtonFaces> m_pictureKeyFaces;
    std::unique_ptr<QLabel> m_knob;
    std::map<int, std::unique_ptr<CCustomButtonST>> m_keys;
    int m_feedPosition = tarvisk::ctrl::kFeedKnobStart;
    // The mouse button whose press started the jog under way; 0 for none.
    UINT m_jogButton = 0;
    std::vector<std::wstring> m_missingPictures;
};
