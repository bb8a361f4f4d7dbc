#pragma once
// CPagePrgCheckF: the CHECK screen of the F variants' PROGRAM page. All four
// position readouts at once (relative, absolute, machine, distance to go) in
// the upper left, the feed in large digits, part count, run and cycle time
// and a title bar above the program text on the right, the modal G codes and
// modal values below. It takes the same values as the D screen; offset
// numbers and the tool have no place here. GUI thread only.
#include "pages/program_check_page.h"

#include <panelframe/base_static.h>

#include <QFont>

#include <array>

class CPagePrgCheckF : public CPagePrgCheck {
public:
    static constexpr int kTemplateId = 1000;
    // Relative, absolute, machine, distance to go.
    static constexpr std::array<int, 4> kPositionBlockIds{1019, 999, 1000, 1001};
    static constexpr int kFeedLineId = 1021, kCountLineId = 1020, kTimeBlockId = 1024, kModalBlockId = 996,
                         kGCodeBlockId = 1022, kTitleBarId = 1023;

    explicit CPagePrgCheckF(const CPagePrg* page);

    void SetPositionView(int relative) override;
    void ShowMCode(int code) override;
    void ShowOffsetNumber(int kind, int number) override;
    void ShowToolFeedSpeed(unsigned char tool, float feed, int speed, const QString& unit) override;
    // readout: 0 relative, 1 absolute, 2 machine, 4 distance to go (any
    // other: relative).
    void ShowPosition(const wchar_t* text, int axis, int readout) override;
    void ShowPartCount(int count) override;
    // Either pointer may be null: that time keeps its text.
    void ShowRunTime(const wchar_t* runTime, const wchar_t* cycleTime) override;
    void ShowFeedUnit(const QString& unit) override;

    // 0 relative, 1 absolute, 2 machine, 3 distance to go.
    CWelmarcCoordinateStatic& PositionBlockOf(int index) { return m_positions[static_cast<std::size_t>(index)]; }
    CWelmarcCoordinateStatic& FeedLine() { return m_feedLine; }
    CWelmarcCoordinateStatic& CountLine() { return m_countLine; }
    CWelmarcCoordinateStatic& TimeBlock() { return m_timeBlock; }
    CWelmarcCoordinateStatic& ModalValues() { return m_modalValues; }
    CWelmarcCoordinateStatic& GCodeBlock() { return m_gCodes; }
    CBaseStatic& TitleBar() { return m_titleBar; }

protected:
    void OnInitDialog() override;

private:
    void PlaceControls();
    void InitPositionBlocks();
    void InitFeedLine();
    void InitCountAndTime();
    void InitModalBlocks();
    void InitProgramView();

    QFont m_digitFont;
    std::array<CWelmarcCoordinateStatic, 4> m_positions;
    CWelmarcCoordinateStatic m_feedLine;
    CWelmarcCoordinateStatic m_countLine;
    CWelmarcCoordinateStatic m_timeBlock;
    CWelmarcCoordinateStatic m_modalValues;
    CWelmarcCoordinateStatic m_gCodes;
    CBaseStatic m_titleBar;
    bool m_ready = false;
};
