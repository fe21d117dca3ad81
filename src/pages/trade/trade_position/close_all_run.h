#pragma once

#include <memory>

#include <QList>
#include <QObject>
#include <QStringList>

#include "services/bean/trade_record_models.h"
#include "utils/common/submit_gate.h"
#include "utils/socket/stock_socket_order_info.h"

struct BaseResponse;
struct SocketReply;

// One press of "全部平仓" after its confirmation: asks the rules of each position in turn (a
// position whose rules do not come is left out without a word), builds the closing orders, sends
// them all at once behind the loading indicator and sums up the replies of this run alone:
// every refusal shows its own message, and "委托请求成功" comes once every order was accepted.
// It deletes itself once every order it sent is settled, or when there was nothing to send. One
// run at a time: a second press while one runs closes nothing twice.
class CloseAllRun final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CloseAllRun)
public:
    // `positions` as they stood when the user confirmed.
    CloseAllRun(QList<StockPositionInfo> positions, qint64 userId, QObject* parent);
    ~CloseAllRun() override;

    void start();

    const QList<StockSocketOrderInfo>& records() const { return m_records; }
    int accepted() const { return m_accepted; }

Q_SIGNALS:
    void finished();

private:
    void queryNext();
    void onRules(const StockPositionInfo& position, const BaseResponse& reply);
    void sendAll();
    void onReply(const SocketReply& reply);
    void finish();

    QList<StockPositionInfo> m_positions;
    qint64 m_userId = 0;
    qsizetype m_next = 0;
    QList<StockSocketOrderInfo> m_records;
    // Positions left out for a reason the user must see, one text each.
    QStringList m_leftOut;
    int m_accepted = 0;
    int m_settled = 0;
    std::shared_ptr<SubmitGate::Hold> m_hold;
};
