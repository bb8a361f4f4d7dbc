/*
 * Builds the workpiece dialog, fills it from the configuration and writes it back on OK. The
 * constructor creates the widgets first, then readConfig fills them and sets machineType_, which
 * decides whether the shared fourth size box holds a height or an inner diameter. Clicking a shape
 * replaces the sizes with defaults. onOk maps the typed texts to values and stores them for the
 * accessors only when the limit check lets them pass.
 */
#include "workpiece/workpiece_option.h"

#include "core/config_file.h"
#include "core/dialog_template.h"
#include "core/pictures.h"

#include <platform/notifier.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

using options::LanText;

namespace {

constexpr int kChosenPicture = 146;
constexpr int kCylinderPicture = 152;
constexpr int kBlockPicture = 155;

// A shape button shows its shape's picture, and the mark while it is chosen.
void GiveShapePictures(QRadioButton* button, int picture)
{
    const QIcon shape(options::LoadPicture(picture));
    const QIcon chosen(options::LoadPicture(kChosenPicture));
    // toggled comes only on a change, so the unchosen picture is set here. The connection exists
    // before readConfig runs, so a shape checked there gets the mark too.
    button->setIcon(shape);
    QObject::connect(button, &QRadioButton::toggled, button,
                     [button, shape, chosen](bool on) { button->setIcon(on ? chosen : shape); });
}

}  // namespace

CWorkpieceOption::CWorkpieceOption(QWidget* parent) : QDialog(parent)
{
    build();
    readConfig();
}

