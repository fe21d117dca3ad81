/*
 * Reads the form's texts into whole numbers so that order checks compare without floating-point
 * doubt. Quantities lose their separators, and prices become millionths. amountAboveLimit brings
 * the two together with the rules' limit. readPrice works on the bare text instead and judges its
 * form, which the numeric readers do not do.
 */
#include "pages/trade/trade_new/manager/order_form_input.h"

#include <algorithm>
#include <limits>

#include "common/amount_text.h"
#include "common/app_tool.h"

namespace {
namespace order_form_input {
qint64 micros(double value)
{
    return MinChangeModel::toMicros(value);
}
}  // namespace order_form_input
}  // namespace

QString OrderFormInput::plainPrice(const QString& text)
{
    return text.trimmed();
}

OrderFormInput::PriceRead OrderFormInput::readPrice(const QString& text, int decimals)
{
    const QString plain = plainPrice(text);
    bool point = false;
    bool nonZero = false;
    int digits = 0;
    int fraction = 0;
    for (const QChar c : plain) {
        // A second point fails this test and then the digit test below, so "1.2.3" is Invalid.
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return PriceRead::Invalid;
        ++digits;
        if (point)
            ++fraction;
        if (c != QLatin1Char('0'))
            nonZero = true;
    }
    // Length is judged before value: with 2 decimals "0.00" is Zero, but "0.000" and "1.500" are
    // Invalid. A lone "." has no digits and fails too, while ".5" is Valid.
    if (digits == 0 || fraction > decimals)
        return PriceRead::Invalid;
    return nonZero ? PriceRead::Valid : PriceRead::Zero;
}

bool OrderFormInput::quantityIsNumber() const
{
    const QString digits = AmountText::plain(numText);
    // all_of is true for an empty range, so emptiness needs its own test.
    return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool OrderFormInput::quantityEmpty() const
{
    return AmountText::plain(numText).isEmpty();
}

qint64 OrderFormInput::quantity() const
{
    const QString digits = AmountText::plain(numText);
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    // A leading minus parses as well, so the value can be negative; quantityIsNumber is what tells
    // such text apart.
    if (ok)
        return value;
    // The field holds digits only; a run too long for the type is more than any limit.
    const bool allDigits = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
    // Empty or non-digit text ends as 0.
    return allDigits ? std::numeric_limits<qint64>::max() : 0;
}

qint64 OrderFormInput::typedPriceMicros() const
{
    return order_form_input::micros(AppTool::stringToDouble(AmountText::plain(priceText), digitInt));
}

qint64 OrderFormInput::orderPriceMicros() const
{
    // Any priceIndex other than 0 takes a rival price, and the typed text is then ignored.
    if (priceIndex == 0)
        return typedPriceMicros();
    return order_form_input::micros(AppTool::doubleToDouble(marketIndex != 0 ? rivalPrice2 : rivalPrice1, digitInt));
}

qint64 OrderFormInput::hand() const
{
    // The lower bound of 1 keeps the remainder by hand in the sell checks from dividing by zero.
    return rules ? std::max<qint64>(1, rules->handsNum) : 1;
}

qint64 OrderFormInput::amountLimit() const
{
    return rules ? rules->maxNum : kDefaultAmountLimit;
}

bool OrderFormInput::amountAboveLimit() const
{
    // quantity * price > limit, all in millionths of the currency; for whole numbers with a
    // positive price this is quantity > floor(limit / price), which cannot overflow.
    const qint64 price = orderPriceMicros();
    const qint64 q = quantity();
    // Keeps a zero price out of the division below; such an order counts as not above the limit.
    if (price <= 0 || q <= 0)
        return false;
    const qint64 limit = amountLimit();
    // Under a negative limit, any positive amount is too much.
    if (limit < 0)
        return true;
    constexpr qint64 scale = static_cast<qint64>(MinChangeModel::kMicros);
    // A limit too large to scale is held at the type's largest value instead of overflowing.
    const qint64 limitMicros = limit > std::numeric_limits<qint64>::max() / scale ? std::numeric_limits<qint64>::max() : limit * scale;
    // At price 10.5 and limit 20000000, 20000000000000 / 10500000 gives 1904761: that quantity
    // passes and 1904762 is above.
    return q > limitMicros / price;
}
