#pragma once
// Fonts by the face names the screens ask for. Named faces map to the faces
// bundled in the program folder's fonts/ through one substitution table;
// those files are registered for this process only, once, on first use.
// Needs a QGuiApplication; any thread may call (Qt's font database locks).
#include <QFont>
#include <QString>
#include <QStringList>

#include <string_view>

namespace platform::qt {

// The bundled family standing in for face (matched without regard to case
// or surrounding blanks). fixedPitch picks the monospaced family for a face
// the table does not know.
QString substituteFamily(std::wstring_view face, bool fixedPitch = false);

// The family list a font of face tries in order: its substitute, then the
// CJK family (for characters the substitute lacks), then the last fallback.
QStringList familiesFor(std::wstring_view face, bool fixedPitch = false);

// True when fonts can be made: a GUI application exists.
bool fontsAvailable();

// Registers every font file of <program folder>/fonts once per process.
// False when there is no GUI application yet (a later call tries again) or
// when no file could be registered.
bool registerBundledFonts();

// A font as a CreateFont call describes it. height follows the GDI rule:
// negative is the character (em) height in pixels, positive the cell height
// (ascent plus descent), 0 a default of 12 pixels. weight is 1 to 1000
// (0: normal).
QFont makeFont(std::wstring_view face, int height, int weight = 400, bool italic = false,
               bool fixedPitch = false);

}  // namespace platform::qt
