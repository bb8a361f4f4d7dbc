/*
 * Builds the macro-variable watch as two read-only tables of equal look, each with its own model
 * over a range of variable numbers. The dialog copies no values itself: the views ask their
 * models, which read the interpreter. Sizes and positions are in dialog units, so the layout
 * follows the dialog font.
 */
#include "controller/dialogs/dlg_code_variables.h"

#include "controller/dialogs/macro_variable_rows.h"
#include "controller/language_text.h"

#include <platform/qt/dialog_units.h>

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace {

// The model is a child of its list, and the list a child of parent, so Qt frees both with the
// dialog.
QTableView* MakeList(QWidget* parent, int first, int rows)
{
    auto* list = new QTableView(parent);
    list->setModel(new MacroVariableRows(first, rows, list));
    list->verticalHeader()->hide();
    list->setShowGrid(false);
    list->setWordWrap(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return list;
}

}  // namespace

CDlgCodeVariables::CDlgCodeVariables(QWidget* parent) : QDialog(parent)
{
    const auto units = platform::qt::DialogUnits::forDialogFont();
    setFixedSize(units.size(519, 338));
    setWindowTitle(QString::fromStdWString(LanguageText(L"DLL_DISPLAY_VAR_WND")));

    auto* cancel = new QPushButton(QString::fromStdWString(LanguageText(L"DLL_UPDATE_EXIT")), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(units.rect(462, 317, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    left_ = MakeList(this, 0, kLeftRows);
    left_->setObjectName(QStringLiteral("list1004"));
    left_->setGeometry(units.rect(7, 7, 251, 300));
    left_->horizontalHeader()->setSectionsMovable(true);
    right_ = MakeList(this, kRightFirst, kRightRows);
    right_->setObjectName(QStringLiteral("list1005"));
    right_->setGeometry(units.rect(267, 7, 251, 300));

    // Name, value and type share half the dialog's width as 1 : 3 : 1.
    const int half = width() / 2;
    for (QTableView* list : {left_, right_}) {
        list->setColumnWidth(0, half / 5);
        list->setColumnWidth(1, half * 3 / 5);
        list->setColumnWidth(2, half / 5);
    }
}
