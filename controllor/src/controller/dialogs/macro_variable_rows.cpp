/*
 * Serves a table of macro variables straight from the interpreter. The view asks for a cell, the
 * row is turned into a variable number, and the interpreter returns the value or type text; the
 * name is made from the number alone. Since no change signals are sent, a new value appears only
 * when the view repaints.
 */
#include "controller/dialogs/macro_variable_rows.h"

#include "controller/language_text.h"

#include <lomdrak/Lomdrak.h>

namespace {

enum Column { kName = 0, kValue = 1, kType = 2, kColumnCount = 3 };

}  // namespace

MacroVariableRows::MacroVariableRows(int first, int rows, QObject* parent)
    : QAbstractTableModel(parent), first_(first), rows_(rows)
{
}

// Qt asks for the children of cells as well; a flat table must answer 0 for a valid parent.
int MacroVariableRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int MacroVariableRows::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant MacroVariableRows::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_)
        return {};
    // With first 4001, row 2 is variable #4003.
    int number = first_ + index.row();
    switch (index.column()) {
    case kName:
        return QStringLiteral("#") + QString::number(number);
    case kValue:
    case kType: {
        // The interpreter takes its arguments by pointer, so each call gets locals. The column
        // stays 0 for both texts; the function called decides which one comes back.
        unsigned table = DataMacroVariables;
        int column = 0;
        const wchar_t* text = index.column() == kValue ? Code_GetDataStr(&table, &number, &column)
                                                       : Code_GetDataType(&table, &number, &column);
        return QString::fromWCharArray(text != nullptr ? text : L"");
    }
    default:
        return {};
    }
}

QVariant MacroVariableRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    static constexpr const wchar_t* kKeys[kColumnCount] = {L"DLL_DISPLAY_VAR_NAME", L"DLL_DISPLAY_VAR_VALUE",
                                                           L"DLL_DISPLAY_VAR_TYPE"};
    if (section < 0 || section >= kColumnCount)
        return {};
    return QString::fromStdWString(LanguageText(kKeys[section]));
}
