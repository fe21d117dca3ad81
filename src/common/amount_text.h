#pragma once

#include <optional>

#include <QString>

// Money typed or shown as decimal text, compared digit by digit so that an amount equal to a
// limit is equal and one cent more is more, at any length (a double would blur both). "," group
// separators are ignored; anything else that is not a plain decimal ("1e3", "--", ".") is no amount.
class AmountText final {
public:
    // The sign of `a` minus `b` (-1, 0 or 1); none when either is no amount.
    static std::optional<int> compare(const QString& a, const QString& b);
    // The sign of the amount; none when it is no amount.
    static std::optional<int> sign(const QString& text);
    // What an amount of money to pay out or move may be: above 0, in whole cents, and at most
    // `limit` (the amount available, as shown). A limit that is no amount or not above 0 allows
    // no amount at all. The checks in this order; the first that fails is the answer.
    enum class Payout {
        Allowed,
        NotAboveZero,     // no amount, 0, or below 0
        BeyondCents,      // more than two decimals
        AboveLimit,
    };
    static Payout payout(const QString& amount, const QString& limit);
    // The text without the spaces around it and its "," separators: the amount as the fields
    // check it and send it.
    static QString plain(QString text);
    // What an amount field shows after an edit: the typed amount grouped again with separators,
    // as text, at any length (hundreds of digits are no finite double, yet still the amount).
    static QString regrouped(const QString& typed);
    // Whether a figure sent as a number (a double) reaches the server as the very figure: its
    // shortest form reads as the same amount. "0.1" does; "12345678901234567890.5" and a figure
    // of hundreds of digits do not.
    static bool carriedByNumber(const QString& figure);

private:
    struct Parts {
        bool negative = false;
        QString whole;     // without leading zeros
        QString fraction;  // without trailing zeros
    };
    static std::optional<Parts> read(const QString& text);
    static int compareMagnitude(const Parts& a, const Parts& b);
};
