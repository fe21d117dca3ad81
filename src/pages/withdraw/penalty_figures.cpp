#include "pages/withdraw/penalty_figures.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "common/app_tool.h"
#include "utils/common/decimal.h"

namespace {
namespace penalty_figures {

// A decimal as a whole number of units of 10^-scale. 128 bits hold 38 digits: a 20-digit amount
// times a rate of 17 significant digits still fits; anything longer is refused, not wrapped.
struct Exact {
    __int128 units = 0;
    int scale = 0;
};

constexpr int kMaxScale = 36;

std::optional<Exact> read(QString text)
{
    text.remove(QLatin1Char(','));
    text = text.trimmed();
    int exponent = 0;
    const qsizetype e = text.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (e >= 0) {
        bool ok = false;
        exponent = text.mid(e + 1).toInt(&ok);
        if (!ok)
            return std::nullopt;
        text.truncate(e);
    }
    bool negative = false;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        negative = text.front() == QLatin1Char('-');
        text.remove(0, 1);
    }
    Exact out;
    bool digits = false;
    bool point = false;
    for (const QChar c : std::as_const(text)) {
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        digits = true;
        if (__builtin_mul_overflow(out.units, __int128(10), &out.units) ||
            __builtin_add_overflow(out.units, __int128(c.unicode() - '0'), &out.units))
            return std::nullopt;
        if (point)
            ++out.scale;
    }
    if (!digits)
        return std::nullopt;
    out.scale -= exponent;
    while (out.scale < 0) {
        if (__builtin_mul_overflow(out.units, __int128(10), &out.units))
            return std::nullopt;
        ++out.scale;
    }
    if (out.scale > kMaxScale)
        return std::nullopt;
    if (negative)
        out.units = -out.units;
    return out;
}

std::optional<Exact> fromDouble(double value)
{
    // The shortest text that reads back as the same double is what the server wrote.
    return read(Decimal::shortestText(value));
}

std::optional<Exact> rescale(Exact x, int scale)
{
    while (x.scale < scale) {
        if (__builtin_mul_overflow(x.units, __int128(10), &x.units))
            return std::nullopt;
        ++x.scale;
    }
    return x;
}

std::optional<Exact> subtract(const std::optional<Exact>& a, const std::optional<Exact>& b)
{
    if (!a || !b)
        return std::nullopt;
    const int scale = std::max(a->scale, b->scale);
    const auto x = rescale(*a, scale);
    const auto y = rescale(*b, scale);
    Exact out{0, scale};
    if (!x || !y || __builtin_sub_overflow(x->units, y->units, &out.units))
        return std::nullopt;
    return out;
}

std::optional<Exact> multiply(const std::optional<Exact>& a, const std::optional<Exact>& b)
{
    if (!a || !b || a->scale + b->scale > kMaxScale)
        return std::nullopt;
    Exact out{0, a->scale + b->scale};
    if (__builtin_mul_overflow(a->units, b->units, &out.units))
        return std::nullopt;
    return out;
}

// Whole cents, an exact half away from zero.
std::optional<Exact> cents(const std::optional<Exact>& x)
{
    if (!x)
        return std::nullopt;
    const auto two = rescale(*x, 2);
    if (!two)
        return std::nullopt;
    __int128 units = two->units;
    const bool negative = units < 0;
    if (negative)
        units = -units;
    if (two->scale > 2) {
        __int128 divisor = 1;
        for (int i = two->scale; i > 2; --i)
            divisor *= 10;
        const __int128 rest = units % divisor;
        units = units / divisor + (rest >= divisor - rest ? 1 : 0);
    }
    return Exact{negative ? -units : units, 2};
}

// Two decimals, then the separators.
QString money(const std::optional<Exact>& x)
{
    const std::optional<Exact> two = cents(x);
    if (!two)
        return Decimal::noValue();
    __int128 units = two->units;
    const bool negative = units < 0;
    if (negative)
        units = -units;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(units % 10)));
        units /= 10;
    } while (units > 0);
    while (digits.size() < 3)
        digits.prepend(QLatin1Char('0'));
    QString text = digits.left(digits.size() - 2) + QLatin1Char('.') + digits.right(2);
    if (negative && text != QLatin1String("0.00"))
        text.prepend(QLatin1Char('-'));
    return AppTool::formatMoney(text);
}

}  // namespace penalty_figures
}  // namespace

std::array<QString, PenaltyFigures::RowCount> PenaltyFigures::of(double currentCash, const QString& amount,
                                                                  double interest)
{
    using penalty_figures::Exact;
    // The balance is the one the dialog shows, rounded by the one helper: "全部" puts exactly
    // that text into the field, so the principal left is then 0.00, and both screens show the
    // same cents for a half-cent balance.
    const std::optional<Exact> c = penalty_figures::read(Decimal::fixedText(currentCash, 2));
    const std::optional<Exact> a = penalty_figures::cents(penalty_figures::read(amount));
    // The penalty is rounded once, to the cent, as the server takes it; what is paid out is the
    // amount less that cent figure, so the two rows shown add up to the amount shown, and a half
    // cent is never counted in both.
    const std::optional<Exact> penalty = penalty_figures::cents(penalty_figures::multiply(penalty_figures::fromDouble(interest), a));
    return {penalty_figures::money(c), penalty_figures::money(a), penalty_figures::money(penalty),
            penalty_figures::money(penalty_figures::subtract(a, penalty)), penalty_figures::money(penalty_figures::subtract(c, a))};
}
