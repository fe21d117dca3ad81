/*
 * Turns a stock record into ready texts with their colours, keeping no state between calls. The
 * caller passes the number of decimals, normally from decimals(), to the functions that print
 * prices. Missing data becomes the same placeholder throughout, whether the stock pointer is null,
 * an optional is empty or a book level does not exist. Colours follow one of two rules: the sign
 * of the day's change for the heads and change fields, or the comparison with the previous close
 * for book and tick prices.
 */
#include "common/quote_panel_format.h"

#include <QDateTime>

#include "common/get_fixed.h"
#include "common/ob_utils.h"
#include "services/bean/stock_info.h"
#include "utils/common/decimal.h"
#include "utils/translation/translator.h"

namespace QuotePanelFormat {

namespace {
namespace quote_panel_format {

const QString kNone = QStringLiteral("--");

ColorRef plain()
{
    return ColorRef::key("COLOR_FFFFFF_2222222");
}

ColorRef neutral()
{
    return ColorRef::key("#COLOR_C5CDD8_222222");
}

ColorRef bookPlain()
{
    return ColorRef::key("COLOR_EEEEEE_222222");
}

QString fixed(double value, int d)
{
    return Decimal::fixedText(value, d);
}

// A figure that the snapshot or a live quote may not have given yet.
QString optionalText(const std::optional<double>& value, int d, const QString& suffix = QString())
{
    return value ? fixed(*value, d) + suffix : kNone;
}

QString bigText(const std::optional<double>& value)
{
    return value ? OBUtils::bigNumChange(*value) : kNone;
}

// With a previous close of 10.00, a price of 10.05 gets the rise colour, 9.95 the fall colour and
// 10.00 the plain one.
ColorRef againstClose(double price, double preClose)
{
    if (price > preClose)
        return riseColor();
    if (price < preClose)
        return fallColor();
    return bookPlain();
}

}  // namespace quote_panel_format
}  // namespace

// The value is in AARRGGBB order, here and in fallColor: the leading FF makes it opaque. Unlike
// the keyed colours, it is given as a literal value.
ColorRef riseColor()
{
    return ColorRef::fixed(0xFFFB5B51);
}

ColorRef fallColor()
{
    return ColorRef::fixed(0xFF27BB81);
}

int decimals(const StockInfo* stock)
{
    return stock ? getFixed(stock->innerCode) : 2;
}

// Only riseNum decides, so the price, the change and the percentage of one stock share a colour
// even where risePercent rounds to 0.00.
ColorRef bySign(const StockInfo* stock)
{
    if (stock && stock->riseNum > 0)
        return riseColor();
    if (stock && stock->riseNum < 0)
        return fallColor();
    return quote_panel_format::neutral();
}

std::vector<Field> leftFields(const StockInfo* s, int d)
{
    // Calls `fn` only when there is a stock, so the lambdas below may dereference it freely. They
    // capture by reference, which is sound because each runs while the list is being built and
    // none is stored.
    const auto value = [&](auto fn) { return s ? fn(*s) : quote_panel_format::kNone; };
    // Takes a pointer to a Quote member, so one lambda serves several prices. A 0 means not quoted
    // yet and shows the placeholder; the last price and the previous close do not pass through
    // here and print 0 as a number.
    const auto positive = [&](double StockInfo::Quote::*price) {
        return s && s->quote().*price != 0 ? quote_panel_format::fixed(s->quote().*price, d) : quote_panel_format::kNone;
    };
    return {
        {QStringLiteral("最新"), {value([&](const StockInfo& x) -> QString { return quote_panel_format::fixed(x.lastPrice, d); }), bySign(s)}},
        {QStringLiteral("当日均价"), {value([&](const StockInfo& x) -> QString { return quote_panel_format::optionalText(x.quote().averagePrice, d); }), quote_panel_format::plain()}},
        {QStringLiteral("昨收"), {value([&](const StockInfo& x) -> QString { return quote_panel_format::fixed(x.quote().preClosePrice, d); }), quote_panel_format::plain()}},
        {QStringLiteral("最高"), {positive(&StockInfo::Quote::highPrice), riseColor()}},
        {QStringLiteral("换手率"),
         {value([&](const StockInfo& x) -> QString { return quote_panel_format::optionalText(x.quote().turnoverRatio, 2, QStringLiteral("%")); }), quote_panel_format::plain()}},
        {QStringLiteral("成交额"), {value([&](const StockInfo& x) -> QString { return quote_panel_format::bigText(x.quote().totalTurnover); }), quote_panel_format::plain()}},
        {QStringLiteral("量比"), {value([&](const StockInfo& x) -> QString { return quote_panel_format::optionalText(x.quote().volRatio, 2); }), quote_panel_format::plain()}},
        {QStringLiteral("委比"),
         {value([&](const StockInfo& x) -> QString { return quote_panel_format::optionalText(x.quote().entrustRate, 2, QStringLiteral("%")); }), quote_panel_format::plain()}},
    };
}

// Built in the same way as leftFields, with the same two helpers; the order of the entries is the
// display order.
std::vector<Field> rightFields(const StockInfo* s, int d)
{
    const auto value = [&](auto fn) { return s ? fn(*s) : quote_panel_format::kNone; };
    // The open and the low stay at 0 until the first deal, so 0 is shown as the placeholder.
    const auto positive = [&](double StockInfo::Quote::*price) {
        return s && s->quote().*price != 0 ? quote_panel_format::fixed(s->quote().*price, d) : quote_panel_format::kNone;
    };
    return {
        {QStringLiteral("涨跌"), {value([&](const StockInfo& x) -> QString { return quote_panel_format::fixed(x.riseNum, d); }), bySign(s)}},
        {QStringLiteral("涨跌幅"),
         {value([&](const StockInfo& x) -> QString { return quote_panel_format::fixed(x.risePercent, 2) + QLatin1Char('%'); }), bySign(s)}},
        {QStringLiteral("开盘"), {positive(&StockInfo::Quote::openPrice), quote_panel_format::plain()}},
        {QStringLiteral("最低"), {positive(&StockInfo::Quote::lowPrice), riseColor()}},
        {QStringLiteral("日振幅"),
         {value([&](const StockInfo& x) -> QString { return quote_panel_format::optionalText(x.quote().amplitude, 2, QStringLiteral("%")); }), quote_panel_format::plain()}},
        // The volume is always quoted: a day without deals shows 0.00.
        {QStringLiteral("成交量"), {value([&](const StockInfo& x) -> QString { return OBUtils::bigNumChange(x.quote().totalQty); }), quote_panel_format::plain()}},
        {QStringLiteral("流通股"), {value([&](const StockInfo& x) -> QString { return quote_panel_format::bigText(x.quote().circulationAmount); }), quote_panel_format::plain()}},
    };
}

// Both sides of the book end up here. The price and the quantity are looked up separately, so
// lists of different lengths are fine: with 5 prices and 3 quantities, level 4 shows its price
// beside a "--" quantity.
Level level(bool ask, int n, const QList<double>& prices, const QList<double>& quantities, double preClose, int d)
{
    Level line;
    line.label = Translator::tr(ask ? QStringLiteral("卖") : QStringLiteral("买")) + QString::number(n);
    // Levels count from 1 and the lists from 0. The index is signed, so n = 0 gives -1, which the
    // lower bound below catches.
    const qsizetype i = n - 1;
    const double price = i >= 0 && i < prices.size() ? prices[i] : 0;
    const double quantity = i >= 0 && i < quantities.size() ? quantities[i] : 0;
    // The comparison with the close is made only for a real price; otherwise a missing level, held
    // as 0, would take the fall colour.
    line.price = price != 0 ? Text{quote_panel_format::fixed(price, d), quote_panel_format::againstClose(price, preClose)} : Text{quote_panel_format::kNone, quote_panel_format::bookPlain()};
    line.quantity = {quantity != 0 ? OBUtils::bigNumChangeNoZero(quantity) : quote_panel_format::kNone, quote_panel_format::bookPlain()};
    return line;
}

Level askLevel(const StockInfo* s, int n, int d)
{
    static const QList<double> none;
    if (!s)
        return level(true, n, none, none, 0, d);
    const StockInfo::Quote& q = s->quote();
    return level(true, n, q.askPrices, q.askQtys, q.preClosePrice, d);
}

Level bidLevel(const StockInfo* s, int n, int d)
{
    static const QList<double> none;
    if (!s)
        return level(false, n, none, none, 0, d);
    const StockInfo::Quote& q = s->quote();
    return level(false, n, q.bidPrices, q.bidQtys, q.preClosePrice, d);
}

// Tries the forms in turn and takes the first that fits the whole trimmed text: "20240102093005"
// fits the first and gives "09:30:05". Milliseconds are read but not shown. The colour is the same
// whether or not the text can be read.
Text tickTime(const QString& time)
{
    static const QString forms[] = {QStringLiteral("yyyyMMddHHmmss"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                    QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"), QStringLiteral("yyyy-MM-ddTHH:mm:ss")};
    const ColorRef color = ColorRef::key("#COLOR_C5CDD8_555555");
    for (const QString& form : forms) {
        const QDateTime read = QDateTime::fromString(time.trimmed(), form);
        if (read.isValid())
            return {read.toString(QStringLiteral("HH:mm:ss")), color};
    }
    return {quote_panel_format::kNone, color};
}

Text tickPrice(double price, double preClose, int d)
{
    return {quote_panel_format::fixed(price, d), quote_panel_format::againstClose(price, preClose)};
}

Text tickQuantity(double quantity)
{
    return {OBUtils::bigNumChangeNoZero(quantity), ColorRef::key("COLOR_EEEEEE_555555")};
}

// The percent sign is added outside the choice, so it follows the placeholder too.
Text chartHeadPercent(const StockInfo* s)
{
    return {(s ? quote_panel_format::fixed(s->risePercent, 2) : quote_panel_format::kNone) + QLatin1Char('%'), bySign(s)};
}

Text panelHeadPercent(const StockInfo* s)
{
    if (!s)
        return {quote_panel_format::kNone + QLatin1Char('%'), bySign(s)};
    return {Decimal::shortestText(s->risePercent) + QLatin1Char('%'), bySign(s)};
}

// The caller picks the figure; the stock decides only whether it is shown and in which colour, so
// `value` is ignored when the stock is null.
Text headPrice(const StockInfo* s, double value, int d)
{
    return {s ? quote_panel_format::fixed(value, d) : quote_panel_format::kNone, bySign(s)};
}

QString currency(const StockInfo* s)
{
    if (!s)
        return quote_panel_format::kNone;
    const std::optional<QString>& money = s->quote().moneyType;
    // An empty text counts as missing too: fromLiveWithPanel stores one when the quote names no
    // currency.
    return money && !money->isEmpty() ? *money : quote_panel_format::kNone;
}

}  // namespace QuotePanelFormat
