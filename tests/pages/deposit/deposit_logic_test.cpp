// The deposit list and notice controllers on a signed-in session against the devserver: the
// records and their texts, the notice's checks in order, the proof uploads with their slot rules
// and the exact notice the server receives.
#include <gtest/gtest.h>

#include <memory>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include "common/controller_registry.h"
#include "common/text_editing_controller.h"
#include "multipart.h"
#include "pages/deposit/trade_golden_logic.h"
#include "pages/deposit/trade_start_golden_logic.h"
#include "support/started_app.h"
#include "utils/eventbus/finance_events.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/translation/translator.h"

namespace {
namespace deposit_logic_test {

// Request counts, replacement routes and captured bodies are looked up by these full paths.
// Several injectFault() calls below pass just the last segment, such as queryExchangeCharge, and
// that matches the same request.
const QString kListPath = QStringLiteral("ZadovodAvuVUD/charge/queryExchangeCharge");
const QString kCardsPath = QStringLiteral("ZadovodAvuVUD/user/queryUsersBank");
const QString kUploadPath = QStringLiteral("ZadovodAvuVUD/upload/uploadFile");
const QString kNoticePath = QStringLiteral("ZadovodAvuVUD/charge/xianxia");

using Slot = TradeStartGoldenLogic::Slot;

// Drives the two controllers directly, with no widgets. A test puts a controller into the
// ControllerRegistry, which starts its first request, then calls its methods and reads the outcome
// from its state, the toasts in overlay, the dialogs in navigator and the requests the server
// kept. Replies arrive through the event loop, so checks on them come after waitUntil() or
// drainEvents().
class DepositLogicTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        // Signing in precedes any controller, because the uploads carry the session's uid and
        // token.
        signInDemo();
        // A fatal failure in SetUp() keeps the test body from running, so no test goes on without
        // a directory for its pictures.
        ASSERT_TRUE(m_files.isValid());
    }

    // The registry is a singleton, so a controller left in it would still be there for the next
    // test in the process. Tests whose dialog has closed have already lost theirs; find() then
    // gives null and remove() is called with it.
    void TearDown() override
    {
        ControllerRegistry::instance().remove(ControllerRegistry::instance().find<OBTradeGoldenLogic>());
        ControllerRegistry::instance().remove(ControllerRegistry::instance().find<TradeStartGoldenLogic>());
        StartedAppTest::TearDown();
    }

