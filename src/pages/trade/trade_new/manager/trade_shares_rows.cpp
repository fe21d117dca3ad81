/*
 * Prepares order-book levels for display. level picks one side's lists from the quote and passes
 * the values to showPrice, quantityText and toneOf. Missing values become 0, which the text
 * methods show as "--". Prices are judged as whole ticks, so text, colour and tappability agree on
 * what counts as zero or equal.
 */
#include "pages/trade/trade_new/manager/trade_shares_rows.h"

#include <cmath>

#include "common/ob_utils.h"
#include "services/bean/stock_info.h"
#include "utils/common/decimal.h"
#include "utils/translation/translator.h"

namespace {
namespace trade_shares_rows {
qint64 ticks(double price, int digitInt)
{
    // Rounding absorbs binary noise: 4.35 times 100 comes out just under 435 and still gives 435
    // ticks. Cutting off would give 434.
    return std::llround(price * std::pow(10.0, digitInt));
}
}  // namespace trade_shares_rows
}  // namespace

TradeSharesLevel TradeSharesRows::level(const StockInfo* stock, bool ask, int index, int digitInt)
{
    TradeSharesLevel out;
    out.label = Translator::tr(ask ? QStringLiteral("卖") : QStringLiteral("买")) + QString::number(index + 1);
    if (!stock) {
        out.priceText = QStringLiteral("--");
        out.qtyText = QStringLiteral("--");
        return out;
    }
    const StockInfo::Quote& quote = stock->quote();
    const QList<double>& prices = ask ? quote.askPrices : quote.bidPrices;
    const QList<double>& qtys = ask ? quote.askQtys : quote.bidQtys;
    // Prices and quantities are bounded separately, since one list may be shorter than the other.
    const double price = index < prices.size() ? prices[index] : 0;
    const double qty = index < qtys.size() ? qtys[index] : 0;
    out.priceText = showPrice(price, digitInt);
    out.qtyText = quantityText(qty);
    // Uses the same zero test as showPrice, so a level showing "--" can't be tapped: 0.004 at 2
    // decimals is 0 ticks.
    out.tappable = index < prices.size() && trade_shares_rows::ticks(price, digitInt) != 0 && std::isfinite(price);
    // Without this condition, a missing price of 0 would count as below the previous close and
    // show as Down.
    out.tone = out.tappable ? toneOf(price, quote.preClosePrice, digitInt) : TradeSharesLevel::Tone::Neutral;
    return out;
}

QString TradeSharesRows::showPrice(double price, int digitInt)
{
    if (!std::isfinite(price) || trade_shares_rows::ticks(price, digitInt) == 0)
        return QStringLiteral("--");
    return Decimal::fixedText(price, digitInt);
}

TradeSharesLevel::Tone TradeSharesRows::toneOf(double price, double preClose, int digitInt)
{
    // At 2 decimals 10.004 and 10.00 are both 1000 ticks, hence Neutral, while 10.01 gives 1001
    // and is Up.
    const qint64 at = trade_shares_rows::ticks(price, digitInt);
    const qint64 close = trade_shares_rows::ticks(preClose, digitInt);
    if (at > close)
        return TradeSharesLevel::Tone::Up;
    if (at < close)
        return TradeSharesLevel::Tone::Down;
    return TradeSharesLevel::Tone::Neutral;
}

QString TradeSharesRows::quantityText(double quantity)
{
    // NaN is not caught by the comparison with 0, so it needs the finite test.
    if (!std::isfinite(quantity) || quantity <= 0)
        return QStringLiteral("--");
    return OBUtils::bigNumChangeNoZero(quantity);
}
