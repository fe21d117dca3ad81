/*
 * Handles decimal amounts as text, so comparisons and limits are exact and never rounded through a
 * double. Text is stripped of grouping commas and outer white space, then split into a sign and
 * two digit strings with redundant zeros removed. The comparisons, the sign test and the payout
 * check all build on that normal form. Unreadable text gives an empty result, which the yes-or-no
 * checks turn into a refusal.
 */
#include "common/amount_text.h"

#include <cmath>

#include "utils/common/decimal.h"

namespace {
namespace amount_text {

// ASCII digits only: QChar::isDigit also accepts other scripts' digits, which would break the
// comparison by character code.
bool isDigit(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

}  // namespace amount_text
}  // namespace

std::optional<AmountText::Parts> AmountText::read(const QString& text)
{
    const QString plain = AmountText::plain(text);
    Parts parts;
    qsizetype at = 0;
    if (at < plain.size() && (plain.at(at) == QLatin1Char('-') || plain.at(at) == QLatin1Char('+'))) {
        parts.negative = plain.at(at) == QLatin1Char('-');
        ++at;
    }
    bool sawPoint = false;
    int digits = 0;
    for (; at < plain.size(); ++at) {
        const QChar ch = plain.at(at);
        if (amount_text::isDigit(ch)) {
            (sawPoint ? parts.fraction : parts.whole).append(ch);
            ++digits;
        } else if (ch == QLatin1Char('.') && !sawPoint) {
            sawPoint = true;
        } else {
            return std::nullopt;
        }
    }
    // "5." and ".5" are readable, but a lone sign, a lone point or empty text is not.
    if (digits == 0)
        return std::nullopt;
    // "007.50" becomes whole "7" and fraction "5"; zero leaves both empty. compareMagnitude relies
    // on this.
    qsizetype lead = 0;
    while (lead < parts.whole.size() && parts.whole.at(lead) == QLatin1Char('0'))
        ++lead;
    parts.whole.remove(0, lead);
    while (parts.fraction.endsWith(QLatin1Char('0')))
        parts.fraction.chop(1);
    // "-0.00" is zero, not below it.
    if (parts.whole.isEmpty() && parts.fraction.isEmpty())
        parts.negative = false;
    return parts;
}

int AmountText::compareMagnitude(const Parts& a, const Parts& b)
{
    // Without leading zeros, the longer whole part is the larger number, and equal lengths compare
    // correctly as text.
    if (a.whole.size() != b.whole.size())
        return a.whole.size() < b.whole.size() ? -1 : 1;
    if (const int whole = a.whole.compare(b.whole); whole != 0)
        return whole < 0 ? -1 : 1;
    // Padding on the right lines up the places: "5" against "25" becomes "50" against "25".
    const qsizetype width = qMax(a.fraction.size(), b.fraction.size());
    const int fraction = a.fraction.leftJustified(width, QLatin1Char('0'))
                             .compare(b.fraction.leftJustified(width, QLatin1Char('0')));
    return fraction == 0 ? 0 : (fraction < 0 ? -1 : 1);
}

std::optional<int> AmountText::compare(const QString& a, const QString& b)
{
    const std::optional<Parts> left = read(a);
    const std::optional<Parts> right = read(b);
    if (!left || !right)
        return std::nullopt;
    if (left->negative != right->negative)
        return left->negative ? -1 : 1;
    const int magnitude = compareMagnitude(*left, *right);
    return left->negative ? -magnitude : magnitude;
}

std::optional<int> AmountText::sign(const QString& text)
{
    return compare(text, QStringLiteral("0"));
}

AmountText::Payout AmountText::payout(const QString& amount, const QString& limit)
{
    const std::optional<Parts> parts = read(amount);
    if (!parts || parts->negative || (parts->whole.isEmpty() && parts->fraction.isEmpty()))
        return Payout::NotAboveZero;
    // Trailing zeros are already gone, so "1.500" passes and "1.505" does not.
    if (parts->fraction.size() > 2)
        return Payout::BeyondCents;
    // Compared digit by digit, so an amount equal to the limit passes and one cent more does not.
    if (sign(limit).value_or(0) <= 0 || compare(amount, limit).value_or(1) > 0)
        return Payout::AboveLimit;
    return Payout::Allowed;
}

QString AmountText::plain(QString text)
{
    // Separators first: white space before a "," would otherwise stay inside the amount.
    return text.remove(QLatin1Char(',')).trimmed();
}

QString AmountText::regrouped(const QString& typed)
{
    QString amount = plain(typed);
    qsizetype whole = amount.indexOf(QLatin1Char('.'));
    if (whole < 0)
        whole = amount.size();
    // Works leftwards, so an insertion never shifts the positions still to come. The digit test
    // keeps a comma from following a sign: "-123456" becomes "-123,456".
    for (qsizetype at = whole - 3; at > 0 && amount_text::isDigit(amount.at(at - 1)); at -= 3)
        amount.insert(at, QLatin1Char(','));
    return amount;
}

bool AmountText::carriedByNumber(const QString& figure)
{
    bool ok = false;
    const double value = plain(figure).toDouble(&ok);
    // An exponent form such as "1e3" converts, but read refuses it, so the empty comparison is not
    // 0 and the result is false.
    return ok && std::isfinite(value) && compare(Decimal::shortestText(value), figure) == 0;
}
