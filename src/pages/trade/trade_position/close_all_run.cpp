#include "pages/trade/trade_position/close_all_run.h"

#include <utility>

#include "pages/trade/trade_position/position_close.h"
#include "services/api/trade_order_api.h"
#include "services/bean/order_rule_models.h"
#include "services/protobuf/trade_msg.pb.h"
#include "utils/common/console.h"
#include "utils/common/overlay.h"
#include "utils/http/base_response.h"
#include "utils/socket/socket_manager.h"
#include "utils/socket/socket_reply.h"
#include "utils/socket/stock_order_send_data.h"
#include "utils/translation/translator.h"

CloseAllRun::CloseAllRun(QList<StockPositionInfo> positions, qint64 userId, QObject* parent)
    : QObject(parent), m_positions(std::move(positions)), m_userId(userId)
{
}

CloseAllRun::~CloseAllRun() = default;

void CloseAllRun::start()
{
    m_hold = SubmitGate::open(QStringLiteral("close all"), parent());
    if (!m_hold) {
        deleteLater();
        return;
    }
    queryNext();
}

void CloseAllRun::queryNext()
{
    if (m_next >= m_positions.size()) {
        sendAll();
        return;
    }
    const StockPositionInfo position = m_positions[m_next++];
    ReqMinChange request;
    request.id = QString::number(position.stockId);
    // One query at a time, each waiting for the one before; no loading indicator meanwhile.
    TradeOrderApi::getMinChange2(
        this, request, [this, position](const BaseResponse& reply) { onRules(position, reply); },
        [this, position](const BaseResponse& reply) {
            Console::print(QStringLiteral("close all: rules of %1 failed, code %2").arg(position.innerCode, reply.code));
            queryNext();
        });
}

void CloseAllRun::onRules(const StockPositionInfo& position, const BaseResponse& reply)
{
    QString why;
    const std::optional<MinChangeModel> rules =
        reply.isOk() ? MinChangeModel::fromJson(reply.data.toObject(), &why) : std::nullopt;
    if (!rules) {
        Console::print(QStringLiteral("close all: rules of %1 left out (%2)").arg(position.innerCode, why));
        queryNext();
        return;
    }
    // Nothing available is left out without a word; a position without a price to close at, or
    // with a quantity the record cannot carry, is left out and named.
    if (const std::optional<TradeNotice> refused = PositionClose::refusal(position, *rules)) {
        if (refused->key != QLatin1String("可平数量为0"))
            m_leftOut.append(position.contractNo + QStringLiteral("：") + refused->text());
        queryNext();
        return;
    }
    if (const std::optional<StockSocketOrderInfo> order = PositionClose::order(position, *rules, m_userId))
        m_records.append(*order);
    queryNext();
}

void CloseAllRun::sendAll()
{
    for (const QString& reason : std::as_const(m_leftOut))
        Overlay::current().toast(reason);
    if (m_records.isEmpty()) {
        Overlay::current().toast(Translator::tr(QStringLiteral("没有可平持仓")));
        finish();
        return;
    }
    Overlay::current().showLoading();
    m_accepted = 0;
    // Sent back to back; the socket hands each reply to the callback of the order it answers.
    // One refused because the same order is still open elsewhere has no reply to wait for.
    for (const StockSocketOrderInfo& record : std::as_const(m_records)) {
        if (!SocketManager::getInstance().sendMessage(StockOrderSendData(record), this,
                                                      [this](const SocketReply& reply) { onReply(reply); }))
            ++m_settled;
    }
    if (m_settled == m_records.size())
        finish();
}

void CloseAllRun::onReply(const SocketReply& reply)
{
    ++m_settled;
    const std::optional<OrderResp> resp = PositionClose::replyOf(reply);
    if (reply.kind == SocketReplyKind::Answered && !resp) {
        Overlay::current().dismissLoading();
        Overlay::current().toast(Translator::tr(QStringLiteral("委托结果未知")));
    } else if (resp && resp->errorcode() != 0) {
        Overlay::current().dismissLoading();
        Overlay::current().toast(QString::fromStdString(resp->errormsg()));
    } else if (resp && ++m_accepted == m_records.size()) {
        Overlay::current().dismissLoading();
        Overlay::current().toast(Translator::tr(QStringLiteral("委托请求成功")));
    }
    // Any other outcome was reported by the socket itself, which also hid the indicator; a result
    // that is not known never counts as accepted.
    if (m_settled == m_records.size())
        finish();
}

void CloseAllRun::finish()
{
    if (m_hold)
        m_hold->release();
    Q_EMIT finished();
    deleteLater();
}
