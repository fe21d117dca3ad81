// The personal card form's controller against the devserver: the pickers' choices and what they
// reset, the pre-fill of a change, the checks in their order, the request of another bank, and a
// whole add through the e-mail check into the list.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "common/text_editing_controller.h"
#include "pages/bank_card/bank_card_fixture.h"
#include "pages/bank_card/my_card_pop_logic.h"
#include "pages/bank_card/my_email_code_logic.h"
#include "utils/eventbus/pop_events.h"

namespace {
namespace my_card_pop_logic_test {

using Check = MyCardPopLogic::Check;
using Picker = MyCardPopLogic::Picker;

// Sets only the name and the code; the other fields keep what LoadBankType gives them. The name is
// read as UTF-8 for its Chinese text, while the codes used here are plain ASCII.
LoadBankType bank(const char* name, const char* code)
{
    LoadBankType b;
    b.name = QString::fromUtf8(name);
    b.code = QString::fromLatin1(code);
    return b;
}

LoadCountryType country(qint64 id, const char* name)
{
    LoadCountryType c;
    c.id = id;
    c.name = QString::fromUtf8(name);
    return c;
}

CityModel city(const char* label, qint64 value)
{
    CityModel c;
    c.label = QString::fromUtf8(label);
    c.value = value;
    return c;
}

class MyCardPopLogicTest : public BankCardTest {
protected:
    static inline const QString kAreaPath = QStringLiteral("Customer/user/queryAreaList");

    // The registry owns the form and `form` only borrows it. A submit that passes takes the form
    // out of the registry, so neither `form` nor a reference into its state may be used after
    // that. The tab's addCard() or modifyCard() has to run first, as the form starts as an add or
    // a change accordingly.
    MyCardPopLogic* openForm()
    {
        form = ControllerRegistry::instance().put(std::make_unique<MyCardPopLogic>());
        return form;
    }

    // The tab, then the form changing the card at `index`.
    MyCardPopLogic* modify(int index)
    {
        // modifyCard() takes no index: it works on the card chosen last, so the click has to come
        // before it.
        list->clickBankIndex(index);
        list->modifyCard();
        return openForm();
    }

    // Publishes as a picker would and then runs the event loop, so the form has handled the choice
    // before the caller's next line looks at its state.
    template <class Event>
    void choose(Event event)
    {
        publish(std::move(event));
        drainEvents();
    }

    // The cities travel inside the province: once it is chosen they fill the form's city list. The
    // default of no children gives a province without cities.
    ProvinceModel province(const char* label, qint64 value, QList<CityModel> children = {})
    {
        ProvinceModel p;
        p.label = QString::fromUtf8(label);
        p.value = value;
        p.children = std::move(children);
        return p;
    }

    // A listed bank, Hong Kong, its province and the first city.
    void chooseFullPlace()
    {
        // The order matters, as each choice clears what lies below it. A bank published last would
        // empty the country, the province and the city again.
        choose(EventPopBankResult{bank("港岛银行", "HKIB")});
        choose(EventPopCountryResult{country(852, "中国香港")});
        choose(EventPopProvinceResult{province("香港", 8521, {city("香港岛", 85211), city("九龙", 85212)})});
        // 85212 is the province's second child, and it is the value the saved card is later
        // expected to carry.
        choose(EventPopCityResult{city("九龙", 85212)});
    }

    // Submits and returns the request handed to the e-mail check.
    std::optional<ReqAddBankCard> submitted()
    {
        // A passing check shows itself only as a new dialog, so the count is taken before the
        // submit and compared after it.
        const qsizetype before = navigator.dialogs.size();
        form->submitCard();
        drainEvents();
        // The size is compared first: this keeps last() from running on an empty list, and keeps
        // an e-mail dialog opened by an earlier submit from passing for a new one.
        if (navigator.dialogs.size() == before || navigator.dialogs.last().id != MyEmailCodeLogic::kDialogId)
            return std::nullopt;
        return navigator.dialogs.last().argument.value<ReqAddBankCard>();
    }

