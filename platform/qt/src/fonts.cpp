/*
 * Turns a requested face name and size into a QFont that prefers the bundled families. makeFont
 * first has the font files registered, then takes its fallback chain from familiesFor, whose first
 * entry comes from the table lookup in substituteFamily. Registration keeps its outcome in statics
 * under a mutex, so the folder is scanned once and later calls reuse the result.
 */
#include <platform/qt/fonts.h>

#include <platform/log.h>
#include <platform/paths.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace platform::qt {

namespace {

// The family names are copied onto the heap whenever a font takes them: Qt's
// font caches outlive a plug-in that made a font, and a QString literal would
// leave them pointing into the plug-in's unloaded memory.
constexpr const char16_t* kSans = u"Liberation Sans";
constexpr const char16_t* kMono = u"Liberation Mono";
constexpr const char16_t* kCjk = u"WenQuanYi Micro Hei";
constexpr const char16_t* kLcd = u"DSEG14 Classic";
constexpr const char16_t* kDigits = u"DSEG7 Classic";
constexpr const char16_t* kLastFallback = u"DejaVu Sans";

QString heapString(const char16_t* text) { return QString::fromUtf16(text); }

struct Substitution {
    const char16_t* face;
    const char16_t* family;
};

// The faces the screens name, and the bundled families whose metrics come
// closest to them.
const Substitution kTable[] = {
    {u"Arial", kSans},
    {u"Verdana", kSans},
    {u"Tahoma", kSans},
    {u"Microsoft Sans Serif", kSans},
    {u"MS Sans Serif", kSans},
    {u"MS Shell Dlg", kSans},
    {u"MS Shell Dlg 2", kSans},
    {u"Segoe UI", kSans},
    {u"Helvetica", kSans},
    {u"Courier New", kMono},
    {u"Courier", kMono},
    {u"Consolas", kMono},
    {u"Lucida Console", kMono},
    {u"Fixedsys", kMono},
    {u"宋体", kCjk},
    {u"SimSun", kCjk},
    {u"新宋体", kCjk},
    {u"NSimSun", kCjk},
    {u"黑体", kCjk},
    {u"SimHei", kCjk},
    {u"微软雅黑", kCjk},
    {u"Microsoft YaHei", kCjk},
    {u"STHeiti", kCjk},
    {u"华文黑体", kCjk},
    {u"楷体", kCjk},
    {u"KaiTi", kCjk},
    {u"仿宋", kCjk},
    {u"FangSong", kCjk},
    {u"White Rabbit", kLcd},
    {u"Panel AD Mono", kDigits},
};

QString toQString(std::wstring_view text) {
    return QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr int kDefaultPixelSize = 12;

}  // namespace

QString substituteFamily(std::wstring_view face, bool fixedPitch) {
    const QString name = toQString(face).trimmed();
    // The whole trimmed name must match, so "Arial Bold" is not found and falls through to the
    // default below. A match ignores fixedPitch: "Arial" stays sans even when a fixed pitch is
    // asked for.
    for (const Substitution& entry : kTable)
        if (name.compare(QString::fromUtf16(entry.face), Qt::CaseInsensitive) == 0) return heapString(entry.family);
    return heapString(fixedPitch ? kMono : kSans);
}

QStringList familiesFor(std::wstring_view face, bool fixedPitch) {
    QStringList families{substituteFamily(face, fixedPitch)};
    // Keeps the CJK family from appearing twice: "SimSun" yields two families, "Arial" three.
    if (families.front() != QStringView(kCjk)) families << heapString(kCjk);
    families << heapString(kLastFallback);
    return families;
}

// The cast gives null both when no application exists and when it is a plain QCoreApplication, so
// a console program gets false.
bool fontsAvailable() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

bool registerBundledFonts() {
    static std::mutex mutex;
    static bool tried = false;
    static bool anyRegistered = false;
    // Held through the whole scan, so a second caller waits for the finished result instead of
    // registering the files again.
    std::lock_guard lock(mutex);
    if (tried) return anyRegistered;
    // Leaves tried unset, which is what lets a call made after the application is created do the
    // registration.
    if (!fontsAvailable()) return false;
    int faces = 0;
    for (const auto& file : listFolder(programFolder() / "fonts")) {
        const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file.string()));
        // Qt returns -1 for a file it cannot load; that file is logged and skipped so the others
        // still register.
        if (id < 0) {
            debugLog("fonts: cannot register " + file.string());
            continue;
        }
        ++faces;
    }
    // Once tried with an application present; a missing folder is not retried.
    tried = true;
    anyRegistered = faces > 0;
    if (!anyRegistered) debugLog("fonts: no bundled font registered from " + (programFolder() / "fonts").string());
    return anyRegistered;
}

QFont makeFont(std::wstring_view face, int height, int weight, bool italic, bool fixedPitch) {
    // Has to precede the metrics below, which would otherwise measure a font found without the
    // bundled files. The result is ignored: on failure a font is still made from whatever Qt can
    // match.
    registerBundledFonts();
    QFont font;
    font.setFamilies(familiesFor(face, fixedPitch));
    font.setStyleHint(fixedPitch ? QFont::Monospace : QFont::SansSerif);
    // Zero and negative weights become 400; the clamp keeps the rest within the range QFont
    // accepts.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight <= 0 ? 400 : weight, 1, 1000)));
    font.setItalic(italic);
    if (height < 0) {
        font.setPixelSize(-height);
    } else if (height == 0) {
        font.setPixelSize(kDefaultPixelSize);
    } else {
        // A cell height: scale the em so that ascent plus descent fill it.
        constexpr int kProbe = 100;
        // The families and weight are already set here, so the probe measures the face that will
        // be used. Example: if ascent plus descent come to 115 at 100 pixels, a height of 20 gives
        // 20 * 100 / 115 = 17.4, so an em of 17.
        font.setPixelSize(kProbe);
        const QFontMetricsF metrics(font);
        const qreal cell = metrics.ascent() + metrics.descent();
        const int em = cell > 0 ? static_cast<int>(std::lround(height * kProbe / cell)) : height;
        // Qt ignores a pixel size of 0 or less, which would leave the font at the probe's 100
        // pixels; hence the minimum of 1.
        font.setPixelSize(std::max(1, em));
    }
    return font;
}

}  // namespace platform::qt
