#pragma once

#include <QList>
#include <QRgb>
#include <QString>

struct FundDetailsInfo;

// What the capital-flow table shows of a record: its layout by record type, the head keys with
// their width weights, and each cell's text and colour tone. Pure rules over a row, so a view
// only draws what they give.
class CapitalFlowCells final {
public:
    enum class Layout {
        Deposit,
        Exchange,
        Other,
    };

    // The colour of a cell's text: the theme's normal text, or one of four fixed colours that
    // are the same in both themes.
    enum class Tone {
        Normal,
        Red,
        Green,
        Blue,
        Amber,
    };

    struct Column {
        QString headKey;
        int weight = 2;
    };

    struct Cell {
        QString text;
        Tone tone = Tone::Normal;
        // Cut to one line with an ellipsis; the whole text shows as a tooltip.
        bool elided = false;

        bool operator==(const Cell&) const = default;
    };

    // The layout of a record type (its label key): deposits and exchanges have their own.
    static Layout layoutOf(const QString& typeKey);
    static const QList<Column>& columns(Layout layout);
    // The cell in `column` of `row` when the table shows records of `typeKey`.
    static Cell cell(const QString& typeKey, int column, const FundDetailsInfo& row);

    // The per-type rules of the "other" layout.
    static QString currency(const QString& typeKey, const FundDetailsInfo& row);
    static QString money(const QString& typeKey, const FundDetailsInfo& row);
    static Tone moneyTone(const QString& typeKey, const FundDetailsInfo& row);
    static QString time(const QString& typeKey, const FundDetailsInfo& row);
    static QString mark(const QString& typeKey, const FundDetailsInfo& row);
    // The status text as the server sends it, compared exactly.
    static Tone statusTone(const QString& status);

    // "--" when empty; else two decimals with "," thousands separators; "" when no number.
    static QString moneyText(const QString& amount);
    // Two decimals with separators; an empty amount is 0.00, one that is no number "".
    static QString fixedMoneyText(const QString& amount);
    // The fixed colour of a tone other than Normal.
    static QRgb fixedColor(Tone tone);
};