    MyCardPopLogic* form = nullptr;
};

TEST_F(MyCardPopLogicTest, ABankChoiceResetsThePlaceAndTheBranch)
{
    storeUser(0);
    ASSERT_NO_FATAL_FAILURE(openTab());
    modify(0);
    // The pre-fill needs a reply from the server. Without the wait the place could still be empty,
    // and the checks that the bank choice empties it would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return form->state().citySelected; }));
    drainEvents();
    // A reference to the live state: after each choice the same `s` shows the new values. No
    // submit passes in this test, so the form stays alive throughout.
    const MyCardPopState& s = form->state();
    EXPECT_EQ(form->bankController()->text(), QStringLiteral("中环分行"));

    choose(EventPopBankResult{bank("九龙商业银行", "KLCB")});
    EXPECT_EQ(s.bankName, QStringLiteral("九龙商业银行"));
    EXPECT_EQ(s.bankCode, QStringLiteral("KLCB"));
    EXPECT_FALSE(s.isOtherBank);
    for (const QString& emptied : {s.country, s.province, s.city, s.kfBankName, form->bankController()->text()})
        EXPECT_TRUE(emptied.isEmpty()) << emptied.toStdString();
    // The flags are checked apart from the texts because they can differ: a pre-fill may set
    // citySelected while the city's text stays empty.
    EXPECT_FALSE(s.countrySelected || s.provinceSelected || s.citySelected);
    // The number came with the card and the bank was just chosen, so the country is the first
    // thing missing.
    EXPECT_EQ(form->check(), Check::NoCountry);

    // A country, then a province: each clears what lies below it.
    choose(EventPopCountryResult{country(86, "中国内地")});
    // The country's id is kept as queryId; the provinces are asked for under it.
    EXPECT_EQ(s.queryId, 86);
    EXPECT_TRUE(s.countrySelected && !s.provinceSelected && !s.citySelected);
    choose(EventPopProvinceResult{province("广东省", 440000, {city("广州市", 440100), city("深圳市", 440300)})});
    choose(EventPopCityResult{city("深圳市", 440300)});
    choose(EventPopProvinceResult{province("浙江省", 330000, {city("杭州市", 330100)})});
    EXPECT_TRUE(s.city.isEmpty());
    EXPECT_FALSE(s.citySelected);
    // Guangdong brought two cities and Zhejiang brings one, so a size of 1 shows that the list is
    // replaced and not added to.
    EXPECT_EQ(s.cityList.size(), 1);

    // Another bank and back: the detail text goes, then the branch.
    choose(EventPopBankResult{bank("其他银行", "QTYH")});
    EXPECT_TRUE(s.isOtherBank);
    form->detailController()->setText(QStringLiteral("Some Bank, SWIFT ABCDHKHH"));
    // The state follows the text of the detail box at once, without a submit.
    EXPECT_EQ(s.kfBankName, QStringLiteral("Some Bank, SWIFT ABCDHKHH"));
    chooseFullPlace();
    EXPECT_FALSE(s.isOtherBank);
    EXPECT_TRUE(form->detailController()->text().isEmpty());
    EXPECT_TRUE(s.kfBankName.isEmpty());
    // The opposite direction: a branch typed for a listed bank must neither stay in its box nor
    // turn up as the other bank's detail text.
    form->bankController()->setText(QStringLiteral("旺角分行"));
    choose(EventPopBankResult{bank("其他银行", "QTYH")});
    EXPECT_TRUE(form->bankController()->text().isEmpty());
    EXPECT_TRUE(s.kfBankName.isEmpty());
}

// Each row writes its three ids into the first seeded card, reloads the tab, opens the change and
// compares first what is shown and then what is sent. The two can differ: for province 1 no name
// is shown, yet "1" goes out again.
TEST_F(MyCardPopLogicTest, AChangeIsPrefilledByTheIdsOfTheCard)
{
    struct Case {
        const char* country;
        const char* province;
        const char* city;
        const char* askedCountry;  // the id the provinces are asked for; null: none asked
        const char* shownCountry;
        const char* shownProvince;
        const char* shownCity;
    };
    const Case cases[] = {
        {"852", "8521", "85211", "852", "中国香港", "香港", "香港岛"},
        {"86", "440000", "440300", "86", "中国内地", "广东省", "深圳市"},
        // A city no longer among its province's: the province shows, the city not.
        {"852", "8521", "99999", "852", "中国香港", "香港", ""},
        // A province not in the reply: neither shows, yet the card's ids are sent again.
        {"852", "1", "85211", "852", "中国香港", "", ""},
        // No country: shown as the mainland, its provinces asked for under id 1.
        {"", "440000", "440300", "1", "中国大陆", "", ""},
        // A country the server has no list for.
        {"999", "440000", "440300", "999", "", "", ""},
        // A country that is no id: the place is asked for again.
        {"HK", "8521", "85211", nullptr, "", "", ""},
    };
    storeUser(0);
    ASSERT_NO_FATAL_FAILURE(openTab());
    for (const Case& c : cases) {
        const std::string where = std::string(c.country) + "/" + c.province + "/" + c.city;
        // The seed is edited in place, so the tab knows nothing of the new ids until the reload
        // below has fetched them.
        QJsonObject& card = seededCards()[0];
        card.insert(QStringLiteral("country"), QString::fromLatin1(c.country));
        card.insert(QStringLiteral("province"), QString::fromLatin1(c.province));
        card.insert(QStringLiteral("city"), QString::fromLatin1(c.city));
        ASSERT_NO_FATAL_FAILURE(reload());
        // Counted after the reload and before the form opens, so a rise can only come from the
        // form's own query.
        const int asked = server->requestCount(kAreaPath);
        modify(0);
        const MyCardPopState& s = form->state();
        // With no query there is no reply to wait for; the queued events are run and the count
        // must not have moved.
        if (!c.askedCountry) {
            drainEvents();
            EXPECT_EQ(server->requestCount(kAreaPath), asked) << where;
            EXPECT_FALSE(s.countrySelected) << where;
            EXPECT_EQ(form->check(), Check::NoCountry) << where;
        } else {
            // citySelected marks the end of the pre-fill even when no city could be named. For
            // city 99999 the flag turns true while the text stays empty, so waiting for the text
            // would time out.
            ASSERT_TRUE(waitUntil([&] { return s.citySelected; })) << where;
            EXPECT_TRUE(server->lastRequest(kAreaPath).body.contains(
                QStringLiteral(R"("id":"%1")").arg(QString::fromLatin1(c.askedCountry)).toUtf8()))
                << where;
            EXPECT_TRUE(s.countrySelected && s.provinceSelected) << where;
        }
        EXPECT_EQ(s.country, QString::fromUtf8(c.shownCountry)) << where;
        EXPECT_EQ(s.province, QString::fromUtf8(c.shownProvince)) << where;
        EXPECT_EQ(s.city, QString::fromUtf8(c.shownCity)) << where;
        // The form shows the stored 012345678901 with its first and last four digits only.
        EXPECT_EQ(s.cardNumber, QStringLiteral("0123 **** 8901")) << where;
        if (c.askedCountry) {
            // A submit that passes removes the form: nothing of it is read from here on.
            const std::optional<ReqAddBankCard> r = submitted();
            ASSERT_TRUE(r.has_value()) << where;
            // The card's id makes the request a change; an add carries none.
            EXPECT_EQ(r->id, std::optional<QString>(QStringLiteral("601"))) << where;
            // An empty country is sent as "1", the same id its provinces were asked for under. The
            // other rows send back the card's own value.
            EXPECT_EQ(r->country, std::optional<QString>(QString::fromLatin1(*c.country ? c.country : "1"))) << where;
            EXPECT_EQ(r->province, std::optional<QString>(QString::fromLatin1(c.province))) << where;
            EXPECT_EQ(r->city, std::optional<QString>(QString::fromLatin1(c.city))) << where;
            EXPECT_EQ(r->branchName, QStringLiteral("中环分行")) << where;
        }
        // Just the row without a query still has its form here, since its submit was not tried; in
        // the others the passing submit removed it. The pointer is only compared, not followed,
        // because it may no longer point to a living form.
        if (ControllerRegistry::instance().find<MyCardPopLogic>() == form)
            ControllerRegistry::instance().remove(form);
        drainEvents();
    }
}

TEST_F(MyCardPopLogicTest, APrefillThatArrivesAfterTheUsersChoiceIsDropped)
{
    storeUser(0);
    ASSERT_NO_FATAL_FAILURE(openTab());
    // Taken before the form opens, so that the wait below can tell the form's query from earlier
    // ones.
    const int asked = server->requestCount(kAreaPath);
    modify(0);
    // Chosen before the reply is read.
    choose(EventPopBankResult{bank("九龙商业银行", "KLCB")});
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kAreaPath) > asked; }));
    // The count shows that the query arrived, not that its reply was handled. This second wait and
    // the drain give a late pre-fill its chance to land; without them the checks below could pass
    // simply by being early.
    ASSERT_TRUE(earlierRequestsArrived(*server));
    drainEvents();
    // The bank choice emptied the place, so a true flag here could only come from the old card's
    // pre-fill overwriting it.
    EXPECT_FALSE(form->state().countrySelected);
    EXPECT_TRUE(form->state().province.isEmpty());
}

