#pragma once
// CDialogScaler: re-lays a dialog out from its template as if the screen had
// the given resolution (always 96 DPI here), so that dialogs drawn to match
// pixel-exact pictures do not grow with the desktop's font scaling. It makes
// the template's font for that resolution, gives it to the dialog and to
// every child the template names, sizes the dialog and places the children
// by the template's dialog units of that font. Restore gives the dialog and
// those children their previous font back (positions stay). UI thread only.
#include <panelframe/dialog_template.h>

#include <platform/qt/dialog_units.h>

#include <QFont>
#include <QPointer>
#include <QWidget>

namespace panelframe {

// How the scaler measures a font: its dialog base units (the rounded
// average width of the 52 letters, the text height). Tests give fixed values.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual platform::qt::DialogUnits BaseUnits(const QFont& font) const = 0;
};

// Qt's metrics of the font (its substituted face).
class QtTextMetrics : public TextMetrics {
public:
    platform::qt::DialogUnits BaseUnits(const QFont& font) const override;
};

}  // namespace panelframe

class CDialogScaler {
public:
    // metrics: kept, not owned; null for Qt's metrics.
    explicit CDialogScaler(const panelframe::TextMetrics* metrics = nullptr);
    ~CDialogScaler();
    CDialogScaler(const CDialogScaler&) = delete;
    CDialogScaler& operator=(const CDialogScaler&) = delete;

    // Restores a previous layout's font first. False, detached, when the
    // template is not registered or there is no dialog. Children are matched
    // in template order, each searched after the previous one found; the
    // first item without its child ends the layout there.
    bool Relayout(QWidget* dialog, int templateId, double dpi);
    // When attached: the previous font back to the dialog and the children
    // the template names, then detached. Nothing when detached.
    void Restore();

    bool IsAttached() const { return attached_; }
    // The font made for the layout and its height by the GDI rule (negative:
    // the character height in pixels); 0 when detached.
    const QFont& Font() const { return font_; }
    int FontHeight() const { return fontHeight_; }

private:
    // Calls apply(child, item) for each child the template names, in the
    // order of the layout rule, until one is missing.
    template <typename Apply>
    void ForEachNamedChild(const panelframe::DialogTemplate& dialogTemplate, Apply apply) const;

    const panelframe::TextMetrics* metrics_;
    int templateId_ = 0;
    QPointer<QWidget> dialog_;
    bool attached_ = false;
    QFont font_;
    int fontHeight_ = 0;
    QFont previousFont_;
};
