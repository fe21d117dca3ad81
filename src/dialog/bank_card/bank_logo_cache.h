#pragma once

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>

class QNetworkAccessManager;

// The bank logos of the card list, loaded from their web addresses once per run and kept. A load
// never blocks: `logo` answers at once (a null pixmap while loading or after a failure, for which
// the list draws its placeholder) and `loaded` tells when an answer has come.
class BankLogoCache final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BankLogoCache)
public:
    explicit BankLogoCache(QObject* parent = nullptr);
    ~BankLogoCache() override;

    // The cache of the run, made on first use.
    static BankLogoCache& instance();

    QPixmap logo(const QString& url);
    bool hasFailed(const QString& url) const { return m_failed.contains(url); }

Q_SIGNALS:
    void loaded(const QString& url);

private:
    void start(const QString& url);

    QNetworkAccessManager* m_network = nullptr;
    QHash<QString, QPixmap> m_logos;
    QSet<QString> m_loading;
    QSet<QString> m_failed;
};
