#pragma once

#include "services/bean/quote_models.h"
#include "services/bean/stock_info.h"
#include "services/protobuf/hq_msg.pb.h"

// Copies the quote fields that the quote screens show into a stock record: from a snapshot row or
// from a live quote. The two differ only in their empty book levels (below).
namespace QuoteFields {

// An empty bid or ask list of the snapshot is stored as one level at 0; a missing total volume
// is stored as 0.
void fromTick(StockInfo& stock, const TickInfo& tick);
// Lists are taken as received, so an empty one stays empty; quantities become whole numbers.
// The lists are written in place when their length holds, so a quote allocates nothing.
void fromLive(StockInfo& stock, const HqMsg::YsHqInfo& quote);
// The same and the figures of the quote panel (average price, turnover ratio, amplitude ...), for
// the screens that show one stock.
void fromLiveWithPanel(StockInfo& stock, const HqMsg::YsHqInfo& quote);

}  // namespace QuoteFields
