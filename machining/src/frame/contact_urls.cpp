/*
 * Turns configured contact text into URLs by accepting narrow forms and returning nullopt for the
 * rest. Both functions trim the text, check its form, and then let QUrl parse it strictly.
 */
#include "frame/contact_urls.h"

#include <QRegularExpression>

namespace {

bool HasBlankOrControl(const QString& text) {
    for (const QChar c : text)
        if (c.isSpace() || c.category() == QChar::Other_Control) return true;
    return false;
}

}  // namespace

std::optional<QUrl> ContactHostUrl(const std::wstring& host) {
    QString text = QString::fromStdWString(host).trimmed();
    if (text.isEmpty() || HasBlankOrControl(text)) return std::nullopt;
    // A leading "name:" is a scheme unless it is a port ("localhost:8080").
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?!\\d+(/|$))"));
    const QRegularExpressionMatch match = scheme.match(text);
    if (match.hasMatch()) {
        const QString name = match.captured(1).toLower();
        if (name != QLatin1String("http") && name != QLatin1String("https")) return std::nullopt;
    } else {
        text = QStringLiteral("http://") + text;
    }
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
    return url;
}

std::optional<QUrl> ContactMailUrl(const std::wstring& email) {
    const QString text = QString::fromStdWString(email).trimmed();
    // One address: a local part and a domain, nothing that adds recipients,
    // header fields or attachments.
    static const QRegularExpression plain(QStringLiteral("^[^@\\s?&,;:<>\"%#/\\\\()\\[\\]]+@[A-Za-z0-9.-]+$"));
    if (!plain.match(text).hasMatch() || HasBlankOrControl(text)) return std::nullopt;
    const QUrl url(QStringLiteral("mailto:") + text, QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    return url;
}
