#pragma once
// The CUSTOM (graphic parameter) page: the drawing plane, range, scale, end
// block and automatic erase of the control's graphic display, as fixed
// texts of template 136. The language is applied once, at initialisation;
// nothing updates the texts afterwards. GUI thread only.
#include "pages/screen_page.h"

#include <panelframe/dialog_scaler.h>

#include <QLabel>

#include <memory>
#include <vector>

class CPageGra : public OstrelScreenPage {
public:
    static constexpr int kTemplateId = 136;

    CPageGra();
    ~CPageGra() override;

    // The text of a template item; empty for an id the page does not have.
    QString ItemText(int controlId) const;

protected:
    void OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* Item(int controlId) const;

    std::vector<std::unique_ptr<QLabel>> m_items;
    CDialogScaler m_scaler;
};