TEST_F(MyCardPopLogicTest, AnotherBankSendsItsDetailsAndNoPlace)
{
    storeUser(0);
    ASSERT_NO_FATAL_FAILURE(openTab());
    list->addCard();
    openForm();
    const MyCardPopState& s = form->state();
    EXPECT_FALSE(s.isModify);
    EXPECT_EQ(s.bankCardList.size(), 4);
    // The entry for another bank stands last, and its code QTYH is what switches the form to the
    // detail text.
    EXPECT_EQ(s.bankCardList.last().code, QStringLiteral("QTYH"));
    form->accountController()->setText(QStringLiteral("0062170000123"));
    // A place chosen first is dropped with the bank change.
    chooseFullPlace();
    choose(EventPopBankResult{bank("其他银行", "QTYH")});
    // Blanks alone count as nothing entered. The text further down passes and is sent with its
    // outer blanks, so trimming serves the check only.
    form->detailController()->setText(QStringLiteral("   "));
    overlay.toasts.clear();
    EXPECT_FALSE(submitted().has_value());
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("请输入详细信息")});
    form->detailController()->setText(QStringLiteral(" Harbour Bank, SWIFT HRBKHKHH "));
    const std::optional<ReqAddBankCard> r = submitted();
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->id.has_value());
    // The number is handled as text from the box to the request: as a number, 0062170000123 would
    // lose its two leading zeros.
    EXPECT_EQ(r->cardNo, QStringLiteral("0062170000123"));
    EXPECT_EQ(r->bankCode, QStringLiteral("QTYH"));
    // The detail text goes out in branchName, the field that holds the branch for a listed bank.
    EXPECT_EQ(r->branchName, QStringLiteral(" Harbour Bank, SWIFT HRBKHKHH "));
    // The three ids are absent, not empty strings, although a full place had been chosen before
    // the bank changed.
    EXPECT_FALSE(r->country.has_value());
    EXPECT_FALSE(r->province.has_value());
    EXPECT_FALSE(r->city.has_value());
    EXPECT_TRUE(r->code.isEmpty());
    EXPECT_EQ(navigator.closedModalRoutes, 0);  // the tab's fake has no dialog open
    // `form` and `s` are dangling from here on; the registry is asked by type instead.
    EXPECT_EQ(ControllerRegistry::instance().find<MyCardPopLogic>(), nullptr);
}

