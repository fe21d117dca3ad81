#pragma once

#include <QList>
#include <QString>

struct TradeOptionModel;

// The texts of the two contract tables (current and ended contracts): their columns, widths and
// cell texts. Amounts arrive as decimal texts, sometimes with "," separators already in them.
class OptionContractCells final {
public:
    struct Column {
        QString captionKey;
        int width = 0;
    };

    // The current contracts: 17 columns, the last one the "详情" link.
    static const QList<Column>& currentColumns();
    // The ended contracts: 16 columns, the last one the "详情" link.
    static const QList<Column>& endedColumns();

    static QString currentCell(const TradeOptionModel& contract, int column);
    static QString endedCell(const TradeOptionModel& contract, int column);

    // "盈亏": "--" while the contract is not yet in force (status 1 or 6), else ykmoney, 2 decimals.
    static QString getPL(const TradeOptionModel& contract);
    // `text` as money with `decimals`, an empty text reading as 0; separators in it are accepted.
    static QString money(const QString& text, int decimals);
    // money() then a blank and the currency.
    static QString moneyWith(const QString& text, int decimals, const QString& currency);
    static QString moneyWith(double value, int decimals, const QString& currency);
};
