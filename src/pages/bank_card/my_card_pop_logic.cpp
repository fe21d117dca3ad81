/*
 * Runs the personal card form: boxes and pickers write m_state, check() judges it and request()
 * turns it into what the e-mail dialog receives. Names are for display, while queryId, provinceId
 * and cityId are sent, so a choice writes both. Country, province and city depend on each other in
 * that order: a choice clears the names below it, and three flags record what has been chosen.
 * Pickers are requested through the state and answer over the event bus. For a change, onInit()
 * copies the selected card and has its place names looked up on the server.
 */
#include "pages/bank_card/my_card_pop_logic.h"

#include <QVariant>

#include "common/controller_registry.h"
#include "common/dialog_close.h"
#include "common/stock_universe.h"
#include "common/text_editing_controller.h"
#include "pages/bank_card/my_bank_card_logic.h"
#include "pages/bank_card/my_email_code_logic.h"
#include "services/api/bank_card_api.h"
#include "utils/common/overlay.h"
#include "utils/eventbus/pop_events.h"
#include "utils/translation/translator.h"

namespace {
namespace my_card_pop_logic {

// The most rows a picker shows at once; the city picker has a limit of its own.
constexpr int kPickerRows = 10;
constexpr int kCityPickerRows = 9;

bool blank(const QString& text)
{
    return text.trimmed().isEmpty();
}

}  // namespace my_card_pop_logic
}  // namespace

MyCardPopLogic::MyCardPopLogic(QObject* parent)
    : BaseLogic(parent),
      m_account(new TextEditingController(this)),
      m_branch(new TextEditingController(this)),
      m_detail(new TextEditingController(this))
{
}

MyCardPopLogic::~MyCardPopLogic() = default;

void MyCardPopLogic::onInit()
{
    // Without a loaded configuration both lists keep their initial content and the form still
    // opens.
    if (const auto& config = StockUniverse::current().loadInitConfig) {
        m_state.bankCardList = config->bankTypeList;
        m_state.countryList = config->countryTypeList;
    }
    bool prefill = false;
    if (const MyBankCardLogic* list = ControllerRegistry::instance().find<MyBankCardLogic>()) {
        const MyBankCardState& s = list->state();
        m_state.realName = s.realName;
        m_state.isModify = s.isModify;
        if (s.isModify && s.selectCard) {
            const BankCardListModel& card = *s.selectCard;
            m_cardId = card.id;
            m_cardProvince = card.province;
            m_cardCity = card.city;
            m_state.cardNumber = card.cardNoEdit;
            m_account->setText(card.cardNoEdit);
            m_state.bankName = card.bankName;
            m_state.bankCode = card.bankCode;
            m_state.isOtherBank = s.isOtherBank;
            m_state.kfBankName = card.branchName;
            if (m_state.isOtherBank) {
                m_detail->setText(card.branchName);
            } else {
                m_branch->setText(card.branchName);
                // The ids are taken over at once, so they are there to send even if the lookup
                // finds no names for them.
                m_state.provinceId = card.province;
                m_state.cityId = card.city;
                bool isNumber = false;
                // The flag is true only for a whole number: "12" gives 12 and true, "CN" gives 0
                // and false. An empty string fails as well, which is why it is tested first below.
                const qint64 countryId = card.country.toLongLong(&isNumber);
                if (card.country.isEmpty()) {
                    // A card without a country counts as mainland China, and queryId keeps its
                    // initial value for the province lookup.
                    m_state.country = QStringLiteral("中国大陆");
                    prefill = true;
                } else if (isNumber) {
                    m_state.queryId = countryId;
                    // An id that is not in the list leaves the name empty, but its provinces are
                    // still requested.
                    for (const LoadCountryType& c : std::as_const(m_state.countryList))
                        if (c.id == countryId) {
                            m_state.country = c.name;
                            break;
                        }
                    prefill = true;
                }
                // A country that is no whole number names no country id: the place is asked for
                // again rather than sent under another country's id.
            }
        }
    }
    // Connected after the boxes were filled, so the prefill does not run these handlers.
    connect(m_account, &TextEditingController::changed, this, [this] {
        if (m_state.cardNumber == m_account->text())
            return;
        m_state.cardNumber = m_account->text();
        update();
    });
    // The branch and detail boxes both write kfBankName. Each handler acts only for its own kind
    // of bank, so the box not in use cannot overwrite the text of the other.
    connect(m_branch, &TextEditingController::changed, this, [this] {
        if (!m_state.isOtherBank)
            changeBranchNameValue(m_branch->text());
    });
    connect(m_detail, &TextEditingController::changed, this, [this] {
        if (m_state.isOtherBank)
            changeBranchNameValue(m_detail->text());
    });
    if (prefill)
        initModifyNormalBank();
    m_subscriptionBankCard =
        ::subscribe<EventPopBankResult>(this, [this](const EventPopBankResult& e) { chooseBank(e.bank); });
    m_subscriptionCountry =
        ::subscribe<EventPopCountryResult>(this, [this](const EventPopCountryResult& e) { chooseCountry(e.country); });
    m_subscriptionProvince = ::subscribe<EventPopProvinceResult>(
        this, [this](const EventPopProvinceResult& e) { chooseProvince(e.province); });
    m_subscriptionCity =
        ::subscribe<EventPopCityResult>(this, [this](const EventPopCityResult& e) { chooseCity(e.city); });
}

