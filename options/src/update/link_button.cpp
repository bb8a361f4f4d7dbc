/*
 * Draws a push button as underlined link text and passes its target to the desktop when clicked.
 * SetTarget() takes any text; MayOpen() decides at the click.
 */
#include "update/link_button.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QUrl>

namespace options {

LinkButton::LinkButton(QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setStyleSheet(QStringLiteral("QPushButton { color: #0000ee; text-align: left; border: none; padding: 0; }"));
    connect(this, &QPushButton::clicked, this, [this] { Open(); });
}

void LinkButton::SizeToText()
{
    const QFontMetrics metrics(font());
    // A text 80 pixels wide gives a width of 82; the height grows if the font needs it but never
    // shrinks.
    resize(metrics.horizontalAdvance(text()) + 2, std::max(height(), metrics.height()));
}

bool LinkButton::MayOpen(const QString& target)
{
    // Strict parsing rejects a malformed address instead of repairing it.
    const QUrl url(target, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid())
        return false;
    // A mailto address has no host, so its path is tested instead.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

void LinkButton::Open() const
{
    if (MayOpen(target_))
        QDesktopServices::openUrl(QUrl(target_, QUrl::StrictMode));
}

}  // namespace options