void CWorkpieceOption::build()
{
    const options::DialogTemplate layout(this, L"MS Shell Dlg", 326, 187);
    setWindowTitle(LanText(L"ID_TOOLS_OPTION"));
    ok_ = layout.add<QPushButton>(197, 130, 50, 14);
    ok_->setText(LanText(L"DLL_UPDATE_OK"));
    ok_->setDefault(true);
    auto* cancel = layout.add<QPushButton>(256, 130, 50, 14);
    cancel->setText(LanText(L"DLL_UPDATE_EXIT"));
    connect(ok_, &QPushButton::clicked, this, &CWorkpieceOption::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    layout.add<QGroupBox>(6, 6, 82, 56)->setTitle(LanText(L"IDC_STC_TYPESEL"));
    block_ = layout.add<QRadioButton>(18, 17, 57, 20);
    block_->setText(LanText(L"IDC_TOOLS_CUBIC_RADIO"));
    GiveShapePictures(block_, kBlockPicture);
    cylinder_ = layout.add<QRadioButton>(18, 39, 57, 20);
    cylinder_->setText(LanText(L"IDC_TOOLS_CYLINDER_RADIO"));
    GiveShapePictures(cylinder_, kCylinderPicture);
    // clicked comes from a press, not from setChecked, so the shape chosen in readConfig does not
    // overwrite the configured sizes with defaults.
    connect(block_, &QRadioButton::clicked, this, &CWorkpieceOption::onBlock);
    connect(cylinder_, &QRadioButton::clicked, this, &CWorkpieceOption::onCylinder);

    layout.add<QGroupBox>(102, 6, 220, 56)->setTitle(LanText(L"IDC_TOOLS_STC_PAR"));
    const auto label = [&](int x, int y, const wchar_t* key) {
        auto* l = layout.add<QLabel>(x, y, 31, 8);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setText(LanText(key));
        return l;
    };
    label(118, 24, L"IDC_TOOLS_LENGTH_STATIC");
    length_ = layout.add<QLineEdit>(152, 22, 54, 12);
    label(118, 46, L"IDC_TOOLS_WIDTH_STATIC");
    width_ = layout.add<QLineEdit>(152, 45, 54, 12);
    // Kept in a member because readConfig renames it on a turning machine.
    heightLabel_ = label(212, 46, L"IDC_TOOLS_HIGH_STATIC");
    heightOrInner_ = layout.add<QLineEdit>(247, 45, 54, 12);
    label(212, 24, L"IDC_TOOLS_EXTERNDIA_STATIC");
    outer_ = layout.add<QLineEdit>(247, 22, 54, 12);

    layout.add<QGroupBox>(6, 65, 317, 50)->setTitle(LanText(L"IDC_STC_QUALITY"));
    quality_ = layout.add<QSlider>(23, 90, 283, 20);
    quality_->setOrientation(Qt::Horizontal);
    quality_->setTickPosition(QSlider::TicksBelow);
    quality_->setTickInterval(1);
    // One step per click beside the handle; Qt's default of 10 would jump across a short list of
    // qualities.
    quality_->setPageStep(1);
    layout.add<QLabel>(19, 81, 42, 8)->setText(LanText(L"IDC_STC_NORMAL"));
    auto* good = layout.add<QLabel>(152, 81, 30, 8);
    good->setText(LanText(L"IDC_STC_GOOD"));
    good->setAlignment(Qt::AlignHCenter);
    auto* excellent = layout.add<QLabel>(287, 81, 24, 8);
    excellent->setText(LanText(L"IDC_STC_EXCELLENT"));
    excellent->setAlignment(Qt::AlignRight);
}

void CWorkpieceOption::readConfig()
{
    const platform::IniFile config = options::ReadConfig();
    // Only the low byte counts: 257 reads as 1.
    machineType_ = static_cast<unsigned char>(
        config.integer(options::MachineSection(config), L"machinetype", 0) & 0xFF);
    // Turning allows only the cylinder, so the block button is disabled and the configured shape
    // is not looked at.
    if (machineType_ == options::kTurning) {
        heightLabel_->setText(LanText(L"IDC_TOOLS_INNERDIA_STATIC"));
        block_->setEnabled(false);
        cylinder_->setChecked(true);
        width_->setEnabled(false);
    } else if (machineType_ == 1) {
        // A value that is neither shape leaves both buttons unchecked and the size boxes enabled,
        // as does a machine type other than turning or 1.
        const int shape = config.integer(L"WORKPIECE", L"workpiece", -1);
        if (shape == options::kCylinder) {
            cylinder_->setChecked(true);
            length_->setEnabled(false);
            width_->setEnabled(false);
        } else if (shape == options::kBlock) {
            block_->setChecked(true);
            outer_->setEnabled(false);
        }
    }
    // With neither button checked the shape falls back to the block.
    shape_ = cylinder_->isChecked() ? options::kCylinder : options::kBlock;

    const auto text = [&](const wchar_t* key) { return QString::fromStdWString(config.string(L"WORKPIECE", key)); };
    width_->setText(text(L"width"));
    length_->setText(text(L"length"));
    outer_->setText(text(L"radius"));
    // The fourth box reads the key that fits its label: the inner size when turning, the height
    // otherwise.
    heightOrInner_->setText(text(machineType_ == options::kTurning ? L"innerr" : L"height"));

    qualities_ = options::ParseQualityArray(config.string(L"WORKPIECE", L"qualityarray"));
    // Three qualities give a range of 0 to 2, and the slider then pulls a stored 5 back to 2 and a
    // -1 up to 0. For an empty list Qt turns 0 to -1 into 0 to 0.
    quality_->setRange(0, static_cast<int>(qualities_.size()) - 1);
    quality_->setValue(config.integer(L"WORKPIECE", L"quality", -1));
}

// Callers pass an empty text with a disabled box, so that no size of the other shape stays behind
// in it.
void CWorkpieceOption::fillBox(QLineEdit* box, bool enabled, const QString& text)
{
    box->setEnabled(enabled);
    box->setVisible(true);
    box->setText(text);
}

void CWorkpieceOption::onCylinder()
{
    // The button's state has already changed when clicked arrives, so this reads the new shape.
    shape_ = cylinder_->isChecked() ? options::kCylinder : options::kBlock;
    if (machineType_ != options::kTurning) {
        fillBox(length_, false, {});
        fillBox(width_, false, {});
        fillBox(outer_, true, QStringLiteral("50.0"));
        fillBox(heightOrInner_, true, QStringLiteral("100.0"));
    } else {
        // A turned cylinder is sized by its length, and the fourth box is its inner diameter,
        // starting at 0.0. On other machines the length box is off and that box holds the height.
        fillBox(length_, true, QStringLiteral("200.0"));
        fillBox(width_, false, {});
        fillBox(outer_, true, QStringLiteral("50.0"));
        fillBox(heightOrInner_, true, QStringLiteral("0.0"));
    }
}

// Need not ask for the machine type: readConfig disables the block button when turning, so the
// fourth box is a height here.
void CWorkpieceOption::onBlock()
{
    shape_ = cylinder_->isChecked() ? options::kCylinder : options::kBlock;
    fillBox(length_, true, QStringLiteral("100.0"));
    fillBox(width_, true, QStringLiteral("100.0"));
    fillBox(outer_, false, {});
    fillBox(heightOrInner_, true, QStringLiteral("100.0"));
}

options::WorkpieceBoxes CWorkpieceOption::boxes() const
{
    // Filled by position, so the order of the boxes has to follow that of WorkpieceBoxes.
    return {length_->text().toStdWString(), width_->text().toStdWString(), heightOrInner_->text().toStdWString(),
            outer_->text().toStdWString()};
}

void CWorkpieceOption::onOk()
{
    const options::WorkpieceBoxes typed = boxes();
    const options::WorkpieceValues values = options::MapWorkpiece(typed, machineType_);
    const options::WorkpieceLimits limits = options::ReadWorkpieceLimits(options::ReadConfig());
    const float qualityValue = options::QualityAt(qualities_, quality_->value());
    // A refusal returns before anything is stored or written, so the accessors keep their earlier
    // sizes and quality and the typed texts stay in the boxes for correction.
    if (const auto refused = options::CheckWorkpiece(values, shape_, machineType_, limits)) {
        platform::messageBox(options::LimitMessageText(*refused));
        return;
    }
    values_ = values;
    qualityValue_ = qualityValue;
    // The configuration is built from the typed texts, not the mapped values, and takes both the
    // slider's position and the quality found there. It is written before accept() ends the
    // dialog.
    options::WriteConfig(options::WorkpieceConfig(typed, shape_, machineType_, quality_->value(), qualityValue));
    accept();
}