TEST_F(MyCardPopLogicTest, ChangingAnotherBanksCardAsksForNoPlace)
{
    storeUser(0);
    ASSERT_NO_FATAL_FAILURE(openTab());
    const int asked = server->requestCount(kAreaPath);
    modify(1);
    drainEvents();
    const MyCardPopState& s = form->state();
    EXPECT_TRUE(s.isOtherBank);
    // The card's stored text goes to the detail box and the branch box stays empty, the reverse of
    // a listed bank's card.
    EXPECT_EQ(form->detailController()->text(), QStringLiteral("华侨储蓄银行 旺角分行 SWIFT HQSBHKHH"));
    EXPECT_TRUE(form->bankController()->text().isEmpty());
    EXPECT_TRUE(s.country.isEmpty());
    // The list's reload, asked for after the change, reaches the server after any place query.
    ASSERT_NO_FATAL_FAILURE(reload());
    EXPECT_EQ(server->requestCount(kAreaPath), asked);
    // The submit comes last because it removes the form; the reload before it leaves the open form
    // usable.
    const std::optional<ReqAddBankCard> r = submitted();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->id, std::optional<QString>(QStringLiteral("602")));
    EXPECT_FALSE(r->country.has_value());
}

// The form is filled one field at a time from the top, and after each step the submit must
// complain about the next one.
TEST_F(MyCardPopLogicTest, ChecksRunInOrder)
{
    storeUser(0);
    ASSERT_NO_FATAL_FAILURE(openTab());
    list->addCard();
    openForm();
    // The toasts are cleared first and compared as a whole list, so a second message would fail
    // the test: the checks have to stop at the first thing missing.
    const auto expectToast = [&](const char* toast) {
        overlay.toasts.clear();
        EXPECT_FALSE(submitted().has_value()) << toast;
        EXPECT_EQ(overlay.toasts, QStringList{QString::fromUtf8(toast)});
    };
    expectToast("请输入卡号/账号");
    form->accountController()->setText(QStringLiteral("6217000099998888"));
    expectToast("请选择开户行");
    choose(EventPopBankResult{bank("港岛银行", "HKIB")});
    expectToast("请选择国家/地区");
    choose(EventPopCountryResult{country(852, "中国香港")});
    expectToast("请选择开户省");
    choose(EventPopProvinceResult{province("香港", 8521, {city("香港岛", 85211)})});
    expectToast("请选择开户市");
    choose(EventPopCityResult{city("香港岛", 85211)});
    expectToast("请输入开户支行");
    form->bankController()->setText(QStringLiteral(" \t"));
    expectToast("请输入开户支行");
    form->bankController()->setText(QStringLiteral(" 中环分行 "));
    overlay.toasts.clear();
    const std::optional<ReqAddBankCard> r = submitted();
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(overlay.toasts.isEmpty());
    // The branch passes because something is left after trimming, yet it is sent exactly as typed,
    // outer blanks included.
    EXPECT_EQ(r->branchName, QStringLiteral(" 中环分行 "));
    // The ids are numbers in the pickers' events and decimal text in the request: 852 becomes
    // "852".
    EXPECT_EQ(r->country, std::optional<QString>(QStringLiteral("852")));
    EXPECT_EQ(r->province, std::optional<QString>(QStringLiteral("8521")));
    EXPECT_EQ(r->city, std::optional<QString>(QStringLiteral("85211")));
}