    // A real picture file of `side` pixels square (its size tells two pictures apart).
    QString picture(const QString& name, int side = 8)
    {
        // QImage::save() takes the format from the file's extension, so a name ending in .jpg
        // gives a real JPEG and one in .png a real PNG.
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(Qt::darkYellow);
        const QString path = m_files.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // Writes the bytes as they are, whatever the name says, which allows a .png that holds no
    // picture. The QFile closes on leaving the function, so the data is on disk before the caller
    // uses the path.
    QString file(const QString& name, const QByteArray& data)
    {
        const QString path = m_files.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return path;
    }

    // The registry owns the controller; notice is a plain pointer to it. The wait ends when the
    // first card has been chosen, so a test that serves an empty card list can't use this helper
    // and must put the controller itself.
    TradeStartGoldenLogic* openNotice()
    {
        notice = ControllerRegistry::instance().put(std::make_unique<TradeStartGoldenLogic>());
        EXPECT_TRUE(waitUntil([this] { return notice->state().selectedCard.has_value(); }));
        drainEvents();
        return notice;
    }

    // Picks `path` for `slot` and waits until its upload has been answered.
    void pick(Slot slot, const QString& path)
    {
        // Both counts are taken before the pick, so an earlier upload or an older toast can't end
        // the wait below. The picked path too must be set before showUploadPicture(), which asks
        // the platform for it.
        const int before = server->requestCount(kUploadPath);
        const qsizetype toasts = overlay.toasts.size();
        platform.pickedFile = path;
        notice->showUploadPicture(slot);
        // A reference into the controller's live state, not a copy: the id appears in it when the
        // reply is handled.
        const std::optional<QString>& id = slot == Slot::One ? notice->state().imgId : notice->state().imgTwoId;
        // Answered: an id for the slot, or a toast of the failure.
        ASSERT_TRUE(waitUntil([&] { return server->requestCount(kUploadPath) > before && (id || overlay.toasts.size() > toasts); }));
        // A fatal failure above leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        drainEvents();
    }

    // Returns the toast raised during the call itself. A failed check speaks at once, so its text
    // comes back; an empty string means that the checks passed and the notice is on its way.
    // Earlier toasts are cleared, so anything still needed from them must be read before.
    QString submitToast()
    {
        overlay.toasts.clear();
        notice->tradeStartGolden();
        return overlay.toasts.isEmpty() ? QString() : overlay.toasts.last();
    }

    // The notice's own keys, up to where the session's common keys begin.
    std::string noticeKeys() const
    {
        // The result is compared as text, not as parsed JSON, so the order of the keys and the
        // quoting of the values count too.
        const QByteArray body = server->lastRequest(kNoticePath).body;
        // Cuts {"bankid":601,"cyn":3,"marketNo":...} down to {"bankid":601,"cyn":3 and puts the
        // closing brace back. A body without the marker is returned whole.
        const qsizetype common = body.indexOf(R"(,"marketNo":)");
        return (common < 0 ? body : body.left(common) + '}').toStdString();
    }

    // Not owned. An accepted notice removes the controller from the registry, so tests that get
    // that far must not use this pointer afterwards.
    TradeStartGoldenLogic* notice = nullptr;

private:
    // googletest builds a new fixture for each test, so every test has its own directory, which is
    // deleted with its files when the fixture goes.
    QTemporaryDir m_files;
};

// The first check sees an empty list because the reply can't be handled before the event loop
// runs. The test never asks for the records: putting the controller into the registry is enough.
TEST_F(DepositLogicTest, TheListShowsTheRecordsInReplyOrderWithTheirTexts)
{
    auto* list = ControllerRegistry::instance().put(std::make_unique<OBTradeGoldenLogic>());
    EXPECT_TRUE(list->state().goldenList.isEmpty());
    ASSERT_TRUE(waitUntil([list] { return !list->state().goldenList.isEmpty(); }));
    QList<qint64> ids;
    for (const CurrencyMoneyInfo& record : list->state().goldenList)
        ids.append(record.id);
    EXPECT_EQ(ids, (QList<qint64>{9101, 9102, 9103, 9104}));
    EXPECT_FALSE(overlay.loading);  // the list loads without the indicator

    struct Case {
        double price;
        const char* shown;
    };
    // A whole price keeps one decimal, 5000 giving 5000.0. Other values show the digits needed to
    // read back the same double, so 0.1 + 0.2 ends in ...04, and 1e21 is written out instead of
    // using an exponent.
    const Case amounts[] = {{5000, "5000.0"}, {0.5, "0.5"},        {1000, "1000.0"},
                            {12.5, "12.5"},   {0.1 + 0.2, "0.30000000000000004"}, {1e21, "1000000000000000000000.0"}};
    for (const Case& c : amounts)
        EXPECT_EQ(OBTradeGoldenLogic::amountText(c.price), QString::fromLatin1(c.shown)) << c.price;
    // Only status 1 among these reads as arrived; 0 and 2 read as still being credited, and so do
    // values outside that range such as 3 and -1.
    for (const qint64 crediting : {0, 2, 3, -1})
        EXPECT_EQ(OBTradeGoldenLogic::statusKey(crediting), QStringLiteral("入账中")) << crediting;
    EXPECT_EQ(OBTradeGoldenLogic::statusKey(1), QStringLiteral("入金"));
}

TEST_F(DepositLogicTest, AnEmptyReplyOrAFailureLeavesTheListEmpty)
{
    // The route has to be replaced before the controller exists, since its first request starts
    // without a call from the test.
    server->addRestRoute(kListPath, [](const HttpRequest&) { return DevServer::ok(QJsonArray()); });
    auto* list = ControllerRegistry::instance().put(std::make_unique<OBTradeGoldenLogic>());
    ASSERT_TRUE(waitUntil([this] { return server->requestCount(kListPath) == 1; }));
    drainEvents();
    // An empty list is the starting state as well, which is why the request is waited for and the
    // events drained before this check means anything.
    EXPECT_TRUE(list->state().goldenList.isEmpty());
    EXPECT_TRUE(overlay.toasts.isEmpty());

    // The fault takes precedence over the empty-list route set above. Its message reaches the
    // toast unchanged, which is what tells a failure from an empty reply.
    server->injectFault(QStringLiteral("queryExchangeCharge"), {DevServer::FaultKind::Envelope, QStringLiteral("1"), QStringLiteral("查询失败"), 1});
    list->getTradeGoldenList();
    ASSERT_TRUE(waitUntil([this] { return !overlay.toasts.isEmpty(); }));
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("查询失败"));
    EXPECT_TRUE(list->state().goldenList.isEmpty());
}

