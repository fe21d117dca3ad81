/*
 * Builds the list request from the two text fields and the chosen status and hands it to
 * MainLogic, which keeps the rows. This controller does not see the list reply; its own state is
 * the status filter and whether the drop-down is open. The detail is different: it is fetched here
 * and passed on to the dialog.
 */
#include "pages/trade/option/option_trade_logic.h"

#include "common/controller_registry.h"
#include "common/text_editing_controller.h"
#include "pages/main/main_logic.h"
#include "pages/trade/option/option_pop_detail_logic.h"
#include "services/api/trade_option_api.h"
#include "utils/common/navigator.h"
#include "utils/shared_prefs/pref_keys.h"

OptionTradeLogic::OptionTradeLogic(QObject* parent)
    : BaseLogic(parent), m_contractNo(new TextEditingController(this)), m_name(new TextEditingController(this))
{
}

OptionTradeLogic::~OptionTradeLogic() = default;

void OptionTradeLogic::onInit()
{
    // Labels and codes are matched by position: index 3, "待审核-行权", sends "7". An entry added or
    // moved in one list needs the same in the other.
    m_state.statusList = {QStringLiteral("全部"), QStringLiteral("待上传"), QStringLiteral("待审核-新增"),
                          QStringLiteral("待审核-行权"), QStringLiteral("生效中")};
    // "" asks for every status: the key goes out present and empty.
    m_state.statusTypeList = {QString(), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("7"),
                              QStringLiteral("2")};
    // The session controller keeps the list; the main window registers it after building its
    // pages, so the first load waits for it (and a new session's controller loads it again).
    ControllerRegistry::instance().follow<MainLogic>(this, [this](MainLogic* main) {
        if (main)
            main->getOptionList(request());
    });
}

RepTradeOption OptionTradeLogic::request() const
{
    RepTradeOption request;
    // An index outside the list yields an empty string, which asks for every status; this is also
    // the case before onInit has filled the lists.
    request.status = m_state.statusTypeList.value(m_state.statusIndex);
    request.contractno = m_contractNo->text();
    request.codeOrName = m_name->text();
    request.userid = PrefKeys::userId.get();
    return request;
}

void OptionTradeLogic::getList()
{
    // Without a session controller the call does nothing; the follow in onInit loads the list when
    // one appears.
    if (MainLogic* main = ControllerRegistry::instance().find<MainLogic>())
        main->getOptionList(request());
}

void OptionTradeLogic::resetCondition()
{
    // The filters are cleared before getList, since request reads them at the moment of the call.
    m_contractNo->setText(QString());
    m_name->setText(QString());
    m_state.statusIndex = 0;
    m_state.dropDown = false;
    update();
    getList();
}

void OptionTradeLogic::selectStatusType()
{
    m_state.dropDown = true;
    update();
}

void OptionTradeLogic::closeStatusType()
{
    m_state.dropDown = false;
    update();
}

void OptionTradeLogic::chooseStatus(int index)
{
    m_state.dropDown = false;
    // An index out of range still closes the drop-down but keeps the status chosen before.
    if (index >= 0 && index < m_state.statusList.size())
        m_state.statusIndex = index;
    update();
}

void OptionTradeLogic::optionDetail(qint64 id)
{
    TradeOptionApi::optionDetail(
        this, ParamMap{{QStringLiteral("id"), QString::number(id)}},
        [this](const TradeOptionModel& contract) {
            Navigator::current().showDialog(OptionPopDetailLogic::kDialogId,
                                            OptionDetailRequest{contract, contract.status, 0}.toVariant(), this, {});
        },
        // A failed fetch opens nothing and says nothing.
        [](const BaseResponse&) {});
}
