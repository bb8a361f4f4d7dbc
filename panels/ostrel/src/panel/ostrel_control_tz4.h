#pragma once
// OstrelControlTz4, operator panel type 2: an English panel of 45 skinned
// keys (mode keys with exclusive lamps, increment keys, jog keys around
// RAPID, switches, cycle and spindle keys), seven picture keys (emergency
// stop, power OFF and ON, two key switches, cycle stop and start), the
// spindle and feed override knobs and eight lamps. Like the first panel it
// calls the controller and the owning system window, registers itself as the
// controller's panel window and follows its notifications. GUI thread only.
#include "panel/picture_static.h"

#include <panelframe/control_panel_base.h>
#include <panelframe/custom_button_st.h>

#include <QFont>
#include <QImage>

#include <map>
#include <memory>
#include <vector>

class OstrelControlTz4 : public CControlPanelBase {
public:
    static constexpr int kTemplateId = 138;
    OstrelControlTz4();
    ~OstrelControlTz4() override;

    // Mouse messages of the jog keys, as the host hands them on: a left press
    // on an axis key jogs that axis (only while powered), a left release
    // stops the jog. 0 without a controller, else 1.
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
    void OnMstLockKey() override;
    void OnFeedOverrideKnob(unsigned char* position) override;
    void OnSpindleOverrideKnob(unsigned char* position) override;

    // A click of one of the panel's keys (WM_COMMAND).
    void OnCommand(int controlId);
    // A left press at point (panel coordinates): the knob under it turns to
    // the position it points at. False when no knob is there.
    bool OnKnobClick(QPoint point);
    void SelectFeedPosition(int position);
    void SelectSpindlePosition(int position);

    // ---- What the panel shows ----
    // Null for an id the panel lacks (also before it is created).
    CCustomButtonST* Key(int controlId) const;
    PictureStatic* Lamp(int controlId) const;
    PictureStatic* FeedKnob() const { return m_feedKnob.get(); }
    PictureStatic* SpindleKnob() const { return m_spindleKnob.get(); }
    bool IsLampLit(int controlId) const;
    bool IsKeyLit(int controlId) const;
    // The released face a picture key shows, 0 when none.
    UINT PictureKeyFace(int controlId) const;
    // Keys whose skin file was named but could not be read.
    const std::vector<int>& MissingSkins() const { return m_missingSkins; }

protected:
    void OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void CreateControls();
    void SetUpPictureKeys();
    void SetUpKeys();
    void PlaceAxisKeysAroundRapid();
    void SetPictureKey(int controlId, UINT released, UINT pressed);
    void SetLamp(int controlId, bool lit);
    void SetKeyState(int controlId, int state);
    void ShowFeed(int position);
    void ShowSpindle(int position);

    void OnPowerOn();
    void OnPowerOff();
    void OnEmergencyStop();
    void OnProgramLock();
    void OnModeKey(int controlId, int mode);
    void OnStepKey(int controlId, double step);
    void OnSwitchKey(int controlId, unsigned char (*toggle)());
    void OnCoolant();
    void OnRapid();
    void OnSpindle(int direction);

    void OnSpindleState(WPARAM state);
    void OnReferenceLamp(WPARAM axis, LPARAM on);
    void OnCycleState(WPARAM running, LPARAM powered);
    void OnMCode(WPARAM code);

    QFont m_fontA;
    QFont m_fontB;
    QFont m_fontC;
    QFont m_labelFont;
    std::map<UINT, QImage> m_pictures;
    std::map<int, std::unique_ptr<CCustomButtonST>> m_keys;
    std::map<int, std::unique_ptr<CCustomButtonST>> m_pictureKeys;
    std::map<int, UINT> m_pictureKeyFaces;
    std::map<int, std::unique_ptr<PictureStatic>> m_lamps;
    std::unique_ptr<PictureStatic> m_spindleKnob;
    std::unique_ptr<PictureStatic> m_feedKnob;
    std::vector<int> m_missingSkins;
};
