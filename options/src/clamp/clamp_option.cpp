/*
 * Lets the user pick a clamp file and slide it along the axes while the owner window is told of
 * each change. The constructor builds the widgets, shows the rows the layout asks for and fills
 * them from config.ini. After that onSliderMoved and onClampChosen keep clampName_ and positions_
 * up to date and send the messages. Closing writes those two members, not the widgets' state, back
 * to config.ini.
 */
#include "clamp/clamp_option.h"

#include "core/config_file.h"
#include "core/dialog_template.h"
#include "core/options_state.h"

#include <platform/message.h>
#include <platform/text_number.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <cmath>

using options::LanText;

namespace {

// The same number indexes rows_ and positions_ and goes out as wParam of WM_CLAMP_PLACE.
constexpr int kX = 0;
constexpr int kY = 1;
constexpr int kZ = 2;

}  // namespace

// Signals are connected last: while readConfig sets ranges, values and the current file, no
// message goes to the owner and the positions read are not overwritten.
CClampOption::CClampOption(HWND owner, int layout, double zRange, QWidget* parent) : QDialog(parent), owner_(owner)
{
    build();
    applyLayout(layout);
    readConfig(zRange);
    for (int axis = kX; axis <= kZ; ++axis)
        connect(slider(axis), &QSlider::valueChanged, this, [this, axis](int position) { onSliderMoved(axis, position); });
    connect(list_, &QComboBox::currentIndexChanged, this, &CClampOption::onClampChosen);
}

