#pragma once

#include <QString>

#include "common/stock_universe.h"

// What an OTC option enquiry holds of its underlying: the instrument, the texts of its name and
// notional-amount fields, the amount's unit, and whether its input still has the focus.
struct OptionEnquiryState {
    StockRef underlying;
    QString underlyingNameText;
    QString notionalText;
    QString unitText;
    bool chosen = false;
    QString code;
    bool inputFocused = false;
};