void MyCardPopLogic::onClose()
{
    m_subscriptionBankCard.cancel();
    m_subscriptionCountry.cancel();
    m_subscriptionProvince.cancel();
    m_subscriptionCity.cancel();
    // A province reply that arrives after the close no longer matches and opens no picker.
    ++m_provinceSerial;
}

void MyCardPopLogic::initModifyNormalBank()
{
    ReqProvinceCity request;
    request.id = QString::number(m_state.queryId);
    BankCardApi::getProvinceCityList(
        this, request,
        [this](const QList<ProvinceModel>& provinces) {
            // Late: the user has chosen a place of his own meanwhile, which the card's must not
            // overwrite.
            if (m_userChose)
                return;
            m_state.provinceList = provinces;
            for (const ProvinceModel& p : provinces) {
                // The card holds its ids as text and the list as numbers, so they are compared as
                // text: 12 matches "12" but not "012".
                if (QString::number(p.value) != m_cardProvince)
                    continue;
                m_state.province = p.label;
                m_state.provinceId = QString::number(p.value);
                // Kept so that the city picker can open straight away, without the province being
                // chosen again.
                m_state.cityList = p.children;
                for (const CityModel& c : p.children)
                    if (QString::number(c.value) == m_cardCity) {
                        m_state.city = c.label;
                        m_state.cityId = QString::number(c.value);
                        break;
                    }
                break;
            }
            // The card's place counts as chosen even when the lists no longer hold it: its own
            // ids are sent again.
            m_state.countrySelected = true;
            m_state.provinceSelected = true;
            m_state.citySelected = true;
            update();
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}

void MyCardPopLogic::changeBranchNameValue(const QString& text)
{
    // Stops here when the text is already in the state, so setting a box to what the state holds
    // causes no further update.
    if (m_state.kfBankName == text)
        return;
    m_state.kfBankName = text;
    update();
}

void MyCardPopLogic::changeOtherInfoBorderColor(bool flag)
{
    if (!m_state.isOtherBank || m_state.detailFocused == flag)
        return;
    m_state.detailFocused = flag;
    update();
}

// The serial rises even when the same picker is asked for twice running, so a new request can be
// told from a mere update of the state.
void MyCardPopLogic::askPicker(Picker picker)
{
    m_state.picker = picker;
    ++m_state.pickerSerial;
    update();
}

// True tells the caller to stop, the toast having been shown; Passed shows nothing and returns
// false.
bool MyCardPopLogic::toastFailed(Check check)
{
    if (check == Check::Passed)
        return false;
    Overlay::current().toast(Translator::tr(checkKey(check)));
    return true;
}

void MyCardPopLogic::showBankList()
{
    changeOtherInfoBorderColor(false);
    askPicker(Picker::Bank);
}

void MyCardPopLogic::showCountryList()
{
    askPicker(Picker::Country);
}

void MyCardPopLogic::showProvinceList()
{
    if (toastFailed(m_state.countrySelected ? Check::Passed : Check::NoCountry))
        return;
    // Each press makes earlier requests stale: after two quick presses only the second reply fills
    // the list and opens the picker, while both dismiss the indicator.
    const quint64 serial = ++m_provinceSerial;
    Overlay::current().showLoading();
    ReqProvinceCity request;
    request.id = QString::number(m_state.queryId);
    BankCardApi::getProvinceCityList(
        this, request,
        [this, serial](const QList<ProvinceModel>& provinces) {
            Overlay::current().dismissLoading();
            if (serial != m_provinceSerial)
                return;
            m_state.provinceList = provinces;
            askPicker(Picker::Province);
        },
        [](const BaseResponse& failure) {
            Overlay::current().dismissLoading();
            Overlay::current().toast(failure.msg);
        });
}

// Needs no request: the cities came as children of the province, either chosen or found for the
// card.
void MyCardPopLogic::showCityList()
{
    if (toastFailed(m_state.provinceSelected ? Check::Passed : Check::NoProvince))
        return;
    askPicker(Picker::City);
}

void MyCardPopLogic::showOtherDetail()
{
    askPicker(Picker::Detail);
}

void MyCardPopLogic::chosen()
{
    // Stays true for as long as the form lives, so a late reply to the card's place lookup cannot
    // undo a choice.
    m_userChose = true;
    m_state.picker = Picker::None;
}

void MyCardPopLogic::chooseBank(const LoadBankType& bank)
{
    chosen();
    m_state.bankName = bank.name;
    m_state.bankCode = bank.code;
    // Set before the boxes are cleared below, because their handlers look at this flag to decide
    // which box counts.
    m_state.isOtherBank = bank.code == MyBankCardLogic::kOtherBankCode;
    m_state.country.clear();
    m_state.province.clear();
    m_state.city.clear();
    // Cleared ahead of the boxes: their handlers then find the text already empty and cause no
    // updates of their own.
    m_state.kfBankName.clear();
    m_branch->setText(QString());
    m_detail->setText(QString());
    // The old provinceId and cityId remain, but they cannot be sent unnoticed: check() demands a
    // new choice for a normal bank, and request() leaves the place out for another bank.
    m_state.countrySelected = false;
    m_state.provinceSelected = false;
    m_state.citySelected = false;
    update();
}

void MyCardPopLogic::chooseCountry(const LoadCountryType& country)
{
    chosen();
    m_state.country = country.name;
    // The next province request uses this id, so the list belongs to the country just chosen.
    m_state.queryId = country.id;
    m_state.province.clear();
    m_state.city.clear();
    m_state.countrySelected = true;
    m_state.provinceSelected = false;
    m_state.citySelected = false;
    update();
}

void MyCardPopLogic::chooseProvince(const ProvinceModel& province)
{
    chosen();
    m_state.province = province.label;
    m_state.provinceId = QString::number(province.value);
    // The city picker offers these children, so the city of the former province is cleared with
    // its flag.
    m_state.cityList = province.children;
    m_state.city.clear();
    m_state.countrySelected = true;
    m_state.provinceSelected = true;
    m_state.citySelected = false;
    update();
}

void MyCardPopLogic::chooseCity(const CityModel& city)
{
    chosen();
    m_state.city = city.label;
    m_state.cityId = QString::number(city.value);
    m_state.countrySelected = true;
    m_state.provinceSelected = true;
    m_state.citySelected = true;
    update();
}

// Returns the first failure in the order of the tests. Another bank needs only a card number and a
// detail text, so it leaves before the tests for bank, place and branch.
MyCardPopLogic::Check MyCardPopLogic::check() const
{
    const MyCardPopState& s = m_state;
    if (my_card_pop_logic::blank(s.cardNumber))
        return Check::NoCardNumber;
    if (s.isOtherBank)
        return my_card_pop_logic::blank(s.kfBankName) ? Check::NoDetail : Check::Passed;
    if (s.bankName.isEmpty())
        return Check::NoBank;
    if (!s.countrySelected)
        return Check::NoCountry;
    if (!s.provinceSelected)
        return Check::NoProvince;
    if (!s.citySelected)
        return Check::NoCity;
    if (my_card_pop_logic::blank(s.kfBankName))
        return Check::NoBranch;
    return Check::Passed;
}

QString MyCardPopLogic::checkKey(Check check)
{
    switch (check) {
    case Check::Passed:
        return QString();
    case Check::NoCardNumber:
        return QStringLiteral("请输入卡号/账号");
    case Check::NoDetail:
        return QStringLiteral("请输入详细信息");
    case Check::NoBank:
        return QStringLiteral("请选择开户行");
    case Check::NoCountry:
        return QStringLiteral("请选择国家/地区");
    case Check::NoProvince:
        return QStringLiteral("请选择开户省");
    case Check::NoCity:
        return QStringLiteral("请选择开户市");
    case Check::NoBranch:
        return QStringLiteral("请输入开户支行");
    }
    return QString();
}

ReqAddBankCard MyCardPopLogic::request() const
{
    ReqAddBankCard r;
    // Only a change carries an id; when a card is added the field keeps its default.
    if (m_state.isModify && m_cardId)
        r.id = QString::number(*m_cardId);
    // As typed, spaces included.
    r.cardNo = m_state.cardNumber;
    r.bankCode = m_state.bankCode;
    r.branchName = m_state.kfBankName;
    // Another bank's place is in its detail text.
    if (!m_state.isOtherBank) {
        r.country = QString::number(m_state.queryId);
        r.province = m_state.provinceId;
        r.city = m_state.cityId;
    }
    return r;
}

void MyCardPopLogic::submitCard()
{
    changeOtherInfoBorderColor(false);
    if (toastFailed(check()))
        return;
    // Taken before the close, while the controller still holds the values; the e-mail dialog is
    // opened with this copy.
    const QVariant argument = QVariant::fromValue(request());
    closeDialog();
    DialogClose::openAfter(MyEmailCodeLogic::kDialogId, argument);
}

void MyCardPopLogic::closeDialog()
{
    m_close.request(this);
}

// The height follows the number of rows up to the picker's limit: 25 provinces give 10 rows, 25
// cities give 9, 3 entries give 3, and an empty list gives 0. The detail picker has a fixed size
// and ignores the count.
qreal MyCardPopLogic::pickerHeight(Picker picker, int count)
{
    switch (picker) {
    case Picker::None:
        return 0;
    case Picker::Detail:
        return kDetailSize.height();
    case Picker::Bank:
    case Picker::Country:
    case Picker::Province:
    case Picker::City:
        break;
    }
    const int rows = picker == Picker::City ? my_card_pop_logic::kCityPickerRows : my_card_pop_logic::kPickerRows;
    return kPickerRowHeight * qBound(0, count, rows);
}

// Places the picker at the anchor's top plus the gap and shifts it to stay inside the window. With
// a window 600 high, a picker of 400 starting at 300 would end at 700, so it moves up to 200.
QRectF MyCardPopLogic::pickerRect(const QRectF& anchor, const QSizeF& window, qreal height)
{
    qreal top = anchor.top() + kPickerGap;
    if (top + height > window.height())
        top = qMax<qreal>(0, window.height() - height);
    // Moves the picker left until its right edge fits; in a window narrower than the picker it
    // starts at 0.
    const qreal left = qMax<qreal>(0, qMin(anchor.left(), window.width() - kPickerWidth));
    return {left, top, kPickerWidth, height};
}
