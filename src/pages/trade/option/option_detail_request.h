#pragma once

#include <QVariant>

#include "services/bean/trade_option_model.h"

// The argument of the contract detail: the contract as fetched, its status and where it was
// opened from (0 the current contracts, 1 the ended ones).
struct OptionDetailRequest {
    TradeOptionModel contract;
    qint64 status = 0;
    int detailType = 0;

    QVariant toVariant() const { return QVariant::fromValue(*this); }
    // The request in a dialog argument; a default one when the argument holds none.
    static OptionDetailRequest fromVariant(const QVariant& value)
    {
        return value.canConvert<OptionDetailRequest>() ? value.value<OptionDetailRequest>() : OptionDetailRequest{};
    }
};