TEST_F(MyCardPopLogicTest, PickersOpenOnlyInTheirOrderAndFetchProvincesEachTime)
{
    storeUser(0);
    ASSERT_NO_FATAL_FAILURE(openTab());
    list->addCard();
    openForm();
    const MyCardPopState& s = form->state();
    const int asked = server->requestCount(kAreaPath);
    overlay.toasts.clear();
    // Each picker names the step directly before it: the city asks for the province even though
    // the country is missing too.
    form->showProvinceList();
    form->showCityList();
    drainEvents();
    EXPECT_EQ(overlay.toasts, (QStringList{QStringLiteral("请选择国家/地区"), QStringLiteral("请选择开户省")}));
    EXPECT_EQ(s.picker, Picker::None);
    EXPECT_EQ(server->requestCount(kAreaPath), asked);

    form->showBankList();
    EXPECT_EQ(s.picker, Picker::Bank);
    // The serial goes up with every opening, also when the same picker opens again. The picker's
    // value alone would stay Bank and hide the second opening.
    const int bankSerial = s.pickerSerial;
    form->showBankList();
    EXPECT_EQ(s.pickerSerial, bankSerial + 1);
    // The choice closes the open picker even though it was the banks' list and the event brings a
    // country.
    choose(EventPopCountryResult{country(86, "中国内地")});
    EXPECT_EQ(s.picker, Picker::None);

    // Each opening asks again, with the chosen country's id and the loading indicator.
    for (int i = 1; i <= 2; ++i) {
        const int shows = overlay.loadingShows;
        form->showProvinceList();
        EXPECT_EQ(overlay.loadingShows, shows + 1);
        // Both conditions are needed: the count rises when the request reaches the server, while
        // the loading indicator goes only once the reply is dealt with. The exact count, one more
        // per round, rules out a list reused from the round before.
        ASSERT_TRUE(waitUntil([&] { return server->requestCount(kAreaPath) == asked + i && !overlay.loading; }));
        drainEvents();
        EXPECT_TRUE(server->lastRequest(kAreaPath).body.contains(R"("id":"86")"));
        EXPECT_EQ(s.picker, Picker::Province);
        ASSERT_EQ(s.provinceList.size(), 3);
        EXPECT_EQ(s.provinceList.first().label, QStringLiteral("广东省"));
    }

    // A failed request: its message, no list, the old provinces kept.
    server->addRestRoute(kAreaPath, [](const HttpRequest&) {
        return DevServer::envelope(QStringLiteral("1"), QStringLiteral("地区服务繁忙"));
    });
    // The loop left the picker at Province, so its value could not tell whether the list opened
    // once more. An unchanged serial can.
    const int serial = s.pickerSerial;
    overlay.toasts.clear();
    form->showProvinceList();
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty() && !overlay.loading; }));
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("地区服务繁忙")});
    EXPECT_EQ(s.pickerSerial, serial);
    EXPECT_EQ(s.provinceList.size(), 3);
}

