/*
 * Keeps a line of typed characters and reads a number from it. There is no separate buffer: the
 * input lives in the displayed text between the prompt and a trailing underscore, so each edit
 * strips these, changes the rest and shows it again.
 */
#include <panelframe/input_ctrl.h>

#include <charconv>
#include <string>

namespace panelframe {

double KeyInValue(const QString& typed) {
    QString text = typed;
    // One leading character above '9', such as an address letter, is skipped: "X12.5" gives 12.5.
    if (!text.isEmpty() && text.front() > QLatin1Char('9')) text.remove(0, 1);
    std::string bytes = text.toStdString();
    std::size_t at = bytes.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string::npos) return 0.0;
    // from_chars reads no plus sign; a minus right after one ends the number.
    if (bytes[at] == '+') {
        ++at;
        if (at < bytes.size() && bytes[at] == '-') return 0.0;
    }
    double value = 0.0;
    const char* first = bytes.data() + at;
    const std::from_chars_result result = std::from_chars(first, bytes.data() + bytes.size(), value);
    // Parsing stops at the first character that does not fit, so "12.5mm" gives 12.5. No number,
    // or one out of range, gives 0.
    return result.ec == std::errc() ? value : 0.0;
}

}  // namespace panelframe

CInputCtrl::CInputCtrl(QWidget* parent) : CBaseStatic(parent) {}

QString CInputCtrl::Prompt() const { return QStringLiteral(">"); }

void CInputCtrl::ShowTyped(const QString& typed) { SetText(Prompt() + typed + QLatin1Char('_')); }

void CInputCtrl::GetInput(QString& out) const {
    GetText(out);
    // Each '>' and '_' is removed, wherever it stands, so neither can be part of the input.
    out.remove(QLatin1Char('>'));
    out.remove(QLatin1Char('_'));
}

void CInputCtrl::AddChar(QChar character) {
    QString typed;
    GetInput(typed);
    if (typed.size() < panelframe::kMaxKeyInLength) typed += character;
    ShowTyped(typed);
}

void CInputCtrl::DeleteLastChar() {
    QString typed;
    GetInput(typed);
    typed.chop(1);
    ShowTyped(typed);
}

void CInputCtrl::Clear() { ShowTyped(QString()); }

double CInputCtrl::TakeValue() {
    QString typed;
    GetInput(typed);
    const double value = panelframe::KeyInValue(typed);
    Clear();
    return value;
}

CInputCtrlF::CInputCtrlF(QWidget* parent) : CInputCtrl(parent) {}

QString CInputCtrlF::Prompt() const { return QStringLiteral("A>"); }

void CInputCtrlF::GetInput(QString& out) const {
    GetText(out);
    // Just the prompt's own A goes: "A>A1_" yields "A1".
    if (out.startsWith(QLatin1Char('A'))) out.remove(0, 1);
    out.remove(QLatin1Char('>'));
    out.remove(QLatin1Char('_'));
}
