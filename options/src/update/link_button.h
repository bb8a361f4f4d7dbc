#pragma once
// A button drawn as a link: it shows a text and opens its target when
// clicked (a web address in the browser, a "mailto:" address in the mail
// program). Other kinds of target are never opened.
#include <QPushButton>
#include <QString>

namespace options {

class LinkButton : public QPushButton {
public:
    explicit LinkButton(QWidget* parent = nullptr);

    void SetTarget(const QString& target) { target_ = target; }
    const QString& Target() const { return target_; }
    // Width and height of the text, keeping the position.
    void SizeToText();

    // True for the targets a link may open: http, https and mailto.
    static bool MayOpen(const QString& target);

private:
    void Open() const;

    QString target_;
};

}  // namespace options
