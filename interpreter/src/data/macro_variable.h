#pragma once
// One macro variable: a value and the short text the control's screens show.
#include <string>

namespace lomdrak {

class CVariableBase {
public:
    enum Kind { kNone = 0, kLocal = 1, kCommon = 2, kSystem = 3 };
    // The screens show at most this many characters of a value.
    static constexpr std::size_t kDisplayLength = 7;

    // Empty: value 0, no display text, so the variable has no value.
    explicit CVariableBase(int kind = kNone) : kind_(kind) {}
    virtual ~CVariableBase() = default;

    virtual int GetKind() const { return kind_; }
    // "null", "Local", "Common" or "System".
    virtual const wchar_t* GetKindName() const;
    // Unless the text is "null" (any case): the display text becomes its
    // first characters and the value the text's number. 0 for "null", else 1.
    virtual int SetText(const std::wstring& text);
    // Sets the value; the display text becomes the value written with "%f",
    // cut to the display length.
    virtual void SetValue(double value);
    // The same as SetText for a narrow (program-file) text.
    virtual int SetTextNarrow(const std::string& text);
    virtual double GetValue() const { return value_; }
    // The value, cut to an integer (or whole), written into the display text
    // with a printf format taking an int (or a double); at most length and
    // the display length characters are kept.
    virtual void FormatInteger(const wchar_t* format, int length);
    virtual void FormatReal(const wchar_t* format, int length);
    virtual const std::wstring& GetText() const { return text_; }

    // A variable without display text has no value ("null" in the file).
    bool IsVacant() const { return text_.empty(); }

private:
    void SetDisplay(const std::wstring& text, int length);

    std::wstring text_;
    double value_ = 0.0;
    int kind_;
};

class CVariableLocal final : public CVariableBase {
public:
    CVariableLocal() : CVariableBase(kLocal) {}
};

class CVariableCommon final : public CVariableBase {
public:
    CVariableCommon() : CVariableBase(kCommon) {}
};

class CVariableSystem final : public CVariableBase {
public:
    CVariableSystem() : CVariableBase(kSystem) {}
};

}  // namespace lomdrak