TEST_F(DepositLogicTest, StartingBeforeTheReplyOpensTheNoticeAndDropsTheReply)
{
    // Gives the navigator one open modal route, standing for the list dialog that the controller
    // closes on its way to the notice.
    navigator.modalRoutes = 1;
    auto* list = ControllerRegistry::instance().put(std::make_unique<OBTradeGoldenLogic>());
    list->showStartGolden();
    list->showStartGolden();  // a second tap before it has gone changes nothing
    ASSERT_TRUE(waitUntil([this] { return !navigator.dialogs.isEmpty(); }));
    EXPECT_EQ(navigator.closedModalRoutes, 1);
    // Two calls, yet one dialog opened and one route closed: the second call must not queue
    // another opening.
    ASSERT_EQ(navigator.dialogs.size(), 1);
    EXPECT_EQ(navigator.dialogs.first().id, QStringLiteral("deposit_notice"));
    // The controller has left the registry that owned it, so list must not be used from here on.
    EXPECT_EQ(ControllerRegistry::instance().find<OBTradeGoldenLogic>(), nullptr);
    // The reply still comes; it has no controller to fill.
    ASSERT_TRUE(waitUntil([this] { return server->requestCount(kListPath) == 1; }));
    drainEvents();
    // A dropped reply is silent; it must not surface as an error over the notice that is now open.
    EXPECT_TRUE(overlay.toasts.isEmpty());
}

