#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include "dev_accounts.h"
#include "seed_trade.h"

class DevServer;
class LivePrices;
struct HttpRequest;

// The demo user's accounts as the devserver's account, money, option and card endpoints serve
// them: seeded once per server from the stock universe and today's date, then changed by the
// requests (withdrawals lower the cash, a saved card appears in the card list, and so on).
class AccountSeed final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountSeed)
public:
    // The demo user's securities trade account.
    static inline const QString& kAccountNo = DevAccounts::kDemoAccount;
    static inline const QString kSecuritiesAccountId = QStringLiteral("88001");

    // The seed of `server`, made on first use and owned by it.
    static AccountSeed& of(DevServer& server);

    struct Stock {
        qint64 id = 0;
        QString code;
        QString name;
        QString innerCode;
        QString marketNo;
        QString currency;
        int type = 0;
        double price = 0.0;
    };

    // Six instruments of the universe that the demo user trades: three of Hong Kong, two of the
    // mainland, one of the United States.
    const QList<Stock>& stocks() const { return m_stocks; }

    QList<QJsonObject> options;        // live and ended OTC option contracts
    QList<QJsonObject> financeRecords;  // financing applications and contracts
    QList<QJsonObject> flows;           // capital-flow rows of every kind
    QList<QJsonObject> deals;           // deal records, newest first
    // A fill of the trading server: its deal record, and its commission's (and a closing
    // trade's profit's) capital-flow rows.
    void recordDeal(const QJsonObject& deal);
    QList<QJsonObject> deposits;        // the deposit list
    QList<QJsonObject> cards;           // bank cards, personal and institution
    QList<QJsonObject> transferAccounts;
    // Cash by account id, then by currency ("HKD", "CNH").
    QHash<QString, QHash<QString, double>> cash;
    // What the securities account's money movements add up to, by currency.
    QHash<QString, SeedTradeAccount::MoneyTotals> securitiesTotals;
    // A cash that money changes by `delta`, kept in whole cents.
    static void move(double& balance, double delta);
    // Moves an account's cash in one currency, and its quoted amount when a test set one.
    void moveCash(const QString& accountId, const QString& currency, double delta);
    // A new trading day: what the securities account's money movements did today is yesterday's.
    void startDay();
    // Money moved into (above 0) or out of the securities account by a transfer or an exchange:
    // its 净转入 and today's part of it.
    void noteTransfer(const QString& currency, double delta);
    // Set by dev/funds with a cash, keyed by fundKey: what the dialogs are quoted as the amount
    // that may leave the account, in place of what its records can spare. It moves with the
    // account's money.
    QHash<QString, double> quotedCash;
    // The amount the interest query last quoted as what may leave an account in a currency, keyed
    // by fundKey, and the market's time until which it holds. Money movements move it as they
    // move the cash.
    struct Quote {
        double amount = 0;
        QDateTime until;
    };
    QHash<QString, Quote> quotes;
    // Whether `amount` is a whole number of cents above 0.
    static bool isCents(double amount);
    // The most one money movement may carry: what a DECIMAL(12,2) column of a ledger holds,
    // and well within the doubles that keep every cent exactly.
    static constexpr double kMaxAmount = 9999999999.99;

    // Uploaded files by object id (stored in a temporary folder of the run).
    QString storeUpload(const QString& fileName, const QByteArray& data);
    bool hasUpload(const QString& objectId) const { return m_uploads.contains(objectId); }

    // The e-mailed verification code: made by the code request, printed to the devserver's console,
    // taken once by a card change or deletion.
    QString sendEmailCode(const QString& email);
    bool takeEmailCode(const QString& code);
    QString lastEmailCode() const { return m_emailCode; }

    qint64 nextId() { return ++m_nextId; }
    // The market's day and time now ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss"), on the market clock.
    QString today() const;
    QString now() const;
    // A day before the one the seed was made on.
    QString daysAgo(int days) const { return m_today.addDays(-days).toString(Qt::ISODate); }

    // The penalty-interest rate of a financing contract ended early, and of a withdrawal while one
    // is in effect.
    static constexpr double kContractPenaltyRate = 0.0025;
    // The penalty-interest rate of a withdrawal while a financing contract is in effect.
    double penaltyRate(const QString& accountId, const QString& currency) const;
    // Set by dev/funds, keyed by fundKey: a penalty rate in place of the seeded one, and a wait
    // before the interest query of that account and currency answers.
    QHash<QString, double> penaltyRates;
    QHash<QString, int> interestDelayMs;
    static QString fundKey(const QString& accountId, const QString& currency) { return accountId + QLatin1Char('|') + currency; }

    // Rows whose date key lies within [start, end] (yyyy-MM-dd texts; an empty bound is open).
    static QList<QJsonObject> inRange(const QList<QJsonObject>& rows, const QString& dateKey, const QString& start,
                                      const QString& end);
    static QJsonArray toArray(const QList<QJsonObject>& rows);
    // The request's JSON body (the client sends its map as the body and as the query).
    static QJsonObject bodyOf(const HttpRequest& request);
    static QString textOf(const QJsonValue& value);
    // An amount as the dialogs send it: a number, or a text that may still carry separators; -1
    // when it is neither.
    static double amountOf(const QJsonValue& value);
    static QString money(double amount);

private:
    explicit AccountSeed(DevServer& server);
    void seedStocks(int universeSize);
    void seedOptions();
    void seedFinancing();
    void seedDealsAndFlows();
    void seedMoney();

    const LivePrices* m_prices;
    QDate m_today;  // the market's day when the seed was made
    QList<Stock> m_stocks;
    QTemporaryDir m_uploadDir;
    QHash<QString, QString> m_uploads;
    QString m_emailCode;
    qint64 m_nextId = 5000;
};