// Both functions are static and need neither a form nor a server, hence no fixture.
TEST(MyCardPopLogicPlaces, PickerHeightsAndPlaces)
{
    struct HeightCase {
        Picker picker;
        int count;
        qreal height;
    };
    // A row is 30 high. Banks, countries and provinces stop at ten rows, 300, but cities at nine:
    // 8 give 240, while 9 and 10 both give 270. The detail box has a fixed height of 410 and
    // ignores the count.
    const HeightCase heights[] = {
        {Picker::Bank, 0, 0},       {Picker::Bank, 4, 120},     {Picker::Bank, 10, 300},
        {Picker::Bank, 11, 300},    {Picker::Country, 40, 300}, {Picker::Province, 10, 300},
        {Picker::City, 8, 240},     {Picker::City, 9, 270},     {Picker::City, 10, 270},
        {Picker::Detail, 0, 410},
    };
    for (const HeightCase& c : heights)
        EXPECT_EQ(MyCardPopLogic::pickerHeight(c.picker, c.count), c.height) << int(c.picker) << " " << c.count;

    struct PlaceCase {
        qreal anchorLeft;
        qreal anchorTop;
        qreal height;
        qreal left;
        qreal top;
    };
    // In a 360 by 410 dialog: at the field's left edge, 26 below its top while it fits, else moved
    // up or left to the dialog's edge.
    const PlaceCase places[] = {{96, 100, 120, 96, 126}, {96, 100, 300, 96, 110}, {96, 270, 270, 96, 140},
                                {96, 50, 0, 96, 76},     {96, 10, 500, 96, 0},    {144, 100, 90, 140, 126}};
    for (const PlaceCase& c : places) {
        // The top is the anchor's plus 26, held to 410 less the height and never above 0. An
        // anchor at 100 with height 300 gives 126, held to 110; one at 10 with height 500 gives
        // 36, held to -90 and raised to 0. The left is held to 360 - 220 = 140, so 144 becomes
        // 140.
        const QRectF at =
            MyCardPopLogic::pickerRect(QRectF(c.anchorLeft, c.anchorTop, 206, 28), QSizeF(360, 410), c.height);
        // The picker is 220 wide whatever the field's width, here 206.
        EXPECT_EQ(at, QRectF(c.left, c.top, 220, c.height)) << c.anchorLeft << " " << c.anchorTop << " " << c.height;
    }
}

