/*
 * Lays out a dialog from a registered template, converting dialog units to pixels through the
 * metrics of the template's font. Relayout undoes any earlier attachment, finds the template,
 * remembers the dialog's font, then sizes the dialog and places the children whose ids match
 * template items. Restore puts the remembered font back and clears the attachment; the destructor
 * runs it too. Both walk the children in the same way, so child order and control ids must agree
 * with the template.
 */
#include <panelframe/dialog_scaler.h>

#include <panelframe/control_id.h>

#include <platform/qt/fonts.h>


namespace panelframe {

platform::qt::DialogUnits QtTextMetrics::BaseUnits(const QFont& font) const
{
    return platform::qt::DialogUnits(font);
}

}  // namespace panelframe

namespace {

using panelframe::DialogTemplate;

struct TemplateFont {
    std::wstring face;
    int pointSize;
    int weight;
    bool italic;
};

TemplateFont FontOf(const DialogTemplate& dialogTemplate)
{
    if (!dialogTemplate.setFont) return {L"Tahoma", 8, 400, false};
    // For example, 0xFFF8 (65528) is -8 as a 16-bit value, and the negate and mask below turn it
    // into 8.
    int pointSize = dialogTemplate.pointSize;
    // A size stored as a negative 16-bit number.
    if (pointSize > 0x7FFF) pointSize = (-pointSize) & 0xFFFF;
    return {dialogTemplate.face, pointSize, dialogTemplate.weight, dialogTemplate.italic};
}

// The GDI height of a point size at dpi: the negated character height.
int FontHeightAt(int pointSize, double dpi) { return -static_cast<int>(pointSize * dpi / 72.0 + 0.5); }

// The widget children of dialog in creation order (the dialog's child order).
QList<QWidget*> ChildWidgets(QWidget* dialog)
{
    QList<QWidget*> widgets;
    for (QObject* child : dialog->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) widgets.push_back(widget);
    return widgets;
}

const panelframe::TextMetrics& DefaultMetrics()
{
    static const panelframe::QtTextMetrics metrics;
    return metrics;
}

}  // namespace

CDialogScaler::CDialogScaler(const panelframe::TextMetrics* metrics)
    : metrics_(metrics ? metrics : &DefaultMetrics())
{
}

CDialogScaler::~CDialogScaler() { Restore(); }

template <typename Apply>
void CDialogScaler::ForEachNamedChild(const DialogTemplate& dialogTemplate, Apply apply) const
{
    // Items and children are matched in one forward pass, so repeated ids pair up in order: the
    // second item with an id gets the second such child. Extra children are skipped. An item with
    // no child left to match ends the walk, and the items after it are not applied.
    const QList<QWidget*> children = ChildWidgets(dialog_);
    qsizetype next = 0;
    for (const panelframe::DialogItemTemplate& item : dialogTemplate.items) {
        qsizetype found = next;
        while (found < children.size() && panelframe::ControlId(children[found]) != item.id) ++found;
        if (found == children.size()) return;
        apply(children[found], item);
        next = found + 1;
    }
}

bool CDialogScaler::Relayout(QWidget* dialog, int templateId, double dpi)
{
    // This must come before dialog->font() is read below; otherwise a second Relayout would save
    // the scaler's own font as the previous one. It also means that a failed call leaves the
    // scaler detached.
    Restore();
    const DialogTemplate* dialogTemplate = panelframe::FindDialogTemplate(templateId);
    if (!dialog || !dialogTemplate) return false;
    templateId_ = templateId;
    dialog_ = dialog;
    attached_ = true;

    const TemplateFont templateFont = FontOf(*dialogTemplate);
    // At 96 dpi, 8 points give 10.67, which rounds to 11 and is passed on as -11.
    fontHeight_ = FontHeightAt(templateFont.pointSize, dpi);
    font_ = platform::qt::makeFont(templateFont.face, fontHeight_, templateFont.weight, templateFont.italic);
    previousFont_ = dialog->font();
    dialog->setFont(font_);

    const platform::qt::DialogUnits units = metrics_->BaseUnits(font_);
    // A child dialog has no frame: its client area is the whole widget.
    dialog->resize(units.size(dialogTemplate->cx, dialogTemplate->cy));
    ForEachNamedChild(*dialogTemplate, [&](QWidget* child, const panelframe::DialogItemTemplate& item) {
        child->setGeometry(units.rect(item.x, item.y, item.cx, item.cy));
        child->setFont(font_);
    });
    return true;
}

void CDialogScaler::Restore()
{
    if (!attached_) return;
    if (dialog_) {
        dialog_->setFont(previousFont_);
        // The template is looked up again by id rather than held by pointer. Children receive the
        // dialog's former font; geometry is not changed back.
        if (const DialogTemplate* dialogTemplate = panelframe::FindDialogTemplate(templateId_))
            ForEachNamedChild(*dialogTemplate,
                              [&](QWidget* child, const panelframe::DialogItemTemplate&) { child->setFont(previousFont_); });
    }
    dialog_ = nullptr;
    attached_ = false;
    font_ = QFont();
    fontHeight_ = 0;
    previousFont_ = QFont();
}