void CClampOption::build()
{
    const options::DialogTemplate layout(this, L"MS Shell Dlg", 316, 127);
    setWindowTitle(LanText(L"DLL_WP_CLAMP"));
    auto* ok = layout.add<QPushButton>(194, 99, 50, 14);
    ok->setText(LanText(L"DLL_UPDATE_OK"));
    ok->setDefault(true);
    auto* cancel = layout.add<QPushButton>(253, 99, 50, 14);
    cancel->setText(LanText(L"DLL_UPDATE_EXIT"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    layout.add<QGroupBox>(13, 2, 292, 95)->setTitle(LanText(L"DLL_WP_CLAMP_SETTING"));
    auto* type = layout.add<QLabel>(18, 16, 42, 15);
    type->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    type->setText(LanText(L"DLL_WP_CLAMP_TYPE"));
    list_ = layout.add<QComboBox>(70, 16, 147, 30);
    // Replaces the 30 units of height given above, so the closed list is 14 units high.
    list_->setFixedHeight(layout.units().y(14));

    const struct {
        int labelY;
        int rowY;
        const wchar_t* key;
    } rows[] = {{35, 35, L"DLL_WP_CLAMP_X"}, {54, 55, L"DLL_WP_CLAMP_Y"}, {75, 75, L"DLL_WP_CLAMP_Z"}};
    for (int axis = kX; axis <= kZ; ++axis) {
        const auto& r = rows[axis];
        Row& row = rows_[static_cast<std::size_t>(axis)];
        auto* label = layout.add<QLabel>(18, r.labelY, 42, 15);
        label->setText(LanText(r.key));
        row.label = label;
        row.slider = layout.add<QSlider>(70, r.rowY, 174, 15);
        row.slider->setOrientation(Qt::Horizontal);
        row.slider->setTickPosition(QSlider::NoTicks);
        // The number box is the slider's buddy: it shows the position.
        row.box = layout.add<QLineEdit>(244, r.rowY, 50, 15);
        row.box->setReadOnly(true);
    }
    // Z starts hidden, and a layout other than 0 or 1 keeps it so, since applyLayout then changes
    // nothing.
    for (QWidget* w : {rows_[kZ].label, static_cast<QWidget*>(rows_[kZ].slider), static_cast<QWidget*>(rows_[kZ].box)})
        w->setVisible(false);
}

void CClampOption::applyLayout(int layout)
{
    const auto setRow = [this](int axis, bool visible, bool enabled) {
        const Row& row = rows_[static_cast<std::size_t>(axis)];
        for (QWidget* w : {row.label, static_cast<QWidget*>(row.slider), static_cast<QWidget*>(row.box)}) {
            w->setVisible(visible);
            w->setEnabled(enabled);
        }
    };
    if (layout == 1) {
        setRow(kX, true, true);
        setRow(kY, true, true);
        setRow(kZ, false, true);
    } else if (layout == 0) {
        // With layout 0 the clamp cannot be changed either; X and Y stay visible but greyed.
        list_->setEnabled(false);
        setRow(kX, true, false);
        setRow(kY, true, false);
        setRow(kZ, true, true);
    }
}

void CClampOption::readConfig(double zRange)
{
    // List row i is files_[i]; onClampChosen relies on this order.
    files_ = options::ListClampFiles(options::ProgramFile(L"res"));
    for (const std::wstring& file : files_)
        list_->addItem(QString::fromStdWString(file));
    const platform::IniFile config = options::ReadConfig();
    const std::wstring configured = config.string(L"CLAMP", L"clamp");
    if (const auto match = options::FindClampFile(files_, configured)) {
        list_->setCurrentIndex(static_cast<int>(*match));
        // Written back as configured: the host found the file by that name.
        clampName_ = configured;
    } else {
        // Adding the first item made it current; -1 takes that choice back when no file matches.
        list_->setCurrentIndex(-1);
    }
    const wchar_t* keys[] = {L"posx", L"posy", L"posz"};
    for (int axis = kX; axis <= kZ; ++axis)
        positions_[static_cast<std::size_t>(axis)] =
            static_cast<float>(platform::textToDouble(config.string(L"CLAMP", keys[axis])));

    const options::ClampRanges ranges = options::ComputeClampRanges(options::ReadClampTable(config), zRange);
    const options::SliderRange* range[] = {&ranges.x, &ranges.y, &ranges.z};
    for (int axis = kX; axis <= kZ; ++axis) {
        // Range before value, as a slider forces a value into the range it has at that moment.
        // positions_ keeps the configured number: with posx 12.5 the slider stands at 12, yet
        // 12.500 is stored if nothing is moved.
        slider(axis)->setRange(range[axis]->low, range[axis]->high);
        slider(axis)->setValue(options::TruncatedToInt(positions_[static_cast<std::size_t>(axis)]));
        showPosition(axis);
    }
}

void CClampOption::showPosition(int axis)
{
    numberBox(axis)->setText(QString::number(slider(axis)->value()));
}

void CClampOption::onSliderMoved(int axis, int position)
{
    positions_[static_cast<std::size_t>(axis)] = position;
    showPosition(axis);
    platform::SendMessage(owner_, options::WM_CLAMP_PLACE, static_cast<WPARAM>(axis), static_cast<LPARAM>(position));
}

void CClampOption::onClampChosen(int index)
{
    // The list reports -1 when nothing is selected.
    if (index < 0 || index >= static_cast<int>(files_.size()))
        return;
    clampName_ = files_[static_cast<std::size_t>(index)];
    for (int axis = kX; axis <= kZ; ++axis) {
        // Quiet, so that no message leaves while only some axes are reset; the loop below sends
        // all three, also for a slider that already stood at 0 and would signal nothing. A zRange
        // of -10 gives the Z range -5 to -5, so there the 0 becomes -5.
        QSignalBlocker quiet(slider(axis));
        slider(axis)->setValue(0);
        showPosition(axis);
        // What the scene is told is what is stored, also where the range keeps
        // the slider off 0.
        positions_[static_cast<std::size_t>(axis)] = slider(axis)->value();
    }
    for (int axis = kX; axis <= kZ; ++axis)
        platform::SendMessage(owner_, options::WM_CLAMP_PLACE, static_cast<WPARAM>(axis),
                              static_cast<LPARAM>(slider(axis)->value()));
    const std::wstring name = clampName_;  // stays alive until the host has loaded it
    platform::SendMessage(owner_, options::WM_CLAMP_LOAD, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

void CClampOption::store()
{
    if (stored_)
        return;
    // Set before writing, because a failed write shows a message: another close must not write
    // again, and a failure is not retried.
    stored_ = true;
    options::WriteConfig(options::ClampConfig(clampName_, positions_[kX], positions_[kY], positions_[kZ]));
}

// Qt's accept and reject both end here, so Cancel stores the values too.
void CClampOption::done(int result)
{
    store();
    QDialog::done(result);
}
