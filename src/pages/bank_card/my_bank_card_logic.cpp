/*
 * Loads the cards and the user's stored values, tracks the selected card and guards each card
 * action before its dialog opens. The dialogs get no card as an argument: the forms and the delete
 * check find this controller in the registry and read its state, so the mode flags must be set
 * before open(). A finished change comes back as an EventBankCardResult, which loads the list
 * again.
 */
#include "pages/bank_card/my_bank_card_logic.h"

#include "services/api/bank_card_api.h"
#include "utils/common/console.h"
#include "utils/common/navigator.h"
#include "utils/common/overlay.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/pop_events.h"
#include "utils/translation/translator.h"

MyBankCardLogic::MyBankCardLogic(QObject* parent) : BaseLogic(parent) {}

MyBankCardLogic::~MyBankCardLogic() = default;

void MyBankCardLogic::onInit()
{
    // The database read is quick but comes after the list request is on its way, so that the
    // tab shows its cards as soon as the server answers.
    QMetaObject::invokeMethod(this, [this] { initUserInfo(); }, Qt::QueuedConnection);
    initBankCardListData();
    m_resultSubscription = EventBus::of(EventBankCardResult::bus)
                               .subscribe<EventBankCardResult>(this, [this](const EventBankCardResult&) {
                                   initBankCardListData();
                               });
}

void MyBankCardLogic::onClose()
{
    m_resultSubscription.cancel();
    // Makes a reply still on its way stale, so it neither changes the state nor toasts after the
    // close.
    ++m_loadSerial;
}

void MyBankCardLogic::initUserInfo()
{
    DBManager& db = DBManager::getInstance();
    // A missing row leaves the personal forms, an empty name and an empty address.
    const DBUser user = db.getUser();
    m_state.organUserType = user.organUserType.value_or(0);
    m_state.realName = user.realName;
    m_state.mail = user.mail;
    m_state.isOpenAccount = db.isStockEnable();
    m_state.userRead = true;
    update();
}

// With requests 4 and 5 under way, m_loadSerial is 5, so the reply to 4 is dropped whichever
// arrives first.
void MyBankCardLogic::initBankCardListData()
{
    const quint64 serial = ++m_loadSerial;
    Overlay::current().showLoading();
    ReqBankList request;
    request.type = QStringLiteral("1");
    BankCardApi::getBankCardList(
        this, request,
        [this, serial](const QList<BankCardListModel>& cards) {
            // Comes before the serial check, because a stale reply also has to end the indicator
            // its request showed.
            Overlay::current().dismissLoading();
            if (serial != m_loadSerial)
                return;
            // An empty reply keeps what the table shows: the server answers so while it is busy.
            if (cards.isEmpty())
                return;
            m_state.cardList = cards;
            // A reload goes back to the first card; the earlier selection is not looked up in the
            // new list.
            m_state.selectIndex = 0;
            m_state.selectCard = cards.first();
            update();
        },
        [this, serial](const BaseResponse& failure) {
            Overlay::current().dismissLoading();
            if (serial == m_loadSerial)
                Overlay::current().toast(failure.msg);
        });
}

void MyBankCardLogic::clickBankIndex(int index)
{
    if (index < 0 || index >= m_state.cardCount())
        return;
    m_state.selectIndex = index;
    // A copy, so it stays valid when a later reply replaces cardList.
    m_state.selectCard = m_state.cardList.at(index);
    Console::print(QStringLiteral("选择了第") + QString::number(index) + QStringLiteral("个"));
    update();
}

bool MyBankCardLogic::isCheckOpen()
{
    if (m_state.isOpenAccount)
        return true;
    Overlay::current().toast(QStringLiteral("您还没有开户"));
    return false;
}

void MyBankCardLogic::open(const QString& dialog, const QVariant& argument)
{
    Navigator::current().showDialog(dialog, argument, this, {});
}

void MyBankCardLogic::addCard()
{
    if (!isCheckOpen() || !m_state.canAdd())
        return;
    m_state.isModify = false;
    open(m_state.isOrgan() ? kOrganFormDialog : kPersonalFormDialog);
}

void MyBankCardLogic::modifyCard()
{
    if (!isCheckOpen() || m_state.organUserType == 1)
        return;
    m_state.isModify = true;
    if (m_state.cardList.isEmpty() || !m_state.selectCard) {
        Overlay::current().toast(Translator::tr(QStringLiteral("您还没有添加银行卡")));
        return;
    }
    // The personal form copies this flag in its onInit(), so it has to match the selected card
    // before the dialog opens.
    m_state.isOtherBank = m_state.selectCard->bankCode == kOtherBankCode;
    open(m_state.isOrgan() ? kOrganFormDialog : kPersonalFormDialog);
}

void MyBankCardLogic::checkCard()
{
    if (!isCheckOpen() || !m_state.selectCard)
        return;
    m_state.isOtherBank = m_state.selectCard->bankCode == kOtherBankCode;
    open(m_state.isOrgan() ? kCheckOrganDialog : kCheckDialog);
}

// No card and a single card each get their own toast, so the last card is kept; from two cards on
// the code dialog opens.
void MyBankCardLogic::deleteCard()
{
    if (!isCheckOpen() || m_state.organUserType == 1)
        return;
    switch (m_state.cardCount()) {
    case 0:
        Overlay::current().toast(Translator::tr(QStringLiteral("您还没有添加银行卡")));
        return;
    case 1:
        Overlay::current().toast(Translator::tr(QStringLiteral("该银行卡不可删除")));
        return;
    default:
        open(kDeleteDialog);
    }
}
