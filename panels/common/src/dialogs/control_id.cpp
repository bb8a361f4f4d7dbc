/*
 * Stores a numeric control id on a widget as a dynamic Qt property; a widget without one reads as
 * 0.
 */
#include <panelframe/control_id.h>

#include <QVariant>

namespace panelframe {
namespace {

constexpr const char* kControlIdProperty = "panelframe.controlId";

}  // namespace

void SetControlId(QWidget* control, int id) { control->setProperty(kControlIdProperty, id); }

int ControlId(const QWidget* control) { return control->property(kControlIdProperty).toInt(); }

}  // namespace panelframe
