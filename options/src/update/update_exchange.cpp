/*
 * Fetches the update address with one GET, driven by a local event loop on the calling thread.
 * Under the mutex run() publishes that loop in loop_, and abort() either finds it there and queues
 * an exit or leaves aborted_ set for a run() still to come. aborted_ is not reset, so each check
 * needs a new exchange once one was aborted.
 */
#include "update/update_exchange.h"

#include "update/version_info.h"

#include <platform/codec.h>

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace options {
namespace {

std::optional<QUrl> HttpAddress(std::wstring_view address)
{
    const QUrl url(QString::fromStdWString(std::wstring(address)).trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
        return std::nullopt;
    return url;
}

}  // namespace

UpdateReply UpdateExchange::run(std::wstring_view address)
{
    const std::optional<QUrl> url = HttpAddress(address);
    if (!url)
        return {};

    QEventLoop loop;
    {
        // The test of aborted_ and the publishing of the loop share one lock, so an abort() is
        // either seen here or finds the loop.
        const std::lock_guard lock(m_);
        if (aborted_)
            return {};
        loop_ = &loop;
    }

    QNetworkAccessManager network;
    QNetworkRequest request(*url);
    request.setRawHeader("Accept", "text/*");
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray::fromStdString(ProgramUserAgent()));
    request.setTransferTimeout(kTimeoutMs);
    QNetworkReply* reply = network.get(request);

    QByteArray body;
    bool capped = false;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        // Reads no more than the bound leaves: with 65000 bytes held, at most 536 more.
        body += reply->read(static_cast<qint64>(kMaxReplyBytes) - body.size());
        if (static_cast<std::size_t>(body.size()) >= kMaxReplyBytes && !capped) {
            // Set before the abort, whose error would otherwise make a 200 answer count as broken
            // off.
            capped = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // quit() ends the loop with 0 and abort() with 1, so non-zero means interrupted.
    const bool interrupted = !reply->isFinished() && loop.exec() != 0;

    {
        // From here abort() can no longer reach the loop, which dies with this call.
        const std::lock_guard lock(m_);
        loop_ = nullptr;
    }

    UpdateReply result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A 200 answer broken off (other than by the size bound) is no answer.
    const bool brokenOff = reply->error() != QNetworkReply::NoError && !capped && status.toInt() == 200;
    if (interrupted || !reply->isFinished() || !status.isValid() || brokenOff) {
        reply->abort();
        return result;
    }
    result.completed = true;
    result.status = status.toInt();
    if (result.status == 200) {
        if (!capped)
            body += reply->read(static_cast<qint64>(kMaxReplyBytes) - body.size());
        result.text = platform::decodeAnsiText(
            std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
    }
    return result;
}

void UpdateExchange::abort()
{
    const std::lock_guard lock(m_);
    aborted_ = true;
    if (loop_ != nullptr)
        QMetaObject::invokeMethod(loop_, [loop = loop_] { static_cast<QEventLoop*>(loop)->exit(1); },
                                  Qt::QueuedConnection);
}

}  // namespace options
