#pragma once
// The about page: links to the site and the two contact addresses, and a
// read-only text with the program's version strings and loaded modules.
#include <QWidget>

#include <string>

class QGroupBox;
class QPlainTextEdit;

namespace options {
class LinkButton;
}

class CAboutDlg : public QWidget {
public:
    // Empty addresses hide their links.
    CAboutDlg(const std::wstring& siteAddress, const std::wstring& email1, const std::wstring& email2,
              std::wstring aboutText, QWidget* parent = nullptr);

private:
    QGroupBox* feedback_;
    options::LinkButton* site_;
    options::LinkButton* mail1_;
    options::LinkButton* mail2_;
    std::wstring aboutText_;
    QPlainTextEdit* text_;
};
