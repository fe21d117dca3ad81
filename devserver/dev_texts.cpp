#include "dev_texts.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include "http_server.h"
#include "utils/translation/messages.h"

namespace {

struct TextPair {
    const char* chinese;
    const char* english;
};

// The devserver's own words: those the client's tables lack, and those it words differently (shorter
// statuses for narrow columns, a title without the client's colon).
// clang-format off
constexpr TextPair kPairs[] = {
    // Order kinds.
    {"普通委托", "Normal"},
    // Order states: short enough for the order list's narrow status column.
    {"已报", "Placed"},
    {"部成", "Partial"},
    {"待报", "Queued"},
    {"正报", "Sending"},
    {"废单", "Rejected"},
    {"待撤", "Cxl Pend"},
    {"已成", "Filled"},
    {"已撤", "Canceled"},
    {"部撤", "Part Cxl"},
    {"未知", "Unknown"},
    // Algorithmic orders; a status fits its column.
    {"待执行", "Pending"},
    {"执行中", "Running"},
    {"已终止并撤单", "Term. & Cxl"},
    {"用户终止", "Terminated by user"},
    {"用户终止并撤单", "Terminated and cancelled by user"},
    // Capital flows: kinds and states.
    {"出金", "Withdrawal"},
    {"交易盈亏", "Trading P&L"},
    {"利息结算", "Interest Settlement"},
    {"期权收益", "Option Income"},
    {"股息", "Dividend"},
    {"红利税", "Dividend Tax"},
    {"内部转账", "Internal Transfer"},
    {"货币兑换", "Currency Exchange"},
    {"成功", "Succeeded"},
    {"拒绝", "Rejected"},
    {"待审核", "Pending Review"},
    {"审核中", "Under Review"},
    {"失败", "Failed"},
    {"处理中", "Processing"},
    {"登记", "Registered"},
    {"审核拒绝", "Review Rejected"},
    // OTC option contracts.
    {"已结束", "Ended"},
    {"香草期权", "Vanilla Option"},
    {"美式", "American"},
    {"部分行权", "Partial Exercise"},
    {"全部行权", "Full Exercise"},
    // Financing records; a status fits its column.
    {"已到期", "Expired"},
    {"申请失败", "Apply Failed"},
    {"变更审核中", "Amending"},
    {"终止审核中", "Terminating"},
    {"待签署", "To Sign"},
    {"锁定", "Locked"},
    // Trade accounts, bank cards, transfer accounts and statements.
    {"已开通", "Opened"},
    {"已登录", "Signed In"},
    {"储蓄卡", "Savings Card"},
    {"证券账户", "Securities Account"},
    {"期权账户", "Options Account"},
    {"基金账户", "Fund Account"},
    {"日结单", "Daily Statement"},
    // Column titles of the export files (the client's word ends in a colon).
    {"币种", "Currency"},
};

// Words whose English is the client's own (its translation tables), so a screen reads the same in
// its titles and its cells.
const char* const kClientWords[] = {
    // Sides, price kinds, algorithmic-order states and capital flows.
    "买入", "卖出", "市价", "限价", "已完成", "已终止", "入金", "手续费", "期权费", "入账中", "已撤销",
    // OTC option contracts and financing records.
    "生效中", "待上传", "待审核-新增", "待审核-行权", "欧式", "自动续期", "到期终止",
    // Column titles of the export files.
    "成交编号", "名称", "代码", "方向", "成交价格", "成交数量", "盈亏", "成交时间", "成交均价", "成交金额",
    "成交日期", "报单编号", "状态", "报单价格", "报单数量", "委托类别", "报单时间", "最后成交时间",
};
// clang-format on

const QHash<QString, QString>& table()
{
    static const QHash<QString, QString> pairs = [] {
        QHash<QString, QString> out;
        const TranslationTable& client = Messages::translationEnglish();
        for (const char* word : kClientWords) {
            const QString chinese = QString::fromUtf8(word);
            out.insert(chinese, client.value(chinese, chinese));
        }
        for (const TextPair& p : kPairs)
            out.insert(QString::fromUtf8(p.chinese), QString::fromUtf8(p.english));
        return out;
    }();
    return pairs;
}

// The fields that carry the server's words. Others with Chinese in them are names or what a user
// wrote; "name" is here for statements and transfer accounts, whose names are built from words
// ("2024年01月月结单", "李华 证券账户"), and "price" for an algorithmic order's "市价".
const QSet<QString>& textFields()
{
    static const QSet<QString> fields{
        "Content", "buySelldirection", "cardType", "effectMonth", "exerciseStyle", "mark", "name",
        "openTypeStr", "optionStyleStr", "price", "priceTypeName", "renewalTypeStr", "status", "statusName",
        "statusStr", "stopTypeStr", "structStr", "timeLimit", "tradeFlagStr", "tradeTypeName", "typeStr",
        "typestr",
    };
    return fields;
}

QJsonValue localizedValue(const QJsonValue& value, DevTexts::Lang lang)
{
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& item : value.toArray())
            out.append(localizedValue(item, lang));
        return out;
    }
    if (!value.isObject())
        return value;
    QJsonObject out = value.toObject();
    for (auto it = out.begin(); it != out.end(); ++it) {
        const QJsonValue field = it.value();
        if (field.isString() && textFields().contains(it.key()))
            it.value() = DevTexts::text(field.toString(), lang);
        else if (field.isArray() || field.isObject())
            it.value() = localizedValue(field, lang);
    }
    return out;
}

}  // namespace

