#pragma once
// A table model over a run of the interpreter's macro variables: row r is
// variable first + r, with its name, value text and type text. Nothing is
// kept: every cell is read from the interpreter when the view asks for it,
// so a painted row shows the value of that moment.
#include <QAbstractTableModel>

class MacroVariableRows final : public QAbstractTableModel {
public:
    MacroVariableRows(int first, int rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int first_;
    int rows_;
};
