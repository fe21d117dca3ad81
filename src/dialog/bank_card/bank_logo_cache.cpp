/*
 * Fetches pictures over http or https and keeps each decoded result in memory by its address. A
 * lookup returns the stored picture or starts a load, which moves the address from m_loading to
 * either m_logos or m_failed and then signals. Nothing here takes an address out of m_failed, so a
 * failed one is not tried again.
 */
#include "dialog/bank_card/bank_logo_cache.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {
namespace bank_logo_cache {

constexpr int kTimeoutMs = 10000;
// A logo is a small picture; anything larger is not one.
constexpr qint64 kMaxBytes = 512 * 1024;

}  // namespace bank_logo_cache
}  // namespace

BankLogoCache::BankLogoCache(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this)) {}

BankLogoCache::~BankLogoCache() = default;

BankLogoCache& BankLogoCache::instance()
{
    static BankLogoCache* cache = new BankLogoCache(QCoreApplication::instance());
    return *cache;
}

QPixmap BankLogoCache::logo(const QString& url)
{
    if (const auto it = m_logos.constFind(url); it != m_logos.constEnd())
        return *it;
    if (!m_failed.contains(url) && !m_loading.contains(url))
        start(url);
    return QPixmap();
}

void BankLogoCache::start(const QString& url)
{
    const QUrl address(url);
    const QString scheme = address.scheme();
    if (url.isEmpty() || !address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // An unusable address fails at once without the loaded signal; the caller already gets a
        // null pixmap.
        m_failed.insert(url);
        return;
    }
    m_loading.insert(url);
    QNetworkRequest request(address);
    request.setTransferTimeout(bank_logo_cache::kTimeoutMs);
    QNetworkReply* reply = m_network->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
        reply->deleteLater();
        m_loading.remove(url);
        QPixmap pixmap;
        const QByteArray bytes = reply->error() == QNetworkReply::NoError ? reply->read(bank_logo_cache::kMaxBytes) : QByteArray();
        if (bytes.isEmpty() || !pixmap.loadFromData(bytes))
            m_failed.insert(url);
        else
            m_logos.insert(url, pixmap);
        // Emitted after the sets are updated, so a slot that calls logo gets the final answer and
        // starts no second load.
        Q_EMIT loaded(url);
    });
}