DevTexts::Lang DevTexts::langOf(const HttpRequest& request)
{
    // The client writes its common parameters into both the query and the body of a POST; the
    // export pages have only the query.
    QString lang = request.query.queryItemValue(QStringLiteral("lang"), QUrl::FullyDecoded);
    if (lang.isEmpty()) {
        const QJsonDocument body = QJsonDocument::fromJson(request.body);
        if (body.isObject())
            lang = body.object().value(QStringLiteral("lang")).toString();
    }
    return lang == QLatin1String("en") ? Lang::English : Lang::Chinese;
}

QString DevTexts::text(const QString& chinese, Lang lang)
{
    if (lang == Lang::Chinese || chinese.isEmpty())
        return chinese;
    const auto it = table().constFind(chinese);
    if (it != table().cend())
        return it.value();
    static const QRegularExpression months(QStringLiteral("^(\\d+)个月$"));
    static const QRegularExpression monthly(QStringLiteral("^(\\d{4})年(\\d{2})月月结单$"));
    if (const QRegularExpressionMatch m = months.match(chinese); m.hasMatch())
        return m.captured(1) + (m.captured(1) == QLatin1String("1") ? QStringLiteral(" Month") : QStringLiteral(" Months"));
    if (const QRegularExpressionMatch m = monthly.match(chinese); m.hasMatch())
        return QStringLiteral("%1-%2 Monthly Statement").arg(m.captured(1), m.captured(2));
    // "<owner or date> <word>": the part before the space is data and stays.
    const qsizetype space = chinese.lastIndexOf(QLatin1Char(' '));
    if (space > 0) {
        const auto tail = table().constFind(chinese.mid(space + 1));
        if (tail != table().cend())
            return chinese.left(space + 1) + tail.value();
    }
    return chinese;
}

QJsonValue DevTexts::localized(const QJsonValue& data, Lang lang)
{
    return lang == Lang::Chinese ? data : localizedValue(data, lang);
}

void DevTexts::localize(HttpResponse& response, Lang lang)
{
    if (lang == Lang::Chinese || response.noAnswer || response.drop || !response.contentType.startsWith("application/json"))
        return;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(response.body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return;
    QJsonObject envelope = doc.object();
    const QJsonValue data = envelope.value(QStringLiteral("data"));
    const QJsonValue translated = localizedValue(data, lang);
    // A reply with nothing to translate keeps its bytes.
    if (translated == data)
        return;
    envelope.insert(QStringLiteral("data"), translated);
    response.body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}