TEST_F(DepositLogicTest, TheCardsComeWithTheirTailsAndTheFirstIsChosen)
{
    openNotice();
    // s refers to the controller's own state, so the later checks read new values through it
    // without asking again.
    const TradeStartGoldenState& s = notice->state();
    ASSERT_EQ(s.cardList.size(), 3);
    EXPECT_EQ(s.selectedCard->id, 601);
    EXPECT_EQ(s.cardList.at(0).cardNoTail, QStringLiteral("8901"));
    // The first 12 bytes are exactly {"type":"1", with its comma, so type must be the first key of
    // the body and its value a string.
    EXPECT_EQ(server->lastRequest(kCardsPath).body.left(12), QByteArray(R"({"type":"1",)"));

    struct Tail {
        const char* shown;
        const char* tail;
    };
    // The tail is the last four characters, but only of a text longer than four: 12345 gives 2345,
    // while 1234 and the empty text give nothing.
    const Tail tails[] = {{"0123 **** 8901", "8901"}, {"12345", "2345"}, {"1234", ""}, {"", ""}};
    for (const Tail& t : tails)
        EXPECT_EQ(TradeStartGoldenLogic::tailOf(QString::fromUtf8(t.shown)), QString::fromLatin1(t.tail)) << t.shown;
    // cardNoTail stays unset here, so the title stops after the word for the ending digits.
    BankCardListModel shortCard;
    shortCard.bankName = QStringLiteral("港岛银行");
    EXPECT_EQ(TradeStartGoldenLogic::cardTitle(shortCard), QStringLiteral("港岛银行  尾号"));
    // In English the words and the digits keep their space; no tail leaves none behind.
    Translator::setLocale(QStringLiteral("en"), QStringLiteral("US"));
    EXPECT_EQ(TradeStartGoldenLogic::cardTitle(s.cardList.at(0)), QStringLiteral("港岛银行  Ending in 8901"));
    EXPECT_EQ(TradeStartGoldenLogic::cardTitle(shortCard), QStringLiteral("港岛银行  Ending in"));
    // The locale is set through a static call and outlasts this block, so it is put back for the
    // checks that follow. cardTitle() builds its text on each call, so the same card reads in
    // Chinese again.
    Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
    EXPECT_EQ(TradeStartGoldenLogic::cardTitle(s.cardList.at(0)), QStringLiteral("港岛银行  尾号8901"));

    // A card tapped in the pop-up becomes the choice once the bus delivers it.
    const int choices = s.cardChoices;
    publish(EventStartGoldenResult{s.cardList.at(2)});
    // Publishing only queues the event. Until the events are drained the first card is still the
    // choice.
    EXPECT_EQ(s.selectedCard->id, 601);
    drainEvents();
    EXPECT_EQ(s.selectedCard->id, 603);
    EXPECT_EQ(s.cardChoices, choices + 1);

    // Thirty per card up to six rows: 3 cards give 90, 6 give 180, and 7 or 40 stay at 180. With
    // no cards the height is 0.
    for (const auto& [cards, height] : {std::pair{0, 0}, {1, 30}, {3, 90}, {6, 180}, {7, 180}, {40, 180}})
        EXPECT_EQ(TradeStartGoldenLogic::cardPopupHeight(cards), height) << cards;
}

TEST_F(DepositLogicTest, NoCardsOrAFailedCardListLeaveNoChoice)
{
    server->addRestRoute(kCardsPath, [](const HttpRequest&) { return DevServer::ok(QJsonArray()); });
    // openNotice() isn't used because it waits for a chosen card, and an empty reply never brings
    // one.
    notice = ControllerRegistry::instance().put(std::make_unique<TradeStartGoldenLogic>());
    ASSERT_TRUE(waitUntil([this] { return server->requestCount(kCardsPath) == 1; }));
    drainEvents();
    EXPECT_FALSE(notice->state().selectedCard.has_value());
    EXPECT_TRUE(notice->state().cardList.isEmpty());

    // The second request fails where the first came back empty. Both leave no choice, but only
    // this one is expected to raise a toast.
    server->injectFault(QStringLiteral("queryUsersBank"), {DevServer::FaultKind::Envelope, QStringLiteral("1"), QStringLiteral("银行卡查询失败"), 1});
    notice->getQueryUserBank();
    ASSERT_TRUE(waitUntil([this] { return !overlay.toasts.isEmpty(); }));
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("银行卡查询失败"));
    EXPECT_FALSE(notice->state().selectedCard.has_value());
}

