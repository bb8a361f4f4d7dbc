/*
 * Builds the page: a titled group with one check box per row, each stored under its Switch value
 * so that box() can find it.
 */
#include "sheet/child_sheet_general.h"

#include "core/dialog_template.h"

#include <QCheckBox>
#include <QGroupBox>

using options::LanText;
using options::Switch;

CChildSheetGeneral::CChildSheetGeneral(QWidget* parent) : QWidget(parent)
{
    const options::DialogTemplate layout(this, L"MS Shell Dlg", 212, 129);
    layout.add<QGroupBox>(8, 2, 198, 112)->setTitle(LanText(L"IDC_OPTIONS_SET"));
    // Rows stand in screen order, 18 units apart, not in Switch order.
    const struct {
        Switch which;
        int y;
        const wchar_t* key;
    } rows[] = {
        {Switch::ShowTrace, 21, L"IDC_OPTIONS_TOOLSTAIL_CHECK"}, {Switch::ShowBody, 39, L"IDC_OPTIONS_BODY_CHECK"},
        {Switch::Sound, 57, L"IDC_OPTIONS_SOUND_CHECK"},         {Switch::ShowShadow, 75, L"IDC_OPTIONS_SHADOW_CHECK"},
        {Switch::Antialias, 93, L"IDC_OPTIONS_ANTIALIAS_CHECK"},
    };
    for (const auto& row : rows) {
        auto* check = layout.add<QCheckBox>(22, row.y, 169, 10);
        check->setText(LanText(row.key));
        // The slot comes from which, not from the row: ShowTrace is drawn first but goes to slot
        // 2.
        boxes_[static_cast<std::size_t>(row.which)] = check;
    }
}
