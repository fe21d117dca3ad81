/*
 * Runs the deposit notice form: currencies, amount, up to two voucher pictures and the paying bank
 * card. Each picture is uploaded as soon as it is picked, and only the id the server returns for
 * it goes into the notice. The inputs write to the state and call update(), except the amount,
 * which lives in its text controller. tradeStartGolden() sends the notice only once check() has
 * passed, and closes the form when the server accepts it.
 */
#include "pages/deposit/trade_start_golden_logic.h"

#include <QFileInfo>
#include <QImageReader>

#include "common/amount_text.h"
#include "common/dialog_close.h"
#include "common/text_editing_controller.h"
#include "services/api/trade_submit_api.h"
#include "services/bean/fund_movement_models.h"
#include "utils/common/console.h"
#include "utils/common/navigator.h"
#include "utils/common/overlay.h"
#include "utils/common/platform.h"
#include "utils/eventbus/finance_events.h"
#include "utils/translation/translator.h"

namespace {
namespace trade_start_golden_logic {

// The picture types a voucher may come in, by file name and by what the file holds.
const QStringList& pictureSuffixes()
{
    // All in lower case, because isPicture() lowers what it compares. Both "jpg" and "jpeg" are
    // needed: file names use either, while Qt reports the content as "jpeg".
    static const QStringList suffixes{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                      QStringLiteral("bmp"), QStringLiteral("gif")};
    return suffixes;
}

int slotIndex(TradeStartGoldenLogic::Slot slot)
{
    switch (slot) {
    case TradeStartGoldenLogic::Slot::One:
        return 0;
    case TradeStartGoldenLogic::Slot::Two:
        return 1;
    }
    // Reached only by a value outside the enum, which then counts as the first slot.
    return 0;
}

}  // namespace trade_start_golden_logic
}  // namespace

TradeStartGoldenLogic::TradeStartGoldenLogic(QObject* parent)
    : BaseLogic(parent), m_money(new TextEditingController(this))
{
}

TradeStartGoldenLogic::~TradeStartGoldenLogic() = default;

void TradeStartGoldenLogic::onInit()
{
    getQueryUserBank();
    m_streamStartGolden = ::subscribe<EventStartGoldenResult>(this, [this](const EventStartGoldenResult& event) {
        m_state.selectedCard = event.card;
        // Counts every choice, also when the same card is chosen again and selectedCard stays
        // equal.
        ++m_state.cardChoices;
        update();
    });
}

void TradeStartGoldenLogic::onClose()
{
    m_streamStartGolden.cancel();
}

void TradeStartGoldenLogic::getQueryUserBank()
{
    FundCardChoice::load(this, QStringLiteral("1"), [this](const QList<BankCardListModel>& cards) {
        m_state.cardList = cards;
        // The first card is preselected, so the customer needs to choose only when paying from
        // another one.
        m_state.selectedCard = m_state.cardList.first();
        update();
    });
}

void TradeStartGoldenLogic::chooseGoldenCurrency(int value)
{
    m_state.goldenCurrency = value;
    update();
}

void TradeStartGoldenLogic::chooseAccountCurrency(int value)
{
    m_state.accountCurrency = value;
    update();
}

void TradeStartGoldenLogic::moneyChanged(const QString& text)
{
    // The box shows the regrouped text; check() and the request both read it through amountText().
    m_money->setText(AmountText::regrouped(text));
}

void TradeStartGoldenLogic::showUploadPicture(Slot slot)
{
    const QString path = Platform::current().openFile(Translator::tr(QStringLiteral("上传凭证")), pictureFilter());
    // Nothing was picked, so the slot keeps its picture and id.
    if (path.isEmpty()) {
        update();
        return;
    }
    // Checked before anything changes, so a wrong pick keeps the slot as it was.
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) {
        Overlay::current().toast(Translator::tr(QStringLiteral("文件无法读取")));
        return;
    }
    if (!isPicture(path)) {
        Overlay::current().toast(Translator::tr(QStringLiteral("请选择图片文件")));
        return;
    }
    // From here until the upload's reply the slot has a path but no id, and check() counts ids
    // only, so a picture still uploading is no proof yet.
    pathOf(slot) = path;
    // The id of the picture shown before belongs to a picture that is no longer there.
    idOf(slot).reset();
    upload(slot, path);
    update();
}

void TradeStartGoldenLogic::upload(Slot slot, const QString& path)
{
    // Each upload takes the slot's next number and remembers it. If a first picture gets 1 and a
    // second one 2 before the first reply arrives, that reply finds 2 in the slot and is dropped.
    // The count only goes up, so an old number never matches again.
    const quint64 generation = ++m_uploads[trade_start_golden_logic::slotIndex(slot)].generation;
    // The slot's number as people count, 1 or 2, used only in the log lines.
    const int index = trade_start_golden_logic::slotIndex(slot) + 1;
    TradeSubmitApi::getUploadPicture(
        this, path,
        [this, slot, generation, index](const RespUploadPicture& reply) {
            // A slot cleared or given another picture meanwhile must not take this id: the
            // notice would name a voucher the customer removed.
            if (m_uploads[trade_start_golden_logic::slotIndex(slot)].generation != generation) {
                Console::print(QStringLiteral("deposit proof %1: late upload reply dropped").arg(index));
                return;
            }
            idOf(slot) = reply.objectId;
            Console::print(QStringLiteral("deposit proof %1 uploaded").arg(index));
            update();
        },
        [this, slot, generation, index](const BaseResponse& failure) {
            if (m_uploads[trade_start_golden_logic::slotIndex(slot)].generation != generation) {
                Console::print(QStringLiteral("deposit proof %1: late upload failure dropped").arg(index));
                return;
            }
            // The path stays but the id remains unset, so the failed picture does not count as
            // proof.
            Overlay::current().toast(failure.msg);
        });
}