// Each step satisfies one more check and expects the next one's message: currency paid in,
// currency credited, amount present, amount above zero, a picture, a card. Moving a check in the
// controller changes which message comes first.
TEST_F(DepositLogicTest, TheSixChecksRunInOrderAndSendNothing)
{
    // The first card of a list is chosen without a tap, so the card check, the last one, can fail
    // only if there are no cards.
    server->addRestRoute(kCardsPath, [](const HttpRequest&) { return DevServer::ok(QJsonArray()); });
    notice = ControllerRegistry::instance().put(std::make_unique<TradeStartGoldenLogic>());
    ASSERT_TRUE(waitUntil([this] { return server->requestCount(kCardsPath) == 1; }));
    drainEvents();

    // An amount and a picture alone do not make up for the missing currencies.
    notice->moneyChanged(QStringLiteral("100"));
    EXPECT_EQ(submitToast(), QStringLiteral("请选择入金币种!"));
    notice->chooseGoldenCurrency(3);
    EXPECT_EQ(submitToast(), QStringLiteral("请选择到账币种!"));
    notice->chooseAccountCurrency(2);
    // The amount was entered before the currencies to show that they are checked first; it is
    // emptied again so that the next check has something to refuse.
    notice->moneyChanged(QString());
    EXPECT_EQ(submitToast(), QStringLiteral("请输入入金金额!"));
    // Typed zeros have several forms that are not empty, so they pass the check for a missing
    // amount and must be caught by value.
    for (const char* zero : {"0.", "00", "0", "0.00"}) {
        notice->moneyChanged(QString::fromLatin1(zero));
        EXPECT_EQ(submitToast(), QStringLiteral("入金金额需大于0!")) << zero;
    }
    notice->moneyChanged(QStringLiteral("1234.5"));
    // The text controller holds the amount with thousands separators; the notice itself sends it
    // without them, as 1234.5.
    EXPECT_EQ(notice->controller()->text(), QStringLiteral("1,234.5"));
    EXPECT_EQ(submitToast(), QStringLiteral("请上传至少一张凭证!"));
    // A picture in the second slot alone is enough for the picture check.
    ASSERT_NO_FATAL_FAILURE(pick(Slot::Two, picture(QStringLiteral("two.png"))));
    ASSERT_TRUE(notice->state().imgTwoId.has_value());
    EXPECT_EQ(submitToast(), QStringLiteral("请选择银行卡"));
    EXPECT_EQ(server->requestCount(kNoticePath), 0);
    // Every failed check keeps what was entered.
    EXPECT_EQ(notice->controller()->text(), QStringLiteral("1,234.5"));
    EXPECT_EQ(notice->state().goldenCurrency, 3);
    EXPECT_EQ(notice->state().accountCurrency, 2);
}

TEST_F(DepositLogicTest, TheNoticeCarriesExactlyWhatWasEnteredAndSuccessCloses)
{
    openNotice();
    navigator.modalRoutes = 1;
    ASSERT_NO_FATAL_FAILURE(pick(Slot::One, picture(QStringLiteral("one.png"))));
    ASSERT_NO_FATAL_FAILURE(pick(Slot::Two, picture(QStringLiteral("two.jpg"), 12)));
    // The ids are copied first, because an accepted notice removes the controller and its state
    // with it.
    const QString one = *notice->state().imgId;
    const QString two = *notice->state().imgTwoId;
    ASSERT_NE(one, two);
    notice->chooseGoldenCurrency(3);
    notice->chooseAccountCurrency(2);
    notice->moneyChanged(QStringLiteral("1234.5"));
    // Empty means that all checks passed and the reply is still to come, so the loading indicator
    // can be checked next without a wait.
    EXPECT_TRUE(submitToast().isEmpty());
    EXPECT_TRUE(overlay.loading);  // the indicator shows while the notice is on its way
    ASSERT_TRUE(waitUntil([this] { return !overlay.toasts.isEmpty(); }));
    // The currency paid in goes out as the number chosen, the credited one as text, 2 becoming
    // CNH. The amount is a string without separators, and the two ids are joined by a comma in
    // slot order.
    EXPECT_EQ(noticeKeys(), QStringLiteral(R"({"bankid":601,"cyn":3,"money":"1234.5","files":"%1,%2","targetCurrency":"CNH"})")
                                .arg(one, two)
                                .toStdString());
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("提交成功")});
    // The dialog may close some time after the success toast, so closing has a wait of its own.
    ASSERT_TRUE(waitUntil([this] { return navigator.closedModalRoutes == 1; }));
    EXPECT_EQ(ControllerRegistry::instance().find<TradeStartGoldenLogic>(), nullptr);
    notice = nullptr;
}

