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
namespace dev_texts {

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
    // An algorithmic order whose window ended before its price came, or before all of it dealt.
    {"未触发", "Not triggered"},
    {"执行时间结束", "Execution window ended"},
};

// The server's messages (an envelope's msg, a trading-socket reply's error).
constexpr TextPair kMessages[] = {
    {"成功", "Succeeded"},
    {"登录成功", "Signed in"},
    {"退出成功", "Signed out"},
    {"修改成功", "Changed"},
    {"重置成功", "Reset done"},
    {"设置成功", "Saved"},
    {"发送成功", "Sent"},
    {"验证码已发送", "The code has been sent"},
    {"添加成功", "Added"},
    {"解绑成功", "Unbound"},
    {"提交成功", "Submitted"},
    {"上传成功", "Uploaded"},
    {"签署成功", "Signed"},
    {"确认成功", "Confirmed"},
    {"兑换成功", "Exchanged"},
    {"转账成功", "Transferred"},
    {"下单成功", "Order placed"},
    {"申请已提交", "Application submitted"},
    {"提现申请已提交", "Withdrawal request submitted"},
    {"变更申请已提交", "Change request submitted"},
    {"提前终止申请已提交", "Early termination request submitted"},
    {"验证码错误", "Wrong verification code"},
    {"账号或密码错误", "Wrong account or password"},
    {"交易账号或密码错误", "Wrong trade account or password"},
    {"交易密码错误", "Wrong trade password"},
    {"原密码错误", "Wrong current password"},
    {"两次输入的密码不一致", "The two passwords differ"},
    {"登录已过期，请重新登录", "Your session has expired, please sign in again"},
    {"登录方式错误", "Wrong sign-in method"},
    {"未授权自动登录", "Automatic sign-in is not allowed"},
    {"邮箱格式不正确", "Invalid e-mail address"},
    {"邮箱已被使用", "This e-mail address is in use"},
    {"手机号不能为空", "The phone number is required"},
    {"用户不存在", "No such user"},
    {"用户不匹配", "The user does not match"},
    {"账户不存在", "No such account"},
    {"交易账户不存在", "No such trade account"},
    {"未开通交易账户", "No trade account opened"},
    {"未开通算法交易权限", "Algorithmic trading is not enabled"},
    {"商品不存在", "No such instrument"},
    {"合约不存在", "No such contract"},
    {"证券代码不存在", "No such stock"},
    {"参数错误", "Invalid parameters"},
    {"参数有误", "Invalid parameters"},
    {"币种有误", "Invalid currency"},
    {"请输入正确的金额", "Please enter a valid amount"},
    {"单笔金额不能超过9,999,999,999.99", "One amount may not exceed 9,999,999,999.99"},
    {"可提现金额不足", "Not enough withdrawable cash"},
    {"可兑换金额不足", "Not enough cash to exchange"},
    {"转出金额超过可转出金额", "The amount exceeds what can be transferred"},
    {"转出账户与转入账户不能相同", "The two accounts must differ"},
    {"银行卡不存在", "No such bank card"},
    {"该银行卡已绑定", "This bank card is bound already"},
    {"请选择汇款银行卡", "Please choose the remitting card"},
    {"请选择收款银行卡", "Please choose the receiving card"},
    {"请选择开户银行", "Please choose the bank"},
    {"请选择开户地区", "Please choose the region"},
    {"请输入账户名称", "Please enter the account name"},
    {"请输入正确的银行账号", "Please enter a valid bank account number"},
    {"请输入正确的银行卡号", "Please enter a valid card number"},
    {"请上传汇款凭证", "Please upload the remittance slip"},
    {"汇款凭证不存在", "No such remittance slip"},
    {"请选择文件", "Please choose a file"},
    {"文件为空", "The file is empty"},
    {"文件不存在", "No such file"},
    {"请先上传pdf文件", "Please upload the PDF file first"},
    {"该合约无需上传协议", "This contract needs no agreement"},
    {"融资记录不存在", "No such financing record"},
    {"没有生效中的融资合同", "No active financing contract"},
    {"您已有审核中的融资申请", "You have a financing application under review"},
    {"没有待签署的终止协议", "No termination agreement to sign"},
    {"到期方式有误", "Invalid expiry method"},
    {"到期方式已锁定，不可修改", "The expiry method is locked"},
    {"结单不存在", "No such statement"},
    {"导出失败", "Export failed"},
    {"算法类型错误", "Invalid algorithm type"},
    {"算法单不存在", "No such algorithmic order"},
    {"执行时间错误", "Invalid execution window"},
    {"数量错误", "Invalid quantity"},
    {"买卖方向错误", "Invalid side"},
    {"触发条件错误", "Invalid trigger condition"},
    {"触发价格错误", "Invalid trigger price"},
    {"终止类型错误", "Invalid stop type"},
    {"委托数量或价格无效", "Invalid order quantity or price"},
    {"委托价格偏离市价过大", "The order price is too far from the market"},
    {"委托不存在或不可撤销", "The order does not exist or cannot be cancelled"},
    {"可用资金不足", "Insufficient available funds"},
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

const QHash<QString, QString>& messages()
{
    static const QHash<QString, QString> pairs = [] {
        QHash<QString, QString> out;
        for (const TextPair& p : kMessages)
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

}  // namespace dev_texts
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
    const auto it = dev_texts::table().constFind(chinese);
    if (it != dev_texts::table().cend())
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
        const auto tail = dev_texts::table().constFind(chinese.mid(space + 1));
        if (tail != dev_texts::table().cend())
            return chinese.left(space + 1) + tail.value();
    }
    return chinese;
}

QString DevTexts::message(const QString& chinese, Lang lang)
{
    if (lang == Lang::Chinese)
        return chinese;
    return dev_texts::messages().value(chinese, chinese);
}

QJsonValue DevTexts::localized(const QJsonValue& data, Lang lang)
{
    return lang == Lang::Chinese ? data : dev_texts::localizedValue(data, lang);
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
    const QJsonValue translated = dev_texts::localizedValue(data, lang);
    const QJsonValue msg = envelope.value(QStringLiteral("msg"));
    const QString translatedMsg = message(msg.toString(), lang);
    // A reply with nothing to translate keeps its bytes.
    if (translated == data && (!msg.isString() || translatedMsg == msg.toString()))
        return;
    envelope.insert(QStringLiteral("data"), translated);
    if (msg.isString())
        envelope.insert(QStringLiteral("msg"), translatedMsg);
    response.body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}
