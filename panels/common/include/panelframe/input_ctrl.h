#pragma once
// The key-in line: where typed characters collect before INPUT, INSERT or a
// soft key takes them. It shows prompt + typed text + "_" (CInputCtrl ">",
// CInputCtrlF "A>"). The typed text is the shown text without the prompt and
// every '>' and '_', so neither character can be typed into it. At most
// kMaxKeyInLength characters are kept (the controller takes no more).
#include <panelframe/base_static.h>

#include <QString>

namespace panelframe {

constexpr int kMaxKeyInLength = 1023;

// The number a typed text stands for: one leading character above '9' (an
// address letter) is dropped, then the rest is read as a decimal number
// (leading blanks skipped, up to the first character that cannot continue
// it; 0 when nothing reads). A sign or a point stays part of the number.
double KeyInValue(const QString& typed);

}  // namespace panelframe

class CInputCtrl : public CBaseStatic {
public:
    explicit CInputCtrl(QWidget* parent = nullptr);

    // A character past the length limit is ignored.
    virtual void AddChar(QChar character);
    // With nothing typed it shows the bare prompt and cursor mark.
    virtual void DeleteLastChar();
    virtual void GetInput(QString& out) const;
    virtual void Clear();
    // The typed text's number (panelframe::KeyInValue); then Clear.
    virtual double TakeValue();

protected:
    virtual QString Prompt() const;

private:
    void ShowTyped(const QString& typed);
};

class CInputCtrlF : public CInputCtrl {
public:
    explicit CInputCtrlF(QWidget* parent = nullptr);

    void GetInput(QString& out) const override;

protected:
    QString Prompt() const override;
};
