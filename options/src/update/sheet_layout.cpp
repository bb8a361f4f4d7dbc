/*
 * Gives the update sheet's font and dialog units from one face and point size, so that positions
 * fit the text drawn.
 */
#include "update/sheet_layout.h"

#include <platform/qt/fonts.h>

namespace options {
namespace {

constexpr std::wstring_view kFace = L"MS Shell Dlg";
constexpr int kPoints = 8;

}  // namespace

QFont UpdateSheetFont()
{
    // Done first so that the bundled families are registered before the font is built.
    platform::qt::registerBundledFonts();
    QFont font;
    font.setFamilies(platform::qt::familiesFor(kFace));
    font.setPointSize(kPoints);
    return font;
}

platform::qt::DialogUnits UpdateSheetUnits()
{
    return platform::qt::DialogUnits::forDialogFont(kFace, kPoints);
}

}  // namespace options
