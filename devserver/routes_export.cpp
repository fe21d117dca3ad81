// The history lists' exports: the browser opens these addresses with the session in the query and
// gets a CSV file of the list's rows over the given dates. The rows come from the list routes
// themselves, so an export always holds what the list shows for the same range and text.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUrl>

#include "dev_accounts.h"
#include "dev_server.h"
#include "dev_texts.h"
#include "routes.h"

namespace {
namespace routes_export {

struct Column {
    const char* key;
    const char* title;
};

struct ExportList {
    const char* path;
    const char* listPath;
    const char* fileStem;
    // The list request's own keys of the range.
    const char* startKey;
    const char* endKey;
    QJsonObject extra;  // further keys of the list request
    QList<Column> columns;
};

QString cellText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

// A field with a separator, a quote or a line break is quoted, its quotes doubled.
QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

HttpResponse exportFile(DevServer& server, const ExportList& list, const HttpRequest& request)
{
    const auto param = [&request](const char* key) {
        return request.query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
    };
    // The session check has passed; the query's user must be the session's own.
    const DevAccounts::User* user = DevAccounts::of(server).sessionUser(request, nullptr);
    if (!user || param("uid").toLongLong() != user->userId)
        return DevServer::refused(QStringLiteral("用户不匹配"));
    const DevServer::Route* listRoute = server.restRoute(QLatin1String(list.listPath));
    if (!listRoute)
        return DevServer::refused(QStringLiteral("导出失败"));

    const QString start = param("dateStart");
    const QString end = param("dateEnd");
    QJsonObject body = list.extra;
    body.insert(QLatin1String(list.startKey), start);
    body.insert(QLatin1String(list.endKey), end);
    body.insert(QStringLiteral("codeOrname"), param("codeOrName"));
    body.insert(QStringLiteral("userid"), param("userid"));
    HttpRequest listRequest;
    listRequest.method = "POST";
    listRequest.path = QLatin1String(list.listPath);
    listRequest.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    // The list route is called directly, past the server's translation: the file is translated here.
    const DevTexts::Lang lang = DevTexts::langOf(request);
    const QJsonArray rows = DevTexts::localized(
        QJsonDocument::fromJson((*listRoute)(listRequest).body).object().value(QStringLiteral("data")), lang).toArray();

    QStringList lines;
    QStringList titles;
    for (const Column& c : list.columns)
        titles.append(csvField(DevTexts::text(QString::fromUtf8(c.title), lang)));
    lines.append(titles.join(QLatin1Char(',')));
    for (const QJsonValue& row : rows) {
        QStringList cells;
        for (const Column& c : list.columns)
            cells.append(csvField(cellText(row.toObject().value(QLatin1String(c.key)))));
        lines.append(cells.join(QLatin1Char(',')));
    }
    HttpResponse response;
    response.contentType = "text/csv;charset=UTF-8";
    // The mark at the start lets spreadsheet programs read the Chinese texts as UTF-8.
    response.body = "\xEF\xBB\xBF" + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    const QString fileName = QStringLiteral("%1_%2_%3.csv").arg(QLatin1String(list.fileStem), start, end);
    response.headers.append({"Content-Disposition", "attachment; filename=\"" + fileName.toUtf8() + '"'});
    return response;
}

}  // namespace routes_export
}  // namespace

void addExportRoutes(DevServer& server)
{
    const QList<routes_export::ExportList> lists{
        {"ZadovodAvuVUD/trade/exportQueryTradeHolding",
         "ZadovodAvuVUD/stock/queryStockDeal",
         "deal_records",
         "startDate",
         "endDate",
         {},
         {{"dealNo", "成交编号"},
          {"contractName", "名称"},
          {"contractNo", "代码"},
          {"currency", "币种"},
          {"tradeFlagStr", "方向"},
          {"tradePrice", "成交价格"},
          {"tradeNums", "成交数量"},
          {"sxf", "手续费"},
          {"yk", "盈亏"},
          {"tradeTime", "成交时间"}}},
        {"ZadovodAvuVUD/trade/exportCengjiao",
         "ZadovodAvuVUD/trade/getTradeTotal",
         "deal_summary",
         "startTime",
         "endTime",
         {},
         {{"name", "名称"},
          {"code", "代码"},
          {"cny", "币种"},
          {"tradeTypeName", "方向"},
          {"price", "成交均价"},
          {"num", "成交数量"},
          {"money", "成交金额"},
          {"yk", "盈亏"},
          {"date", "成交日期"}}},
        {"ZadovodAvuVUD/trade/exportWeiTuo",
         "ZadovodAvuVUD/stock/queryStockOrder",
         "order_records",
         "startDate",
         "endDate",
         {{"cancel", 1}, {"type", 2}},
         {{"orderNo", "报单编号"},
          {"contractName", "名称"},
          {"contractNo", "代码"},
          {"currency", "币种"},
          {"tradeFlagStr", "方向"},
          {"statusStr", "状态"},
          {"orderPrice", "报单价格"},
          {"orderAmount", "报单数量"},
          {"dealAmount", "成交数量"},
          {"typeStr", "委托类别"},
          {"avgPrice", "成交均价"},
          {"orderDate", "报单时间"},
          {"dModifyTime", "最后成交时间"}}},
    };
    for (const routes_export::ExportList& list : lists)
        server.addRestRoute(QLatin1String(list.path),
                            [&server, list](const HttpRequest& r) { return routes_export::exportFile(server, list, r); });
}
