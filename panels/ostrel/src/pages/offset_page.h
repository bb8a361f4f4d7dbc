#pragma once
// The OFS/SET page: tool offsets, work coordinates and settings in sub-pages.
// While it is shown it also carries the machine position.
#include "pages/screen_page.h"

#include <QString>

#include <array>

class CPageOffset : public OstrelScreenPage {
public:
    static constexpr int kTemplateId = 133;

    CPageOffset();

    void NextSubPage() {}
    void UpdateSoftKeys() {}
    void ShowSubPage() {}
    void RefreshWorkCoordinates(bool) {}
    void RefreshOffsets() {}
    // column 1: the machine position of axis 0 - 2.
    void SetPositionText(const QString& text, int column, int axis);
    QString PositionText(int axis) const;
    // A character reached the key-in line while the page is shown.
    void OnKeyInChar() {}

private:
    std::array<QString, 3> m_machine;
};

// The turning machines' offset page.
class CPageOffsetT : public CPageOffset {
public:
    using CPageOffset::CPageOffset;
};
