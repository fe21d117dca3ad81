/*
 * Handles a request to change the financing ratio of a running contract. onInit loads the ratios
 * with their warning and closing lines and listens for the ratio the user picks. getPortConfirm
 * then asks for confirmation, and confirmChange sends the picked ratio. A successful reply sets
 * finished and tells listeners to reload the financing records.
 */
#include "pages/finance/contract_change_logic.h"

#include <QJsonArray>
#include <QJsonObject>

#include "pages/finance/finance_apply_logic.h"
#include "services/api/mine_api.h"
#include "utils/common/console.h"
#include "utils/common/json_reader.h"
#include "utils/common/navigator.h"
#include "utils/common/overlay.h"
#include "utils/eventbus/finance_events.h"
#include "utils/eventbus/settings_events.h"
#include "utils/translation/translator.h"

namespace {

// Bad rows are left out one by one, so a single broken entry doesn't cost the whole list. A key
// that is absent or holds no array gives an empty list.
QList<ConfigurationItem> changeOptionsOf(const QJsonObject& data, const QString& key)
{
    QList<ConfigurationItem> out;
    for (const QJsonValue& row : data.value(key).toArray()) {
        JsonReader reader(row.toObject(), key);
        ConfigurationItem item = ConfigurationItem::read(reader);
        // A row that is no object, such as a bare number, is read as an empty object, so its type
        // is tested as well as the reader.
        if (row.isObject() && reader.ok())
            out.append(item);
    }
    return out;
}

}  // namespace

ContractChangeLogic::ContractChangeLogic(qint64 recordId, QString leverRate, QObject* parent) : BaseLogic(parent)
{
    m_state.recordId = recordId;
    m_state.leverRate = std::move(leverRate);
}

ContractChangeLogic::~ContractChangeLogic() = default;

void ContractChangeLogic::onInit()
{
    m_streamPort = ::subscribe<EventFinancePortResult>(this, [this](const EventFinancePortResult& e) {
        m_state.ratioStr = e.content;
        // A ratio without lines shows "--", never the lines of the ratio picked before.
        m_state.warnLineStr = FinanceApplyLogic::lineOf(m_state.warnLineList, e.content);
        m_state.closeLineStr = FinanceApplyLogic::lineOf(m_state.closeLineList, e.content);
        // The count grows even when the same ratio is picked again, so a view can close its list
        // although no text changed.
        ++m_state.picks;
        update();
    });
    MineApi::queryConfigure(
        this, ParamMap(),
        [this](const BaseResponse& reply) {
            const QJsonObject data = reply.data.toObject();
            m_state.levelRateList = changeOptionsOf(data, QStringLiteral("levelRateList"));
            m_state.warnLineList = changeOptionsOf(data, QStringLiteral("warnLineList"));
            m_state.closeLineList = changeOptionsOf(data, QStringLiteral("closeLineList"));
            update();
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}

void ContractChangeLogic::onClose()
{
    m_streamPort.cancel();
}

void ContractChangeLogic::getPortConfirm()
{
    if (m_state.ratioStr.isEmpty()) {
        Overlay::current().toast(Translator::tr(QStringLiteral("请先选择融资比例")));
        return;
    }
    // A dialog closed without an answer yields an invalid QVariant, which reads as false, so
    // nothing is sent.
    Navigator::current().showDialog(kConfirmDialog, QVariant(), this, [this](const QVariant& answer) {
        if (answer.toBool())
            confirmChange();
    });
}

void ContractChangeLogic::confirmChange()
{
    // The method is public and can be called without getPortConfirm, so it tests the ratio again.
    // Once a change was accepted, it sends no second one.
    if (m_state.finished || m_state.ratioStr.isEmpty())
        return;
    // The ratio's Content text is what the server expects here, not its ID.
    const ParamMap params{{QStringLiteral("rate"), m_state.ratioStr}};
    Console::print(QStringLiteral("提交融比例变更") + QString::fromUtf8(params.toJson()));
    MineApi::changeContractRate(
        this, params,
        [this](const BaseResponse&) {
            Overlay::current().toast(Translator::tr(QStringLiteral("融资比例变更申请成功")));
            // Set before update, so a view reading the state on that signal already sees the end.
            // A failure leaves it false and the ratio can be sent again.
            m_state.finished = true;
            publish(RefreshFinanceRecord{});
            update();
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}
