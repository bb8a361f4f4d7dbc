/*
 * Receives the interpreter's calls by pointer, replaces or rejects null arguments, and passes
 * plain values on to the current controller. Motion, axis and tool offset calls do nothing without
 * a controller, while a program error is still shown to the user.
 */
#include "controller/execution/interpreter_callbacks.h"

#include "controller/exports/controller_instance.h"
#include "controller/language_text.h"
#include "controller/machine_controllor.h"

#include <platform/message_format.h>
#include <platform/notifier.h>

#include <string>

namespace {

// Applies to each piece separately, so a long program name cannot push the error text out of the
// message.
constexpr std::size_t kPieceLength = 512;

}  // namespace

int OnCodeMotion(int* nNumber, int* lineIndex, short* instructionType, double* value1, double* value2,
                 double* value3, double* value4, double* value5, double* value6, double* value7, double*, double*,
                 double*, double*, double*, double* feed)
{
    CMachineControllor* controller = ControllerInstance();
    if (!controller || !nNumber || !lineIndex || !instructionType || !feed)
        return 0;
    // A null value counts as zero, so a dwell without value1 lasts zero seconds, which
    // RunInstruction refuses. The array holds seven pointers and must grow if InstructionValues
    // does.
    const double* in[7] = {value1, value2, value3, value4, value5, value6, value7};
    InstructionValues values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = in[i] ? *in[i] : 0.0;
    return controller->ExecuteInstruction(*nNumber, *lineIndex, 0, *instructionType, values, *feed) ? 1 : 0;
}

std::wstring ProgramErrorText(const wchar_t* programName, int lineIndex, int nNumber, const wchar_t* errorText)
{
    const std::wstring breakLine = L"\r\n\r\n";
    std::wstring text = LoadLanString(L"DLL_ALARM_PROGNAME").substr(0, kPieceLength);
    text += std::wstring(programName ? programName : L"").substr(0, kPieceLength);
    text += breakLine;
    text += platform::FormatMessageText(LoadLanString(L"DLL_ALARM_LINEINDEX"), {static_cast<double>(lineIndex)},
                                        kPieceLength);
    text += breakLine;
    text += platform::FormatMessageText(LoadLanString(L"DLL_ALARM_NNUMBER"), {static_cast<double>(nNumber)},
                                        kPieceLength);
    text += breakLine;
    text += LoadLanString(L"DLL_ALARM_ERROR").substr(0, kPieceLength);
    text += std::wstring(errorText ? errorText : L"").substr(0, kPieceLength);
    return text;
}

void OnCodeError(const wchar_t* programName, int* lineIndex, int* nNumber, const wchar_t* errorText)
{
    // The controller learns of the error before the box appears. A missing line index or N number
    // is shown as 0.
    if (CMachineControllor* controller = ControllerInstance())
        controller->NoteProgramError();
    const std::wstring text =
        ProgramErrorText(programName, lineIndex ? *lineIndex : 0, nNumber ? *nNumber : 0, errorText);
    platform::messageBox(text, LoadLanString(L"DLL_ALARM_PROGERROR"), platform::BoxButtons::Ok,
                         platform::BoxIcon::Error);
}

void OnCodeSetAxis(int* axis, double* value)
{
    CMachineControllor* controller = ControllerInstance();
    if (controller && axis && value)
        controller->SetAxisWorkZero(*axis, *value);
}

void OnCodeToolOffset(unsigned char* toolNumber, double* x, double* y, double* z)
{
    CMachineControllor* controller = ControllerInstance();
    // With one pointer missing, no output is written. Otherwise tool number 0, or a tool whose
    // length is 0, gets its offset from the controller's own tool length.
    if (!controller || !toolNumber || !x || !y || !z)
        return;
    controller->ToolOffset(*toolNumber, *x, *y, *z);
}
