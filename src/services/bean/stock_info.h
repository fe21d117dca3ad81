#pragma once

#include <optional>

#include <QJsonObject>
#include <QList>
#include <QString>

#include "utils/common/value_ptr.h"

class JsonReader;
class JsonStream;
class JsonWriter;

// One instrument of the universe (stock, index or hot plate), keyed by innerCode. Fourteen fields
// come from the server (those of toJson()); selected, isHolding, category and searchKey belong to
// the screens. The live-quote fields sit in a part of their own, made on the first quote written,
// since most of the universe never gets one. A copy through JSON carries the server's fields only.
struct StockInfo {
    // Filled by the quote and list screens; read as initial values while there is no part.
    struct Quote {
        QString quoteTime;
        // The stamp of the newest quote a list took into the record, milliseconds since the epoch;
        // none until a stamp that reads was taken.
        std::optional<qint64> takenMillis;
        double openPrice = 0;
        double highPrice = 0;
        double lowPrice = 0;
        double totalQty = 0;
        std::optional<double> lastQty;
        // One level at 0 until a quote arrives; the lists share one allocation until written.
        QList<double> bidPrices = oneZero();
        QList<double> bidQtys = oneZero();
        QList<double> askPrices = oneZero();
        QList<double> askQtys = oneZero();
        double preClosePrice = 0;
        double limitUpPrice = 0;
        double limitDownPrice = 0;
        std::optional<double> averagePrice;
        std::optional<double> entrustRate;
        std::optional<double> turnoverRatio;
        std::optional<double> totalTurnover;
        std::optional<double> volRatio;
        std::optional<double> amplitude;
        std::optional<double> circulationAmount;
        std::optional<QString> moneyType;
    };

    // Widest first, so no padding falls between the fields.
    QString name;
    QString code;
    QString marketNo;
    QString innerCode;
    QString searchKey;  // null until the first search spells it (searchKeyOf)
    qint64 id = 0;
    qint64 modifyTime = 0;
    double lastPrice = 0;
    double closePrice = 0;
    double risePercent = 0;
    double riseNum = 0;
    int type = 0;  // 1 Hong Kong, 2 United States, 3 mainland China
    int state = 0;
    int tradeState = 0;
    std::optional<int> stockType;
    std::optional<int> category;  // 1 tradable stock, 2 index, 3 hot plate
    bool selected = false;
    bool isHolding = false;

    // The live-quote part, or the shared initial values while none was written.
    const Quote& quote() const { return m_quote ? *m_quote.get() : emptyQuote(); }
    // Makes the part on first use; readers keep to quote() so no part is made for nothing.
    Quote& editQuote() { return m_quote.ensure(); }
    bool hasQuote() const { return static_cast<bool>(m_quote); }

    static const QList<double>& oneZero();
    static StockInfo read(JsonReader& r);
    // The same rules over a JSON text: reads the object at the stream's position.
    static StockInfo read(JsonStream& in);
    QJsonObject toJson() const;
    // The fourteen JSON keys in the order of toJson().
    void write(JsonWriter& out) const;
    // A copy through JSON: the server's fields only.
    StockInfo copy() const;

private:
    static const Quote& emptyQuote();

    ValuePtr<Quote> m_quote;
};

// Its members move by their bytes alone (no member points into the record), so a growing list of
// the universe moves its records by memory copy instead of one by one.
Q_DECLARE_TYPEINFO(StockInfo, Q_RELOCATABLE_TYPE);
