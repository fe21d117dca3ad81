#pragma once

#include <QList>
#include <QString>

#include "services/bean/quote_models.h"
#include "services/bean/stock_info.h"

// What the quote panels (head, quote fields, order book, tick list) read: the shown stock and
// its ticks. A screen's controller provides it; the panels never fetch anything.
class QuotePanelSource {
public:
    virtual ~QuotePanelSource() = default;

    // The shown stock, or nullptr while none is shown.
    virtual const StockInfo* panelStock() const = 0;
    // Whether the quotes of the shown stock are delayed (the "延时" badge).
    virtual bool panelDelayed() const = 0;
    // Newest first.
    virtual const QList<StockDetailInfo>& panelDetails() const = 0;
    // Rows ever put at the front of panelDetails, counting on when it is emptied: a list that saw
    // `n` of them inserts the newest rows and drops those past its end instead of rebuilding.
    virtual quint64 panelDetailsAdded() const = 0;
};
