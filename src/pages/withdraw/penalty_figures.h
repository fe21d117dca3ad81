#pragma once

#include <array>

#include <QString>

// The five figures of a penalty-interest preview, worked out on exact decimals so that a cent of
// the amount is never blurred by binary arithmetic: the current amount c, the amount applied for
// a, the penalty r × a, what is paid out a − r × a, and the principal left c − a. The current
// amount is taken at two decimals as the dialog below shows it (the one rounding helper). Every
// figure is whole cents (an exact half rounded away from zero) with "," thousands separators, and
// the rows add up as shown: the penalty is rounded once, as the server takes it, and what is paid
// out is the amount less that penalty. A figure whose inputs are no numbers, or too long to work
// out exactly, reads "--".
class PenaltyFigures final {
public:
    enum Row {
        Current,
        Applied,
        Penalty,
        Actual,
        Remaining,
        RowCount,
    };

    // `currentCash` and `interest` as the server sent them, `amount` as typed (separators allowed).
    static std::array<QString, RowCount> of(double currentCash, const QString& amount, double interest);
};
