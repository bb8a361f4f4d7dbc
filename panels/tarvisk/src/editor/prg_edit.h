#pragma once
// CPrgEdit: the program text a page shows and edits. For now a plain text
// holder: it keeps the text, the line shown as current and nothing more.
#include <QString>
#include <QWidget>

class CPrgEdit : public QWidget {
public:
    using QWidget::QWidget;

    void Clear() { text_.clear(); shownLine_ = -1; update(); }
    // Back to the start of the text.
    void Reset() { shownLine_ = -1; update(); }
    void SetText(const QString& text) { text_ = text; update(); }
    void ShowLine(int line) { shownLine_ = line; update(); }
    const QString& Text() const { return text_; }
    int ShownLine() const { return shownLine_; }

private:
    QString text_;
    int shownLine_ = -1;
};
