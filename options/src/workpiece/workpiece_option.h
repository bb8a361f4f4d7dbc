#pragma once
// The workpiece dialog: the stock's shape, sizes and mesh quality, read from
// section "WORKPIECE" of config.ini when it opens, checked against the limits
// of "WARNING" and written back by OK. On a turning machine the stock is
// always a cylinder with an inner diameter in place of the height.
#include "workpiece/workpiece_rules.h"

#include <QDialog>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

class CWorkpieceOption : public QDialog {
public:
    explicit CWorkpieceOption(QWidget* parent = nullptr);

    // OK: checks the sizes; a refusal is shown and the dialog stays open,
    // otherwise the values are stored and the dialog closes as accepted.
    void onOk();

    // After OK: the sizes returned, the shape (1 cylinder, 0 block) and the quality.
    const options::WorkpieceValues& values() const { return values_; }
    int shape() const { return shape_; }
    float qualityValue() const { return qualityValue_; }

    QRadioButton* blockButton() const { return block_; }
    QRadioButton* cylinderButton() const { return cylinder_; }
    QLineEdit* lengthBox() const { return length_; }
    QLineEdit* widthBox() const { return width_; }
    QLineEdit* heightBox() const { return heightOrInner_; }
    QLineEdit* outerBox() const { return outer_; }
    QLabel* heightLabel() const { return heightLabel_; }
    QSlider* qualitySlider() const { return quality_; }
    QPushButton* okButton() const { return ok_; }

private:
    void build();
    void readConfig();
    void onCylinder();
    void onBlock();
    void fillBox(QLineEdit* box, bool enabled, const QString& text);
    options::WorkpieceBoxes boxes() const;

    QRadioButton* block_ = nullptr;
    QRadioButton* cylinder_ = nullptr;
    QLineEdit* length_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* heightOrInner_ = nullptr;
    QLineEdit* outer_ = nullptr;
    QLabel* heightLabel_ = nullptr;
    QSlider* quality_ = nullptr;
    QPushButton* ok_ = nullptr;

    std::vector<float> qualities_;
    options::WorkpieceValues values_;
    float qualityValue_ = 1.0F;
    int shape_ = options::kBlock;
    unsigned char machineType_ = 1;
};
