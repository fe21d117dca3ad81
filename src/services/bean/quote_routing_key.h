#pragma once

#include <QString>

// The quote feed's routing key of one stock: "stock", the stock type and the innerCode joined by
// dots, as "stock.3.000001_XSHG". The innerCode comes from a server; one holding an AMQP wildcard
// ("*" or "#") would bind the queue to many stocks at once, so it makes no key.
namespace QuoteRoutingKey {
// The key, or an empty text (which the feed never binds) for an empty or unsafe innerCode.
QString forStock(qint64 type, const QString& innerCode);
}  // namespace QuoteRoutingKey
