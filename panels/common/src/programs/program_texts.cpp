/*
 * Prepares message texts and program names for display. A text is looked up by its key, the
 * program name replaces its first text conversion, and the result goes to the message box. The
 * remaining functions turn a number into a name, check a name with the controller and read the
 * number back.
 */
#include <panelframe/program_texts.h>

#include <controllor/con.h>
#include <platform/notifier.h>

#include <climits>

namespace panelframe {

namespace {

// The length of the text-argument conversion at the start of text, 0 for
// none.
std::size_t TextConversionAt(std::wstring_view text)
{
    if (text.starts_with(L"%s") || text.starts_with(L"%S"))
        return 2;
    if (text.starts_with(L"%ls"))
        return 3;
    return 0;
}

std::wstring LanguageText(const wchar_t* key)
{
    const wchar_t* text = conSysLoadLanString2(key);
    return text != nullptr ? std::wstring(text) : std::wstring();
}

}  // namespace

std::wstring FillProgramName(std::wstring_view text, std::wstring_view name)
{
    std::wstring out;
    bool filled = false;
    for (std::size_t i = 0; i < text.size() && out.size() < kMaxMessageText;) {
        // A doubled percent sign is copied as a pair, so the "%s" inside "%%s" is not taken for a
        // conversion.
        if (text.substr(i).starts_with(L"%%")) {
            out += L"%%";
            i += 2;
            continue;
        }
        const std::size_t conversion = filled ? 0 : TextConversionAt(text.substr(i));
        if (conversion > 0) {
            out += name;
            filled = true;
            i += conversion;
        } else {
            out += text[i++];
        }
    }
    // The loop checks the length before each step, so an inserted name can still overshoot the
    // limit and is cut here.
    if (out.size() > kMaxMessageText)
        out.resize(kMaxMessageText);
    return out;
}

void ShowProgramBox(const wchar_t* key, const QString& name)
{
    platform::messageBox(FillProgramName(LanguageText(key), name.toStdWString()));
}

void ShowTextBox(const wchar_t* key)
{
    platform::messageBox(LanguageText(key));
}

QString ProgramName(int number)
{
    return QString::asprintf("O%04d", number);
}

bool IsValidProgramName(const QString& text)
{
    const std::wstring wide = text.toStdWString();
    return conSysIsValidPrgName(wide.c_str()) != 0;
}

int ProgramNumber(const QString& name)
{
    bool ok = false;
    // The first character is dropped whatever it is: "O0012" gives 12. Text that does not parse
    // gives INT_MAX, which no smaller number can sort behind.
    const int number = name.mid(1).toInt(&ok);
    return ok ? number : INT_MAX;
}

}  // namespace panelframe
