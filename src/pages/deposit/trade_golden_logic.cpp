/*
 * Loads the customer's deposits when the list opens and keeps them in the state the view draws
 * from. Both ways out, the close icon and the start button, end in close(), which differs only in
 * whether the deposit notice follows.
 */
#include "pages/deposit/trade_golden_logic.h"

#include "common/dialog_close.h"
#include "services/api/trade_info_api.h"
#include "utils/common/console.h"
#include "utils/common/decimal.h"
#include "utils/common/overlay.h"

OBTradeGoldenLogic::OBTradeGoldenLogic(QObject* parent) : BaseLogic(parent) {}

OBTradeGoldenLogic::~OBTradeGoldenLogic() = default;

void OBTradeGoldenLogic::onInit()
{
    getTradeGoldenList();
}

void OBTradeGoldenLogic::getTradeGoldenList()
{
    // Bound to this controller: a reply after the list has closed goes nowhere.
    TradeInfoApi::getGoldenList(
        this,
        [this](const RespTradeGoldenList& reply) {
            // The whole list is replaced, so loading again adds no duplicates; a failed load
            // leaves the state as it was and only shows a toast.
            m_state.goldenList = reply.data;
            Console::print(QStringLiteral("deposit list: %1 records").arg(reply.data.size()));
            update();
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}

void OBTradeGoldenLogic::showStartGolden()
{
    close(true);
}

void OBTradeGoldenLogic::getGoldenCancel()
{
    close(false);
}

void OBTradeGoldenLogic::close(bool openNotice)
{
    // When the close request is refused, the notice is not opened either, so it cannot appear on
    // top of a list that is not closing.
    if (!m_close.request(this))
        return;
    if (openNotice)
        DialogClose::openAfter(QString::fromLatin1(kNoticeDialogId), QVariant());
}

QString OBTradeGoldenLogic::amountText(double price)
{
    return Decimal::shortestText(price);
}

QString OBTradeGoldenLogic::statusKey(qint64 status)
{
    return status == 1 ? QStringLiteral("入金") : QStringLiteral("入账中");
}