TEST_F(DepositLogicTest, OneSlotAloneSendsItsOwnIdAndARefusalKeepsEverything)
{
    openNotice();
    ASSERT_NO_FATAL_FAILURE(pick(Slot::Two, picture(QStringLiteral("only.png"))));
    notice->chooseGoldenCurrency(2);
    notice->chooseAccountCurrency(1);
    // The two trailing zeros must survive: the amount is sent as entered, as 150000.00, not turned
    // into a number and back.
    notice->moneyChanged(QStringLiteral("150000.00"));
    // The fault is spent on the first notice, so the second one below reaches the normal route and
    // is accepted.
    server->injectFault(QStringLiteral("xianxia"), {DevServer::FaultKind::Envelope, QStringLiteral("1"), QStringLiteral("系统繁忙"), 1});
    notice->tradeStartGolden();
    ASSERT_TRUE(waitUntil([this] { return !overlay.toasts.isEmpty(); }));
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("系统繁忙"));
    drainEvents();
    EXPECT_EQ(navigator.closedModalRoutes, 0);
    // Same pointer as before, so the refusal neither closed the notice nor rebuilt it, and the
    // entries can be sent again as they stand.
    EXPECT_EQ(ControllerRegistry::instance().find<TradeStartGoldenLogic>(), notice);
    EXPECT_EQ(notice->controller()->text(), QStringLiteral("150,000.00"));

    // A notice that passes removes its logic: the id is taken before it is sent.
    const QString two = *notice->state().imgTwoId;
    overlay.toasts.clear();
    notice->tradeStartGolden();
    ASSERT_TRUE(waitUntil([this] { return !overlay.toasts.isEmpty(); }));
    // With one slot filled, files holds that id alone, with no comma for the empty first slot.
    // Currency 1 goes out as HKD.
    EXPECT_EQ(noticeKeys(), QStringLiteral(R"({"bankid":601,"cyn":2,"money":"150000.00","files":"%1","targetCurrency":"HKD"})")
                                .arg(two)
                                .toStdString());
}

TEST_F(DepositLogicTest, AnUploadIsAMultipartFormWithTheFileAndTheSession)
{
    openNotice();
    const QString path = picture(QStringLiteral("voucher.png"));
    ASSERT_NO_FATAL_FAILURE(pick(Slot::One, path));
    EXPECT_EQ(notice->state().img, path);
    ASSERT_TRUE(notice->state().imgId.has_value());
    EXPECT_EQ(overlay.loadingShows, 1);
    ASSERT_EQ(platform.fileFilters.size(), 1);
    EXPECT_TRUE(platform.fileFilters.first().contains(QStringLiteral("*.png *.jpg *.jpeg *.bmp *.gif")));

    const HttpRequest sent = server->lastRequest(kUploadPath);
    // The boundary between the parts is read from the Content-Type header, so header and body must
    // belong to the same request.
    const QList<MultipartField> fields = parseMultipart(sent.header("Content-Type"), sent.body);
    QStringList names;
    for (const MultipartField& f : fields)
        names.append(f.name);
    // The list is compared in order, and fields.at(0) to at(2) below rely on it.
    EXPECT_EQ(names, (QStringList{QStringLiteral("file"), QStringLiteral("uid"), QStringLiteral("token")}));
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(fields.at(0).data, original.readAll());
    // The name sent ends in .jpg although the picture is a PNG, and the bytes above are those of
    // the file, not converted. The sent name therefore says nothing about the format.
    EXPECT_TRUE(fields.at(0).fileName.endsWith(QStringLiteral(".jpg")));
    EXPECT_EQ(fields.at(1).data, QByteArray::number(PrefKeys::userId.get()));
    EXPECT_EQ(QString::fromUtf8(fields.at(2).data), PrefKeys::token.get());
}

