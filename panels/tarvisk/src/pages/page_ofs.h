#pragma once
// CPageOfs: the offset page (TOOL PARAM). Four views: the tool offset list
// (four values a tool, kept by the interpreter), a tool register table and a
// tool life screen that hold nothing of their own, and the work offset list
// (EXT and G54-G59). Values typed into the system window's key-in lines are
// stored with INPUT. GUI thread only.
#include "grid/list_panel.h"
#include "grid/pos_panel.h"
#include "pages/tarvisk_page.h"

#include <panelframe/dialog_scaler.h>

#include <QSize>
#include <QString>

#include <optional>

class QPaintEvent;
class QResizeEvent;

namespace tarvisk {

// The number at the start of a key-in line as a C program reads an integer
// (blanks, a sign, digits); nothing without a digit or beyond int.
std::optional<int> LeadingInteger(const QString& text);
// The decimal number at the start of a key-in line as a C program reads it
// (blanks, a sign, digits with one point, an exponent); nothing without a
// digit or beyond double. Letters are not read as hexadecimal digits or
// infinity.
std::optional<double> LeadingDecimal(const QString& text);

}  // namespace tarvisk

class CPageOfs : public CTarviskPage {
public:
    enum View { kNoView = -1, kOffsetView = 0, kRegisterView = 1, kLifeView = 2, kWorkView = 3 };
    static constexpr int kToolCount = 200;
    static constexpr int kOffsetColumns = 5;
    static constexpr int kRegisterRows = 10;
    static constexpr int kRegisterColumns = 9;
    // 54-59 G54-G59, 60 EXT, then the fifty rows P01-P50.
    static constexpr int kWorkRows = 57;
    static constexpr int kWorkColumns = 4;

    // Where the page's grids lie in a client area of cx x cy, rows of R.
    struct Placement {
        RECT header{};
        RECT machine{};
        RECT offsetHeader{};
        RECT toolOffsets{};
        RECT toolRegister{};
        RECT workOffsets{};
        RECT toolStrip{};
    };
    static Placement PlacementFor(int cx, int cy, int rowHeight);

    CPageOfs();

    void OnEnter() override;
    bool OnSoftKey(int key) override;
    void OnInput(CTarviskSys* owner) override;
    void OnDelete() override;
    void OnCancelKey() override;
    void Relayout(const RECT& keyInRect) override;

    // The tool offset list and the work offset list read again from the
    // controller's tables.
    void OnLengthCompOn();
    void OnLengthCompOff();

    const CListPanel& ToolOffsetList() const { return toolOffsets_; }
    const CListPanel& ToolRegisterList() const { return toolRegister_; }
    const CListPanel& WorkOffsetList() const { return workOffsets_; }

    CPosPanel headerPanel;
    CPosPanel offsetHeader;
    CPosPanel toolStrip;
    CPosPanel machinePanel;

protected:
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool English() const;
    // Lays the grids out for the current size when it changed since the
    // last time, and fills them again.
    void Place();
    void FillToolRegister();
    void RefreshLabels();
    void SetHeaderTexts();
    void SetMachinePanelTexts();
    void RelayoutKeyIn();
    void InputToolOffsets();
    void InputWorkOffsets();
    void RedrawKeyIn() const;
    void Redraw();

    CTarviskSys* system_ = nullptr;
    CDialogScaler scaler_;
    CListPanel toolOffsets_;
    CListPanel toolRegister_;
    CListPanel workOffsets_;
    QSize placedSize_;
};
