/*
 * Marks widgets with a dynamic property, so that a window can later hide just its marked children.
 */
#include <panelframe/plain_control.h>

#include <QVariant>
#include <QWidget>

namespace panelframe {
namespace {

constexpr const char* kPlainControlProperty = "panelframe_plain_control";

}  // namespace

void TagAsPlainControl(QWidget* widget)
{
    if (widget != nullptr)
        widget->setProperty(kPlainControlProperty, true);
}

bool IsPlainControl(const QWidget* widget)
{
    // A widget without the property gives an invalid variant, which reads as false.
    return widget != nullptr && widget->property(kPlainControlProperty).toBool();
}

int HidePlainControls(QWidget* window)
{
    if (window == nullptr)
        return 0;
    int hidden = 0;
    // Deeper descendants are not searched. The count includes marked children that were hidden
    // already.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (IsPlainControl(child)) {
            child->hide();
            ++hidden;
        }
    }
    return hidden;
}

}  // namespace panelframe