TEST_F(DepositLogicTest, AClearedOrReplacedSlotIgnoresItsLateReply)
{
    // Each upload is answered with an id made of its size, so the two pictures tell their replies apart.
    server->addRestRoute(kUploadPath, [](const HttpRequest& r) {
        const QList<MultipartField> fields = parseMultipart(r.header("Content-Type"), r.body);
        // The two pictures differ in byte size, so each reply carries an id that can be traced to
        // its upload, such as size followed by the number of bytes.
        return DevServer::ok(QJsonObject{{"url", "u"}, {"object_id", QStringLiteral("size%1").arg(fields.at(0).data.size())}, {"fileName", "f"}});
    });
    openNotice();
    const QString small = picture(QStringLiteral("small.png"), 4);
    const QString large = picture(QStringLiteral("large.png"), 64);
    const qint64 largeSize = QFile(large).size();

    ConsoleCapture console;
    // The count runs over everything captured since console was created, so it is 1 after the
    // cleared slot and 2 after the replaced one.
    const auto dropped = [&console] { return console.all().count(QStringLiteral("late upload reply dropped")); };
    // Cleared while its upload is on the way: the reply must not bring the id back.
    platform.pickedFile = small;
    notice->showUploadPicture(Slot::One);
    // No event is processed between the pick and the clearing, so the reply can't have been
    // handled yet and is sure to come late.
    notice->showCancelPicture(Slot::One);
    ASSERT_TRUE(waitUntil([&] { return dropped() == 1; }));
    drainEvents();
    EXPECT_FALSE(notice->state().imgId.has_value());
    EXPECT_TRUE(notice->state().img.isEmpty());
    notice->chooseGoldenCurrency(2);
    notice->chooseAccountCurrency(1);
    notice->moneyChanged(QStringLiteral("10"));
    EXPECT_EQ(submitToast(), QStringLiteral("请上传至少一张凭证!"));

    // Replaced while its upload is on the way: only the later picture's id counts, in whichever
    // order the replies come.
    platform.pickedFile = small;
    notice->showUploadPicture(Slot::Two);
    platform.pickedFile = large;
    notice->showUploadPicture(Slot::Two);
    // Picking again leaves the slot without an id until the reply for the new picture is in.
    EXPECT_FALSE(notice->state().imgTwoId.has_value());
    // Both conditions are needed, since either reply may come first: waiting for the id alone
    // could end before the reply for the small picture had been dropped.
    ASSERT_TRUE(waitUntil([&] { return dropped() == 2 && notice->state().imgTwoId.has_value(); }));
    drainEvents();
    EXPECT_EQ(notice->state().imgTwo, large);
    EXPECT_EQ(notice->state().imgTwoId, QStringLiteral("size%1").arg(largeSize));
}

TEST_F(DepositLogicTest, OnlyReadablePicturesAreTakenAndAFailedUploadSetsNoId)
{
    openNotice();
    ASSERT_NO_FATAL_FAILURE(pick(Slot::One, picture(QStringLiteral("kept.png"))));
    // A copy, unlike the references elsewhere, so that the state after each refused pick can be
    // compared with it.
    const TradeStartGoldenState before = notice->state();
    // Forgets the upload of kept.png, so the zero expected after the loop counts only the refused
    // picks.
    server->clearRequests();

    struct Case {
        QString path;
        const char* toast;
    };
    const Case refused[] = {
        {QString(), ""},  // the dialog was closed without a choice
        {file(QStringLiteral("notes.png"), "not a picture at all"), "请选择图片文件（png、jpg、jpeg、bmp、gif）"},
        {file(QStringLiteral("agreement.pdf"), "%PDF-1.4"), "请选择图片文件（png、jpg、jpeg、bmp、gif）"},
        {QStringLiteral("/no/such/folder/gone.png"), "文件无法读取，请重新选择"},
    };
    // Each refused pick must leave the former picture and its id in place. notes.png has a proper
    // extension but no picture data, so the content is checked too; an unreadable path gets a
    // message of its own.
    for (const Case& c : refused) {
        overlay.toasts.clear();
        platform.pickedFile = c.path;
        notice->showUploadPicture(Slot::One);
        drainEvents();
        // Joining gives an empty string when there was no toast, and makes a second, unexpected
        // toast show up as extra text.
        EXPECT_EQ(overlay.toasts.join(QString()), QString::fromUtf8(c.toast)) << c.path.toStdString();
        EXPECT_EQ(notice->state().img, before.img) << c.path.toStdString();
        EXPECT_EQ(notice->state().imgId, before.imgId) << c.path.toStdString();
    }
    EXPECT_EQ(server->requestCount(kUploadPath), 0);

    // A failed upload shows the picture but brings no id; the other slot's success still counts.
    server->injectFault(QStringLiteral("uploadFile"), {DevServer::FaultKind::Envelope, QStringLiteral("1"), QStringLiteral("上传失败"), 1});
    overlay.toasts.clear();
    const QString failed = picture(QStringLiteral("failed.png"));
    ASSERT_NO_FATAL_FAILURE(pick(Slot::One, failed));
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("上传失败")});
    EXPECT_EQ(notice->state().img, failed);
    // The slot held the id of kept.png before. It must not stay beside the new picture, or the
    // notice would name a proof other than the one shown.
    EXPECT_FALSE(notice->state().imgId.has_value());
    notice->chooseGoldenCurrency(4);
    notice->chooseAccountCurrency(2);
    notice->moneyChanged(QStringLiteral("8"));
    EXPECT_EQ(submitToast(), QStringLiteral("请上传至少一张凭证!"));
    ASSERT_NO_FATAL_FAILURE(pick(Slot::Two, picture(QStringLiteral("ok.png"))));
    // Asks for the verdict directly instead of submitting. One slot with an id is enough, even
    // while the other shows a picture without one.
    EXPECT_EQ(notice->check(), TradeStartGoldenLogic::Check::Passed);
}