void TradeStartGoldenLogic::showCancelPicture(Slot slot)
{
    // The running upload is not stopped; raising the number makes its reply count as late, so it
    // cannot put an id back into the emptied slot.
    ++m_uploads[trade_start_golden_logic::slotIndex(slot)].generation;
    pathOf(slot).clear();
    idOf(slot).reset();
    update();
}

void TradeStartGoldenLogic::showCompanyAccount()
{
    Navigator::current().showDialog(QString::fromLatin1(kCompanyAccountDialogId), QVariant(), this, {});
}

QString TradeStartGoldenLogic::amountText() const
{
    return AmountText::plain(m_money->text());
}

TradeStartGoldenLogic::Check TradeStartGoldenLogic::check() const
{
    // The order of the tests decides which message the customer sees, since only the first failure
    // is returned. A currency of 0 means none has been chosen.
    if (m_state.goldenCurrency == 0)
        return Check::NoDepositCurrency;
    if (m_state.accountCurrency == 0)
        return Check::NoArrivalCurrency;
    const QString amount = amountText();
    if (amount.isEmpty())
        return Check::NoAmount;
    // "0." and "00" are amounts of 0; a text that is no number is no amount above 0 either.
    if (AmountText::sign(amount).value_or(0) <= 0)
        return Check::AmountNotPositive;
    // One uploaded picture is enough, in either slot.
    if (!m_state.imgId && !m_state.imgTwoId)
        return Check::NoProof;
    if (!m_state.selectedCard)
        return Check::NoCard;
    return Check::Passed;
}

QString TradeStartGoldenLogic::checkKey(Check check)
{
    switch (check) {
    case Check::Passed:
        return QString();
    case Check::NoDepositCurrency:
        return QStringLiteral("请选择入金币种!");
    case Check::NoArrivalCurrency:
        return QStringLiteral("请选择到账币种!");
    case Check::NoAmount:
        return QStringLiteral("请输入入金金额!");
    case Check::AmountNotPositive:
        return QStringLiteral("入金金额需大于0!");
    case Check::NoProof:
        return QStringLiteral("请上传至少一张凭证!");
    case Check::NoCard:
        return QStringLiteral("请选择银行卡");
    }
    return QString();
}

void TradeStartGoldenLogic::tradeStartGolden()
{
    if (const Check failed = check(); failed != Check::Passed) {
        Overlay::current().toast(Translator::tr(checkKey(failed)));
        return;
    }
    ReqTradeOfflineGolden request;
    // check() has passed, so a card is certain to be set here.
    request.bankid = m_state.selectedCard->id;
    request.cyn = m_state.goldenCurrency;
    request.money = amountText();
    // A slot without an id is passed on as an empty text, so with only the second picture uploaded
    // the first entry is empty.
    request.files = ReqTradeOfflineGolden::joinFiles({m_state.imgId.value_or(QString()), m_state.imgTwoId.value_or(QString())});
    // 1 stands for HKD and any other value gives CNH; 0 does not get this far because check()
    // refuses it.
    request.targetCurrency = m_state.accountCurrency == 1 ? QStringLiteral("HKD") : QStringLiteral("CNH");
    Console::print(QStringLiteral("deposit notice: cyn %1 to %2").arg(request.cyn).arg(request.targetCurrency));
    TradeSubmitApi::getOfflineGolden(
        this, request,
        [this](const BaseResponse&) {
            Overlay::current().toast(Translator::tr(QStringLiteral("提交成功")));
            showStartGoldenCancel();
        },
        // Everything stays as entered, so the customer can correct and send again.
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}

void TradeStartGoldenLogic::showStartGoldenCancel()
{
    m_close.request(this);
}

QString TradeStartGoldenLogic::pictureFilter()
{
    // Builds the filter in Qt's form, a name followed by the patterns in brackets: "(*.png *.jpg
    // *.jpeg *.bmp *.gif)".
    QStringList patterns;
    for (const QString& suffix : trade_start_golden_logic::pictureSuffixes())
        patterns.append(QStringLiteral("*.") + suffix);
    return Translator::tr(QStringLiteral("图片文件")) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
           QLatin1Char(')');
}

bool TradeStartGoldenLogic::isPicture(const QString& path)
{
    // Lowered first, so "SCAN.JPG" is accepted too; only the part after the last dot counts.
    if (!trade_start_golden_logic::pictureSuffixes().contains(QFileInfo(path).suffix().toLower()))
        return false;
    // A renamed document is no picture, whatever its name says.
    const QByteArray format = QImageReader::imageFormat(path).toLower();
    // The format is read from the file's content and is empty when Qt recognises no picture. Name
    // and content need not agree: a PNG saved as "a.jpg" passes, since both types are in the list.
    return !format.isEmpty() && (trade_start_golden_logic::pictureSuffixes().contains(QString::fromLatin1(format)));
}

// Returns a reference into the state, so assigning to or clearing the result changes the form
// directly; idOf() works the same way.
QString& TradeStartGoldenLogic::pathOf(Slot slot)
{
    return slot == Slot::One ? m_state.img : m_state.imgTwo;
}

std::optional<QString>& TradeStartGoldenLogic::idOf(Slot slot)
{
    return slot == Slot::One ? m_state.imgId : m_state.imgTwoId;
}