TEST_F(MyCardPopLogicTest, AnAddGoesThroughTheCodeIntoTheList)
{
    storeUser(0);
    ASSERT_NO_FATAL_FAILURE(openTab());
    // Started before the number is entered, so it covers the form, the e-mail check and the
    // reload.
    ConsoleCapture console;
    list->addCard();
    openForm();
    form->accountController()->setText(QStringLiteral("0088776655443322"));
    chooseFullPlace();
    form->bankController()->setText(QStringLiteral("弥敦道分行"));
    const std::optional<ReqAddBankCard> request = submitted();
    ASSERT_TRUE(request.has_value());

    // The test's navigator only records the dialog, so the next controller is made here from the
    // recorded request. The flag is false for an add and true for a change.
    auto* code = ControllerRegistry::instance().put(std::make_unique<MyEmailCodeLogic>(*request, false));
    code->sendEmailCode();
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kCodePath) == 1 && !overlay.loading; }));
    drainEvents();
    // Read from the server's own record of the code it sent last, so the request for a code must
    // have been answered first.
    code->codeController()->setText(AccountSeed::of(*server).lastEmailCode());
    overlay.toasts.clear();
    // Counted just before the submit, so that the list request caused by the save can be told from
    // the one made when the tab opened.
    const int lists = server->requestCount(kListPath);
    code->submit();
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kSavePath) == 1 && !overlay.loading; }));
    const QJsonObject sent = QJsonDocument::fromJson(server->lastRequest(kSavePath).body).object();
    EXPECT_EQ(sent.value(QStringLiteral("cardNo")).toString(), QStringLiteral("0088776655443322"));
    EXPECT_EQ(sent.value(QStringLiteral("city")).toString(), QStringLiteral("85212"));
    // The result event reloads the tab's list, which now ends with the new card.
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kListPath) > lists && !overlay.loading; }));
    drainEvents();
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("添加成功")});
    // The seed holds three cards and the new one makes four.
    ASSERT_EQ(list->state().cardCount(), 4);
    const BankCardListModel& added = list->state().cardList.last();
    EXPECT_EQ(added.cardNo, QStringLiteral("0088776655443322"));
    EXPECT_EQ(added.bankName, QStringLiteral("港岛银行"));
    EXPECT_EQ(added.branchName, QStringLiteral("弥敦道分行"));
    EXPECT_EQ(added.city, QStringLiteral("85212"));
    // The number is personal: no console line carries it.
    EXPECT_FALSE(console.all().contains(QStringLiteral("0088776655443322"))) << console.all().toStdString();
}

TEST_F(MyCardPopLogicTest, ChangingACardKeepsItsStoredNumber)
{
    storeUser(0);
    ASSERT_NO_FATAL_FAILURE(openTab());
    modify(0);
    ASSERT_TRUE(waitUntil([&] { return form->state().citySelected; }));
    drainEvents();
    // Only the branch is edited; the number in the form remains the masked one.
    form->bankController()->setText(QStringLiteral("铜锣湾分行"));
    const std::optional<ReqAddBankCard> request = submitted();
    ASSERT_TRUE(request.has_value());
    auto* code = ControllerRegistry::instance().put(std::make_unique<MyEmailCodeLogic>(*request, true));
    code->sendEmailCode();
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kCodePath) == 1 && !overlay.loading; }));
    drainEvents();
    code->codeController()->setText(AccountSeed::of(*server).lastEmailCode());
    overlay.toasts.clear();
    code->submit();
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty() && !overlay.loading; }));
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("修改成功")});
    // The success message does not show that the list is fresh: the new branch appears only after
    // the reload, so the wait is for the branch itself.
    ASSERT_TRUE(waitUntil([&] { return list->state().cardList.first().branchName == QStringLiteral("铜锣湾分行"); }));
    // The form only showed 0123 **** 8901. The full number in the list proves that the mask was
    // not saved over it.
    EXPECT_EQ(list->state().cardList.first().cardNo, QStringLiteral("012345678901"));
    EXPECT_EQ(list->state().cardCount(), 3);
}

}  // namespace my_card_pop_logic_test
}  // namespace