TEST_F(DepositLogicTest, TheLinkOpensTheReceivingAccounts)
{
    openNotice();
    notice->showCompanyAccount();
    ASSERT_EQ(navigator.dialogs.size(), 1);
    EXPECT_EQ(navigator.dialogs.first().id, QStringLiteral("deposit_company_account"));
}

TEST_F(DepositLogicTest, ASecondPressWhileTheNoticeIsOnItsWayFilesNoOther)
{
    openNotice();
    navigator.modalRoutes = 1;
    ASSERT_NO_FATAL_FAILURE(pick(Slot::One, picture(QStringLiteral("one.png"))));
    notice->chooseGoldenCurrency(2);
    notice->chooseAccountCurrency(1);
    notice->moneyChanged(QStringLiteral("500"));
    // Resets the counts, so the single notice expected below is counted from here.
    server->clearRequests();
    // The delay keeps the first notice unanswered while the second call is made; both calls run
    // without an event in between.
    server->injectFault(kNoticePath, DevServer::Fault{DevServer::FaultKind::Delay, {}, {}, 1, 400});
    notice->tradeStartGolden();
    notice->tradeStartGolden();
    ASSERT_TRUE(waitUntil([this] { return overlay.toasts.contains(QStringLiteral("提交成功")); }));
    // Gives a second notice, had one been started, the chance to reach the server before the count
    // is read.
    drainEvents();
    EXPECT_EQ(server->requestCount(kNoticePath), 1);
    EXPECT_FALSE(overlay.loading);
    notice = nullptr;
}

// The counterpart of the test above: whatever blocks a second press while a notice is on its way
// has to be released when the server refuses it.
TEST_F(DepositLogicTest, ARefusedNoticeMayBeSentAgain)
{
    openNotice();
    ASSERT_NO_FATAL_FAILURE(pick(Slot::One, picture(QStringLiteral("one.png"))));
    notice->chooseGoldenCurrency(2);
    notice->chooseAccountCurrency(1);
    notice->moneyChanged(QStringLiteral("500"));
    server->clearRequests();
    server->injectFault(kNoticePath, DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("1"), QStringLiteral("暂停受理"), 1});
    notice->tradeStartGolden();
    ASSERT_TRUE(waitUntil([this] { return overlay.toasts.contains(QStringLiteral("暂停受理")); }));
    EXPECT_FALSE(overlay.loading);
    notice->tradeStartGolden();
    // The second request alone is the proof; its outcome is not waited for.
    ASSERT_TRUE(waitUntil([this] { return server->requestCount(kNoticePath) == 2; }));
}

}  // namespace deposit_logic_test
}  // namespace
