/*
 * Formats axis positions and hands changed ones to the system window as messages. The window test
 * comes before the text is remembered, so a value skipped while there is no window is still sent
 * by a later call.
 */
#include "controller/drives/driver_pos.h"

#include "controller/host_links.h"
#include "controller/posted_string_pool.h"

#include <platform/message.h>

#include <cstdio>
#include <cwchar>

void FormatReadout(double value, wchar_t (&text)[CDriverPos::kTextLength])
{
    // snprintf cuts a long value (1e300 has 300 digits) at the buffer's end.
    char narrow[CDriverPos::kTextLength] = {};
    std::snprintf(narrow, sizeof narrow, "%9.3f", value);
    int i = 0;
    for (; narrow[i] != '\0'; ++i)
        text[i] = static_cast<unsigned char>(narrow[i]);
    text[i] = L'\0';
}

void CDriverPos::Post(unsigned char axis, double value)
{
    if (!platform::IsWindow(HostLinks().systemWindow.load()))
        return;
    wchar_t formatted[kTextLength];
    // On a diameter readout 12.5 is doubled to 25 and reads "25.000", padded on the left to nine
    // characters.
    FormatReadout(diameter_ ? value * 2.0 : value, formatted);
    if (::wcscasecmp(formatted, lastText_.data()) == 0)
        return;
    std::wcsncpy(lastText_.data(), formatted, kTextLength - 1);
    wchar_t* text = CPostedStringPool::NewText();
    std::wcsncpy(text, formatted, CPostedStringPool::kTextLength - 1);
    PostTextToSystem(messageId_, axis, text);
}
