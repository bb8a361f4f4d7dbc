#pragma once
// A property sheet in the notebook look: its pages on tabs that carry the
// icons of the library's page strip, and OK, Cancel and Apply below them.
#include <QDialog>

class QDialogButtonBox;
class QPushButton;
class QTabWidget;

namespace options {

// The icons of the page strip, in strip order.
enum class PageIcon { Settings = 0, Update = 1, About = 2 };

class NotebookSheet : public QDialog {
public:
    explicit NotebookSheet(QWidget* parent = nullptr);

    // Adds page on a tab of its own, showing icon of the strip.
    void addPage(QWidget* page, PageIcon icon, const QString& caption = {});
    void setButtonTexts(const QString& ok, const QString& cancel, const QString& apply);

    QTabWidget* tabs() const { return tabs_; }
    QPushButton* okButton() const;
    QPushButton* cancelButton() const;
    QPushButton* applyButton() const;

private:
    QTabWidget* tabs_;
    QDialogButtonBox* buttons_;
};

}  // namespace options
