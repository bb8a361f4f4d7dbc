#pragma once
// The tool-parameter dialog: a tool's diameter and length, checked against
// the limits of section "WARNING" of config.ini. mode nonzero: a new tool.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class CToolParamDlg : public QDialog {
public:
    CToolParamDlg(float diameter, float length, int mode, QWidget* parent = nullptr);

    // OK: a size outside its limits is shown and the dialog stays open;
    // otherwise the sizes are kept and the dialog closes as accepted.
    void onOk();

    float diameter() const { return diameter_; }
    float length() const { return length_; }

    QLineEdit* diameterBox() const { return diameterBox_; }
    QLineEdit* lengthBox() const { return lengthBox_; }
    QLabel* diameterRange() const { return diameterRange_; }
    QLabel* lengthRange() const { return lengthRange_; }
    QPushButton* okButton() const { return ok_; }

private:
    float diameter_;
    float length_;
    QLineEdit* diameterBox_ = nullptr;
    QLineEdit* lengthBox_ = nullptr;
    QLabel* diameterRange_ = nullptr;
    QLabel* lengthRange_ = nullptr;
    QPushButton* ok_ = nullptr;
};
