#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "common/controls/color_ref.h"
#include "common/rate.h"
#include "services/bean/unit_asset.h"

// The texts of the account panel's figures: the value of each grid cell with its style, the
// total principal in HKD and the explanation of each label. Pure functions of the asset records
// and the rate table, so the panel and its tests share them.
class AccountFigures final {
public:
    enum class Style {
        Normal,  // the normal text colour
        Accent,  // the current principal
        Rise,    // a profit
        Fall,    // a loss
    };

    struct Figure {
        QString text;
        Style style = Style::Normal;

        bool operator==(const Figure&) const = default;
    };

    // One cell of a currency's grid: its label key and the code textShowPrice reads.
    struct Cell {
        QString labelKey;
        int code = -1;
    };

    // The value of cell `code` of one currency's record; "--" for every code when there is none.
    static Figure textShowPrice(const std::optional<UnitAssetInfo>& record, int code);
    // HKD currentCash plus CNH currentCash at the CNH-to-HKD selling rate of `rates`; a missing
    // record counts 0, a missing or empty rate 1.
    static double getCurrentBJ(const std::optional<UnitAssetInfo>& hkd, const std::optional<UnitAssetInfo>& cnh,
                               const RateTable& rates);
    // The total as the header shows it: "1,090.00 HKD".
    static QString currentBJText(double total);
    // The explanation key of a label, chosen by the label's key (two labels may read alike once
    // translated); empty for a label without one.
    static QString tooltipKey(const QString& labelKey);
    // The colour of a value in `style`.
    static ColorRef styleColor(Style style);
    // The four rows of three cells of a grid, row by row; the last cell has no label.
    static const QList<Cell>& cells();
};
