#pragma once
// CDlgCodeVariables: the macro-variable watch, two lists side by side: the
// variables from #0 on the left, the system variables from #4001 on the
// right. Values are read when a row is painted.
#include <QDialog>

class QTableView;

class CDlgCodeVariables : public QDialog {
public:
    static constexpr int kLeftRows = 1000;
    static constexpr int kRightFirst = 4001;
    static constexpr int kRightRows = 130;

    explicit CDlgCodeVariables(QWidget* parent = nullptr);

    QTableView* LeftList() const { return left_; }
    QTableView* RightList() const { return right_; }

private:
    QTableView* left_ = nullptr;
    QTableView* right_ = nullptr;
};
