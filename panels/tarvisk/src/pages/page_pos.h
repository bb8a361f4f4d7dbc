#pragma once
// CPagePos: the position page (MONITOR). Four views chosen by the soft keys:
// POSI (large position display), COORDI (every coordinate system with a
// load meter), COMMAND (work position and the program around the running
// block) and SEARCH (the program list; INPUT loads the typed program for the
// next cycle start). The system window writes the controller's positions,
// spindle, tool, M code, feed and sequence number into the panels below; the
// page lays them out, sets the controller's position display mode for its
// view and paints. GUI thread only.
#include "editor/prg_edit.h"
#include "grid/list_panel.h"
#include "grid/pos_panel.h"
#include "pages/tarvisk_page.h"

#include <panelframe/dialog_scaler.h>

#include <QString>

#include <ctime>
#include <optional>

class QPainter;

class CPagePos : public CTarviskPage {
public:
    static constexpr int kPositionView = 0;
    static constexpr int kCoordinateView = 1;
    static constexpr int kCommandView = 2;
    // The program search view, whose program list the outer soft keys page.
    static constexpr int kSearchView = 3;

    CPagePos();

    // Remembers parent as the system window.
    bool Create(int templateId, QWidget* parent) override;

    // A first entry shows POSI; the controller's display mode follows the
    // view (SEARCH keeps the one it has).
    void OnEnter() override;
    // 1-4 choose POSI, COORDI, COMMAND, SEARCH (choosing the view shown does
    // nothing); 5 (MENU) refreshes. Always true.
    bool OnSoftKey(int key) override;
    // SEARCH view, no run moving or held: opens the program typed in key-in
    // line 0 into the program view and keeps its text for cycle start.
    void OnInput(CTarviskSys* owner) override;
    // The five key-in lines across the zone; captioned for the search.
    void Relayout(const RECT& keyInRect) override;
    void ProgramListPageUp();
    void ProgramListPageDown();

    // The title bar's clock text ("%H:%M:%S") for a time; none when the time
    // cannot be had as local time, empty when it cannot be formatted.
    static std::optional<QString> ClockText(std::time_t time);

    // Where the program view stands in the view shown.
    const RECT& ProgramViewRect() const { return programView.Rect(); }
    const RECT& MeterRect() const { return meterRect_; }

    CPosPanel mainPanel;    // 9 x 3, COORDI
    CPosPanel largePanel;   // 4 x 2, POSI
    CPosPanel statusPanel;  // 2 x 5, across the top of every view
    CPosPanel workPanel;    // 4 x 1, COMMAND
    CListPanel programList;  // SEARCH: four program numbers a row
    CPrgEdit programView;    // the program being run
    // The opened program's number as four digits.
    QString programNumberText;
    // The opened program's text, handed to the interpreter at cycle start.
    QString runText;

protected:
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnSize(int cx, int cy);
    // Labels, key-in layout and program-view placement.
    void Refresh();
    void WriteLabels();
    void RefillProgramList();
    void PlaceProgramView();
    void PaintMeter(QPainter& dc) const;
    void PaintPage(QPainter& dc) const;

    RECT meterRect_{};
    CTarviskSys* owner_ = nullptr;
    CDialogScaler scaler_;
};
