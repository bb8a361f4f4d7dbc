#pragma once
// The callbacks the controller hands to the interpreter. They act on the
// controller singleton (none: they do nothing and a motion call stops the
// replay).
#include <platform/wintypes.h>

#include <string>

int OnCodeMotion(int* nNumber, int* lineIndex, short* instructionType, double* value1, double* value2,
                 double* value3, double* value4, double* value5, double* value6, double* value7, double* value8,
                 double* value9, double* value10, double* value11, double* value12, double* feed);
void OnCodeError(const wchar_t* programName, int* lineIndex, int* nNumber, const wchar_t* errorText);
void OnCodeSetAxis(int* axis, double* value);
void OnCodeToolOffset(unsigned char* toolNumber, double* x, double* y, double* z);

// The program-error box's text: name, line index and N, each line from the
// language texts; a translation whose format does not fit is shown as written.
std::wstring ProgramErrorText(const wchar_t* programName, int lineIndex, int nNumber, const wchar_t* errorText);
