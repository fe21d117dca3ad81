/*
 * Fills the state of the card check dialog from the card selected in MyBankCardLogic. onInit()
 * copies the plain fields at once and settles the country. Unless the card is of another bank, it
 * then requests the province list, and the reply turns the card's province and city codes into
 * names and calls update().
 */
#include "pages/bank_card/card_check_pop_logic.h"

#include "common/controller_registry.h"
#include "common/dialog_close.h"
#include "common/stock_universe.h"
#include "pages/bank_card/my_bank_card_logic.h"
#include "services/api/bank_card_api.h"
#include "utils/common/overlay.h"

CardCheckPopLogic::CardCheckPopLogic(QObject* parent) : BaseLogic(parent) {}

CardCheckPopLogic::~CardCheckPopLogic() = default;

void CardCheckPopLogic::onInit()
{
    const MyBankCardLogic* list = ControllerRegistry::instance().find<MyBankCardLogic>();
    // Without a list controller or a selected card the state keeps its defaults and no request is
    // sent.
    if (!list || !list->state().selectCard)
        return;
    const MyBankCardState& s = list->state();
    const BankCardListModel& card = *s.selectCard;
    m_state.realName = s.realName;
    m_state.cardNumber = card.cardNoEdit;
    m_state.bankName = card.bankName;
    m_state.kfBankName = card.branchName;
    m_state.isOtherBank = s.isOtherBank;
    m_cardProvince = card.province;
    m_cardCity = card.city;
    bool isNumber = false;
    // A failed conversion returns 0, so isNumber has to be checked: "86" gives the id 86, while
    // "abc" or an empty text falls back to 1 below.
    const qint64 countryId = card.country.toLongLong(&isNumber);
    // A country that is no whole number names no country: it is shown as the server sent it.
    m_state.queryId = (m_state.isOtherBank || card.country.isEmpty() || !isNumber) ? 1 : countryId;
    if (m_state.isOtherBank) {
        m_state.country.clear();
    } else if (card.country.isEmpty()) {
        m_state.country = QStringLiteral("中国大陆");
    } else if (!isNumber) {
        m_state.country = card.country;
    } else if (const auto& config = StockUniverse::current().loadInitConfig) {
        // If no entry has this id, the country name is left as it was.
        for (const LoadCountryType& c : config->countryTypeList) {
            if (c.id == m_state.queryId) {
                m_state.country = c.name;
                break;
            }
        }
    }
    // Has to come last, as the request reads queryId and isOtherBank, and its reply the two stored
    // codes.
    initModifyNormalBank();
}

void CardCheckPopLogic::initModifyNormalBank()
{
    if (m_state.isOtherBank)
        return;
    ReqProvinceCity request;
    request.id = QString::number(m_state.queryId);
    // On failure only the message is shown; the province list and both names stay unchanged.
    BankCardApi::getProvinceCityList(
        this, request,
        [this](const QList<ProvinceModel>& provinces) {
            m_state.provinceList = provinces;
            for (const ProvinceModel& p : provinces) {
                // The codes are compared as text, so a card's "011" would not match the value 11.
                // Cities are searched only within the matching province.
                if (QString::number(p.value) != m_cardProvince)
                    continue;
                m_state.province = p.label;
                for (const CityModel& c : p.children)
                    if (QString::number(c.value) == m_cardCity) {
                        m_state.city = c.label;
                        break;
                    }
                break;
            }
            // Runs even when no code matched, since the province list itself has changed.
            update();
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}

void CardCheckPopLogic::closeDialog()
{
    m_close.request(this);
}
